// Fuzzes the name box as a player fills it: the bytes arrive as the window's text input events
// (no zero byte, at most 31 bytes each, several a frame or one) in the dialogs' own edit box,
// with the name box's capitals, width and count, and what the box then holds is sent to the
// name dialog. What must hold whatever the bytes: the box keeps no small letters, nothing past
// its edge and no more characters than the table keeps; the letters and spaces typed come
// through in order, all of them while they fit;
// the dialog takes the box's text exactly when it is letters and spaces, and otherwise stays
// and says why.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "imgui.h"
#include "imgui_internal.h"
#include "platform/edit_box.h"
#include "scores/name_entry.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/fake_platform.h"

using fuzz::require;

namespace {

// The name box is 51 dialog units wide; with the default font a character is 7 pixels.
constexpr float boxWidth = 80;
constexpr float fitWidth = boxWidth - 2 * 4 - 1;

void frame(std::string& text, bool focus) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(400, 300);
    io.DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::Begin("name", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::SetNextItemWidth(boxWidth);
    if (focus) ImGui::SetKeyboardFocusHere();
    platform::EditBoxRules rules;
    rules.upperCase = true;
    rules.fitWidth = fitWidth;
    rules.maxChars = typedNameLimit;
    platform::editBox(text, rules);
    ImGui::End();
    ImGui::Render();
}

void startImGui() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    unsigned char* pixels;
    int w, h;
    io.Fonts->AddFontDefault();
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(1));
}

float widthOf(const std::string& text) {
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    return font->CalcTextSizeA(font->FontSize, 1e6f, 0, text.c_str(), text.c_str() + text.size()).x;
}

bool letterOrSpaceOnly(const std::string& s) {
    for (char c : s)
        if (!fuzz::letterOrSpace(static_cast<unsigned char>(c))) return false;
    return true;
}

// Letters made capitals, spaces kept, every other byte left out.
std::string lettersAndSpaces(const std::string& s) {
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') out += static_cast<char>(u - 'a' + 'A');
        else if (fuzz::letterOrSpace(u)) out += c;
    }
    return out;
}

// Whether a is b with some characters left out.
bool within(const std::string& a, const std::string& b) {
    std::size_t j = 0;
    for (char c : a) {
        while (j < b.size() && b[j] != c) ++j;
        if (j == b.size()) return false;
        ++j;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool started = false;
    if (!started) {
        startImGui();
        started = true;
    }
    const std::string typed(reinterpret_cast<const char*>(data), size);
    const int command = size > 0 ? data[0] % 4 : 1;
    const std::size_t eventsPerFrame = size > 0 ? 1 + data[0] / 4 % 4 : 1;

    std::string box;
    frame(box, true);
    frame(box, false);
    std::size_t events = 0;
    for (std::size_t at = 0; at < size;) {
        // A text event carries a C string of at most 31 bytes.
        std::size_t end = at;
        while (end < size && end - at < 31 && data[end] != 0) ++end;
        if (end > at) {
            // As in the window's event: the text in a field of 32 bytes with zeros after it.
            // Dear ImGui 1.86 reads up to three bytes past the end of a character cut short.
            char event[32 + 3] = {};
            std::memcpy(event, data + at, end - at);
            ImGui::GetIO().AddInputCharactersUTF8(event);
            if (++events % eventsPerFrame == 0) frame(box, false);
        }
        at = end < size && data[end] == 0 ? end + 1 : end;
    }
    frame(box, false);
    // Let go of the box, so that the next input starts from an empty one.
    ImGui::GetIO().ClearInputCharacters();
    ImGui::ClearActiveID();

    require(widthOf(box) <= fitWidth, "nothing is kept past the box's edge");
    require(platform::utf8Length(box) <= typedNameLimit, "the box keeps what the table keeps");
    for (char c : box) require(!(c >= 'a' && c <= 'z'), "the box holds capitals only");
    const std::string letters = lettersAndSpaces(typed);
    require(within(lettersAndSpaces(box), letters), "the letters typed come through in order");
    // With one width for every character of the default font, the first that fit are kept
    // (ten of them, one more than the count allows).
    const std::size_t fits =
        std::min(static_cast<std::size_t>(fitWidth / widthOf("M")), typedNameLimit);
    if (letterOrSpaceOnly(typed))
        require(box == letters.substr(0, fits), "letters and spaces are kept while they fit");

    // The box's text goes to the name dialog with OK, Escape or a command it ignores; a good
    // name typed next ends it.
    fake::reset();
    fake::Recorder& rec = fake::recorder();
    rec.fallbackTexts = {{nameBoxId, "TESTER"}};
    rec.script.push_back({{{nameBoxId, box}}, command});
    enteredName.clear();
    const bool answered = showNameEntry();
    const bool sent = command == 1 || command == 2;
    const bool good = !box.empty() && letterOrSpaceOnly(box);
    require(answered && rec.abandonedDialogs == 0, "the dialog ends with a good name");
    if (sent && good) {
        require(enteredName == box && rec.messageBoxes.empty(), "a good name is taken as the box holds it");
    } else {
        require(enteredName == "TESTER", "a refused name does not end the dialog");
        require(rec.messageBoxes.size() == (sent ? 1u : 0u), "each refusal says why, once");
        if (sent)
            require(rec.messageBoxes[0] == std::string("Oops!: ") +
                                               (box.empty() ? "Please Enter A Name!"
                                                            : "Name can only contain letters and spaces!"),
                    "the refusal names its reason");
    }
    return 0;
}
