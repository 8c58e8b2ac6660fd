// The edit box on Dear ImGui's text box: capitals where asked, and nothing kept past the right
// edge, so a name shows whole in the box and in the table.
#include "platform/edit_box.h"

#include "imgui.h"
#include "imgui_stdlib.h"

namespace platform {

namespace {

struct FitLimit {
    ImFont* font;
    float width;
};

// Whatever was just typed past the right edge goes, a whole UTF-8 character at a time.
int keepWithinWidth(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag != ImGuiInputTextFlags_CallbackEdit) return 0;
    const FitLimit* limit = static_cast<const FitLimit*>(data->UserData);
    auto width = [&] {
        return limit->font->CalcTextSizeA(limit->font->FontSize, 1e6f, 0, data->Buf,
                                          data->Buf + data->BufTextLen).x;
    };
    while (data->CursorPos > 0 && width() > limit->width) {
        int end = data->CursorPos;
        int start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(data->Buf[start]) & 0xC0) == 0x80) --start;
        data->DeleteChars(start, end - start);
    }
    return 0;
}

}  // namespace

void editBox(std::string& text, const EditBoxRules& rules) {
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_NoHorizontalScroll;
    if (rules.upperCase) flags |= ImGuiInputTextFlags_CharsUppercase;
    FitLimit limit{ImGui::GetFont(), rules.fitWidth};
    const bool fit = rules.fitWidth > 0;
    if (fit) flags |= ImGuiInputTextFlags_CallbackEdit;
    ImGui::InputText("##edit", &text, flags, fit ? keepWithinWidth : nullptr, &limit);
}

}  // namespace platform
