// Fonts and colours of the menu bar and the dialogs. The Windows faces the dialogs name are
// mapped to their metric-compatible Liberation counterparts, found through fontconfig when
// first needed (the menu's face at its packaged place needs no fontconfig at start-up);
// ImGui's built-in font stands in when they are missing. Each font's dialog
// base units are measured from the font itself, as Windows does, so layouts in dialog
// units keep their proportions to the text. On a display of twice the density everything is
// drawn twice as large.
#include "platform/shell.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <unistd.h>

#include <map>
#include <utility>

#include "imgui_freetype.h"
#include "platform/imgui_backends.h"

namespace platform::shell {

namespace {

// Ascent plus descent of the Liberation faces, in ems: ImGui sizes a font by that height,
// Windows by its em.
constexpr float heightPerEm = 1.115f;
constexpr float pixelsPerPoint = 96.0f / 72.0f;
constexpr int menuPoints = 9;

struct FontFiles {
    std::string sans, serif, mono;
    bool sansLooked = false, serifLooked = false, monoLooked = false;
};

FontFiles& files() {
    static FontFiles f;
    return f;
}

// Where Debian puts the menu's face: fonts-liberation2 on Debian 12; on Debian 13 that is a
// transitional package and fonts-liberation holds the same 2.x fonts.
constexpr const char* packagedSans[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

std::map<std::pair<std::string, int>, DialogFont>& loadedFonts() {
    static std::map<std::pair<std::string, int>, DialogFont> fonts;
    return fonts;
}

ImFont* theMenuFont = nullptr;

// The file of exactly that family, or "" when fontconfig only offers a substitute.
std::string findFamily(const char* family) {
    static const bool ready = FcInit();
    std::string path;
    if (!ready) return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return path;
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* found = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            strcasecmp(reinterpret_cast<const char*>(found), family) == 0)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

// The file of a family, looked up once, when first asked for.
const std::string& familyFile(std::string& file, bool& looked, const char* family) {
    if (!looked) {
        looked = true;
        file = findFamily(family);
    }
    return file;
}

const std::string& sansFile() {
    FontFiles& f = files();
    for (const char* packaged : packagedSans) {
        if (f.sansLooked || access(packaged, R_OK) != 0) continue;
        f.sansLooked = true;
        f.sans = packaged;
    }
    return familyFile(f.sans, f.sansLooked, "Liberation Sans");
}

const std::string& fileForFace(const std::string& face) {
    static const char* serifFaces[] = {"Times New Roman", "Times", "Georgia"};
    static const char* monoFaces[] = {"Courier New", "Courier", "Lucida Console"};
    FontFiles& found = files();
    for (const char* f : serifFaces)
        if (strcasecmp(face.c_str(), f) == 0)
            return familyFile(found.serif, found.serifLooked, "Liberation Serif");
    for (const char* f : monoFaces)
        if (strcasecmp(face.c_str(), f) == 0)
            return familyFile(found.mono, found.monoLooked, "Liberation Mono");
    // "MS Shell Dlg", "Microsoft Sans Serif", "MS Sans Serif", Tahoma, Arial and the rest.
    return sansFile();
}

ImFont* addFont(const std::string& file, float pixels) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    if (!file.empty()) {
        ImFont* font = atlas->AddFontFromFileTTF(file.c_str(), pixels, &config);
        if (font) return font;
    }
    config.SizePixels = pixels;
    return atlas->AddFontDefault(&config);
}

// The height is the size asked for: ImGui 1.90 keeps FontSize rounded down to whole pixels
// while its glyphs stay at the size asked for, as 1.86's FontSize was.
DialogFont measured(ImFont* font, float pixels) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    float width = font->CalcTextSizeA(font->FontSize, 1e6f, 0.0f, alphabet).x;
    return DialogFont{font, width / 52.0f, pixels};
}

// Glyph metrics exist only once the atlas is built; the GL copy of it is remade to match.
// Once uploaded, the atlas's own pixels (one byte and four bytes a texel) are not needed
// until the next font is added, whose build makes them afresh.
void rebuildAtlas() {
    ImGui_ImplOpenGL2_DestroyFontsTexture();
    ImGui::GetIO().Fonts->Build();
    ImGui_ImplOpenGL2_CreateFontsTexture();
    ImGui::GetIO().Fonts->ClearTexData();
}

}  // namespace

void loadFonts() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    theMenuFont = addFont(sansFile(), menuPoints * pixelsPerPoint * heightPerEm * uiScale());
    rebuildAtlas();
}

ImFont* menuFont() { return theMenuFont; }

DialogFont dialogFont(const std::string& face, int pointSize) {
    return dialogFontAt(face, pointSize, uiScale());
}

DialogFont dialogFontAt(const std::string& face, int pointSize, int scale) {
    const std::string& file = fileForFace(face);
    auto key = std::make_pair(file, pointSize * scale);
    auto it = loadedFonts().find(key);
    if (it != loadedFonts().end()) return it->second;
    const float pixels = pointSize * pixelsPerPoint * heightPerEm * scale;
    ImFont* font = addFont(file, pixels);
    rebuildAtlas();
    DialogFont result = measured(font, pixels);
    loadedFonts()[key] = result;
    return result;
}

void applyStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsLight(&style);
    style.WindowRounding = 0;
    style.FrameRounding = 0;
    style.PopupRounding = 0;
    style.GrabRounding = 0;
    style.WindowBorderSize = 1;
    style.PopupBorderSize = 1;
    style.FrameBorderSize = 1;
    style.WindowPadding = ImVec2(0, 0);
    style.WindowMinSize = ImVec2(1, 1);
    style.FramePadding = ImVec2(4, 3);
    style.ItemSpacing = ImVec2(0, 0);
    style.ItemInnerSpacing = ImVec2(4, 0);
    style.SelectableTextAlign = ImVec2(0.5f, 0.5f);
    style.ScaleAllSizes(static_cast<float>(uiScale()));
    style.WindowBorderSize = style.PopupBorderSize = style.FrameBorderSize = static_cast<float>(uiScale());

    auto rgb = [](int r, int g, int b) { return ImVec4(r / 255.0f, g / 255.0f, b / 255.0f, 1); };
    ImVec4* c = style.Colors;
    c[ImGuiCol_Text] = rgb(0, 0, 0);
    c[ImGuiCol_TextDisabled] = rgb(109, 109, 109);
    c[ImGuiCol_WindowBg] = rgb(240, 240, 240);
    c[ImGuiCol_PopupBg] = rgb(242, 242, 242);
    c[ImGuiCol_MenuBarBg] = rgb(255, 255, 255);
    c[ImGuiCol_Border] = rgb(151, 151, 151);
    c[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_FrameBg] = rgb(255, 255, 255);
    c[ImGuiCol_FrameBgHovered] = rgb(255, 255, 255);
    c[ImGuiCol_FrameBgActive] = rgb(255, 255, 255);
    c[ImGuiCol_Button] = rgb(225, 225, 225);
    c[ImGuiCol_ButtonHovered] = rgb(229, 241, 251);
    c[ImGuiCol_ButtonActive] = rgb(204, 228, 247);
    c[ImGuiCol_Header] = rgb(145, 201, 247);
    c[ImGuiCol_HeaderHovered] = rgb(145, 201, 247);
    c[ImGuiCol_HeaderActive] = rgb(145, 201, 247);
    c[ImGuiCol_TextSelectedBg] = rgb(153, 201, 239);
    c[ImGuiCol_NavHighlight] = ImVec4(0, 0, 0, 0);
    c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0);
}

}  // namespace platform::shell
