// The edit box on Dear ImGui's text box: capitals where asked, and nothing kept past the right
// edge, so a name shows whole in the box and in the table.
#include "platform/edit_box.h"

#include "imgui.h"
#include "imgui_stdlib.h"

namespace platform {

namespace {

struct FitLimit {
    ImFont* font;
    float width;        // 0: any width
    std::size_t chars;  // 0: any count
};

std::size_t utf8Count(const char* begin, const char* end) {
    std::size_t n = 0;
    for (const char* p = begin; p < end; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
    return n;
}

// Whatever was just typed past the right edge or past the count goes, a whole UTF-8
// character at a time.
int keepWithinLimits(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag != ImGuiInputTextFlags_CallbackEdit) return 0;
    const FitLimit* limit = static_cast<const FitLimit*>(data->UserData);
    auto over = [&] {
        const char* end = data->Buf + data->BufTextLen;
        if (limit->chars > 0 && utf8Count(data->Buf, end) > limit->chars) return true;
        return limit->width > 0 &&
               limit->font->CalcTextSizeA(limit->font->FontSize, 1e6f, 0, data->Buf, end).x >
                   limit->width;
    };
    while (data->CursorPos > 0 && over()) {
        int end = data->CursorPos;
        int start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(data->Buf[start]) & 0xC0) == 0x80) --start;
        data->DeleteChars(start, end - start);
    }
    return 0;
}

}  // namespace

std::size_t utf8Length(const std::string& text) {
    return utf8Count(text.data(), text.data() + text.size());
}

void editBox(std::string& text, const EditBoxRules& rules) {
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_NoHorizontalScroll;
    if (rules.upperCase) flags |= ImGuiInputTextFlags_CharsUppercase;
    FitLimit limit{ImGui::GetFont(), rules.fitWidth, rules.maxChars};
    const bool limited = rules.fitWidth > 0 || rules.maxChars > 0;
    if (limited) flags |= ImGuiInputTextFlags_CallbackEdit;
    ImGui::InputText("##edit", &text, flags, limited ? keepWithinLimits : nullptr, &limit);
}

}  // namespace platform
