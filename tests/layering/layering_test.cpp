// The layers' includes as docs/ARCHITECTURE.md allows them, read from the sources: nothing
// below app/ includes app/, platform/ includes only itself and resources/, SDL and Dear ImGui
// stay inside platform/, and the rules in game/ include no GL and nothing of render/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The compared length is cut to what s holds, so a header shorter than the prefix compares unequal
// instead of throwing.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Why the layer may not include the header, or "" when it may. The project's own headers are
// the quoted ones under a layer's folder.
std::string forbidden(const std::string& layer, const std::string& header, bool quoted) {
    const bool sdl = startsWith(header, "SDL") || startsWith(header, "SDL2/");
    const bool imgui = header.find("imgui") != std::string::npos;
    const bool gl =
        startsWith(header, "GL/") || startsWith(header, "SDL_opengl") || startsWith(header, "EGL/");
    // The first rule that matches gives the reason, so the order of the tests shows in the
    // messages. The library rules must stand before the return for headers that are not ours, or
    // they would not be reached. SDL_opengl.h in game/ counts as both SDL and GL and is told as
    // SDL.
    if (layer != "platform" && (sdl || imgui)) return "SDL and Dear ImGui belong to platform/";
    if (layer == "game" && gl) return "the rules in game/ draw nothing";
    // Without a slash, find gives npos and substr returns the whole header, which is why the next
    // test asks for the slash again.
    const std::string folder = header.substr(0, header.find('/'));
    // A quoted header under a folder not listed here counts as foreign and is allowed, so a new
    // layer has to be added here as well as to the list the source scan walks.
    const bool ours =
        quoted && header.find('/') != std::string::npos &&
        (folder == "app" || folder == "game" || folder == "render" || folder == "hud" ||
         folder == "scores" || folder == "platform" || folder == "resources" || folder == "tests");
    if (!ours) return "";
    if (layer != "app" && folder == "app") return "nothing below app/ includes it";
    if (layer == "platform" && folder != "platform" && folder != "resources")
        return "platform/ builds on resources/ alone";
    if (layer == "resources" && folder != "resources") return "resources/ is the bottom layer";
    if (layer == "game" && folder == "render") return "the rules hold no drawing state";
    // Only app, game, render, hud and scores get this far with a tests/ header; platform and
    // resources have turned it away above.
    if (folder == "tests") return "the tests' support is no part of the program";
    return "";
}

// "file:line: includes <header>: reason", one per forbidden include in text.
std::vector<std::string> check(const std::string& layer, const std::string& file,
                               const std::string& text) {
    // Group 1 is the opening mark, group 2 the header's name. The anchor lets only blanks stand
    // before the #, so an include behind // is not taken.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    // The count moves on in the loop's header, so lines skipped by continue are numbered too.
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string why = forbidden(layer, m[2], m[1] == "\"");
        if (!why.empty())
            found.push_back(file + ":" + std::to_string(n) + ": includes " + m[2].str() + ": " +
                            why);
    }
    return found;
}

TEST(LayeringTest, TellsEachForbiddenIncludeWithItsFileAndLine) {
    struct Case {
        const char* layer;
        const char* text;
        const char* expected;   // "" when allowed
    };
    const Case cases[] = {
        {"game", "#include <GL/gl.h>\n",
         "g.cpp:1: includes GL/gl.h: the rules in game/ draw nothing"},
        {"game", "// rules\n#include \"game/column.h\"\n  #  include <SDL.h>\n",
         "g.cpp:3: includes SDL.h: SDL and Dear ImGui belong to platform/"},
        {"hud", "#include \"imgui.h\"\n",
         "g.cpp:1: includes imgui.h: SDL and Dear ImGui belong to platform/"},
        {"render", "#include \"app/projection.h\"\n",
         "g.cpp:1: includes app/projection.h: nothing below app/ includes it"},
        {"platform", "#include \"game/game.h\"\n",
         "g.cpp:1: includes game/game.h: platform/ builds on resources/ alone"},
        {"resources", "#include \"platform/platform.h\"\n",
         "g.cpp:1: includes platform/platform.h: resources/ is the bottom layer"},
        {"platform", "#include <SDL.h>\n#include \"resources/resources.h\"\n#include \"imgui.h\"\n",
         ""},
        {"app", "#include \"app/controller.h\"\n#include <GL/glu.h>\n", ""},
        {"scores", "#include \"tests/support/fake_platform.h\"\n",
         "g.cpp:1: includes tests/support/fake_platform.h: the tests' support is no part of the "
         "program"},
        {"render", "#include <GL/gl.h>\n#include \"game/column.h\"\n", ""},
        {"game", "#include \"game/room.h\"\n#include \"hud/banner.h\"\n", ""},
        {"game", "#include \"render/room.h\"\n",
         "g.cpp:1: includes render/room.h: the rules hold no drawing state"},
    };
    for (const Case& k : cases) {
        const std::vector<std::string> found = check(k.layer, "g.cpp", k.text);
        if (*k.expected) {
            // An ASSERT, because found[0] on the next line needs an element to be there.
            ASSERT_EQ(found.size(), 1u) << k.layer << ": " << k.text;
            EXPECT_EQ(found[0], k.expected);
        } else {
            // The message is built only when the check fails, and then found has a first element
            // to print.
            EXPECT_TRUE(found.empty()) << k.layer << ": " << found[0];
        }
    }
}

TEST(LayeringTest, TheSourcesIncludeOnlyWhatTheirLayerMay) {
    const fs::path root = SPINDREL_SOURCE_DIR;
    int files = 0;
    std::vector<std::string> found;
    // The iterator stays in the layer's own folder and does not go down into subfolders. A layer's
    // folder that is missing throws and so fails the test.
    for (const char* layer : {"app", "game", "render", "hud", "scores", "platform", "resources"}) {
        for (const auto& entry : fs::directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string name = fs::relative(entry.path(), root).string();
            for (std::string& f : check(layer, name, text.str())) found.push_back(std::move(f));
            ++files;
        }
    }
    // A scan that read nothing would find nothing forbidden and pass; at least 51 sources must
    // have been read for the result to count.
    EXPECT_GT(files, 50) << "the sources were not found under " << root;
    // Each finding becomes a failure of its own, so one run lists them all.
    for (const std::string& f : found) ADD_FAILURE() << f;
}

}   // namespace
