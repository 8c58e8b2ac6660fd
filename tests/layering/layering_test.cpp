// The layers' includes as docs/ARCHITECTURE.md draws them, read from the sources. Every
// include, quoted or angled, is resolved as the compiler would find it (a quoted one beside
// its file first, then at the source root), so a relative path or angle brackets hide nothing.
// From the bottom up: resources, platform, render's plain tools, hud, scores, game, the
// drawing of the rules (the rest of render/), app. A file includes its own layer and those
// below; SDL and Dear ImGui stay inside platform/, and the rules in game/ include no GL and
// nothing of render/.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> layers = {"resources", "platform", "render_common", "hud",
                                         "scores",    "game",     "render",        "app"};

int rank(const std::string& layer) {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == layer) return static_cast<int>(i);
    return -1;
}

// The compared length is cut to what s holds, so a header shorter than the prefix compares unequal
// instead of throwing.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The layer of a path relative to the source root; "tests" for the tests' own files, "" for
// anything that is no file of ours.
std::string layerOf(const fs::path& rel) {
    if (rel.empty() || std::distance(rel.begin(), rel.end()) < 2) return "";
    const std::string folder = rel.begin()->string();
    if (folder == "tests") return "tests";
    if (folder == "render") {
        const std::string stem = rel.stem().string();
        if (stem == "texture" || stem == "pixel_box") return "render_common";
    }
    return rank(folder) >= 0 ? folder : "";
}

// The one header the layers below its own may include, and from which layer up.
struct Shared {
    const char* header;
    const char* from;
};
const Shared shared[] = {
    {"game/random.h", "hud"},   // the board and the cube lettering share one random source
};

bool inside(const fs::path& rel) { return !rel.empty() && *rel.begin() != ".."; }

// The project file an include names, relative to the root, or "" when it names none: a
// quoted one beside its file first, then both kinds at the root. A header generated into the
// build tree (app/version.h) is named as if it stood in the source tree.
fs::path resolve(const fs::path& root, const fs::path& file, const std::string& header,
                 bool quoted) {
    std::vector<fs::path> tries;
    if (quoted) tries.push_back((file.parent_path() / header).lexically_normal());
    tries.push_back(fs::path(header).lexically_normal());
    for (const fs::path& rel : tries)
        if (inside(rel) && fs::exists(root / rel)) return rel;
    for (const fs::path& rel : tries)
        if (inside(rel) && !layerOf(rel).empty()) return rel;
    return {};
}

// Why the file may not include the header, or "" when it may.
std::string forbidden(const std::string& layer, const std::string& header, const fs::path& target) {
    const bool sdl = startsWith(header, "SDL") || startsWith(header, "SDL2/");
    const bool imgui = header.find("imgui") != std::string::npos;
    const bool gl =
        startsWith(header, "GL/") || startsWith(header, "SDL_opengl") || startsWith(header, "EGL/");
    if (layer != "platform" && (sdl || imgui)) return "SDL and Dear ImGui belong to platform/";
    if (layer == "game" && gl) return "the rules in game/ draw nothing";
    const std::string to = layerOf(target);
    if (to.empty() || to == layer) return "";
    if (to == "tests") return "the tests' support is no part of the program";
    if (to == "app") return "nothing below app/ includes it";
    if (layer == "game" && (to == "render" || to == "render_common"))
        return "the rules hold no drawing state";
    if (rank(to) < rank(layer)) return "";
    for (const Shared& s : shared)
        if (target == s.header && rank(layer) >= rank(s.from)) return "";
    if (layer == "resources") return "resources/ is the bottom layer";
    if (layer == "platform") return "platform/ builds on resources/ alone";
    return layer + " sits below " + to;
}

// "file:line: includes header: reason", one per forbidden include of the file at rel.
std::vector<std::string> check(const fs::path& root, const fs::path& rel, const std::string& text) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    const std::string layer = layerOf(rel);
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string header = m[2];
        const std::string why =
            forbidden(layer, header, resolve(root, rel, header, m[1] == "\""));
        if (!why.empty())
            found.push_back(rel.generic_string() + ":" + std::to_string(n) + ": includes " +
                            header + ": " + why);
    }
    return found;
}

// Every forbidden include of the program's sources under root, in file order.
std::vector<std::string> checkTree(const fs::path& root) {
    std::vector<fs::path> files;
    for (const char* folder : {"app", "game", "render", "hud", "scores", "platform", "resources"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") files.push_back(fs::relative(entry.path(), root));
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> found;
    for (const fs::path& rel : files) {
        std::ifstream in(root / rel);
        std::stringstream text;
        text << in.rdbuf();
        for (std::string& f : check(root, rel, text.str())) found.push_back(std::move(f));
    }
    return found;
}

TEST(LayeringTest, TellsEachForbiddenIncludeWithItsFileAndLine) {
    const fs::path root = SPINDREL_SOURCE_DIR;
    struct Case {
        const char* file;
        const char* text;
        const char* expected;   // "" when allowed
    };
    const Case cases[] = {
        {"game/g.cpp", "#include <GL/gl.h>\n",
         "game/g.cpp:1: includes GL/gl.h: the rules in game/ draw nothing"},
        {"game/g.cpp", "// rules\n#include \"game/column.h\"\n  #  include <SDL2/SDL.h>\n",
         "game/g.cpp:3: includes SDL2/SDL.h: SDL and Dear ImGui belong to platform/"},
        {"hud/g.cpp", "#include <imgui/imgui.h>\n",
         "hud/g.cpp:1: includes imgui/imgui.h: SDL and Dear ImGui belong to platform/"},
        {"render/g.cpp", "#include \"app/projection.h\"\n",
         "render/g.cpp:1: includes app/projection.h: nothing below app/ includes it"},
        {"scores/g.cpp", "#include <app/version.h>\n",
         "scores/g.cpp:1: includes app/version.h: nothing below app/ includes it"},
        {"platform/g.cpp", "#include \"../game/game.h\"\n",
         "platform/g.cpp:1: includes ../game/game.h: platform/ builds on resources/ alone"},
        {"resources/g.cpp", "#include \"platform/platform.h\"\n",
         "resources/g.cpp:1: includes platform/platform.h: resources/ is the bottom layer"},
        {"scores/g.cpp", "#include \"tests/support/fake_platform.h\"\n",
         "scores/g.cpp:1: includes tests/support/fake_platform.h: the tests' support is no part "
         "of the program"},
        {"game/g.cpp", "#include \"render/pixel_box.h\"\n",
         "game/g.cpp:1: includes render/pixel_box.h: the rules hold no drawing state"},
        {"hud/g.cpp", "#include \"game/game.h\"\n",
         "hud/g.cpp:1: includes game/game.h: hud sits below game"},
        {"scores/g.cpp", "#include \"render/block_mesh.h\"\n",
         "scores/g.cpp:1: includes render/block_mesh.h: scores sits below render"},
        {"render/texture.cpp", "#include \"block_symbols.h\"\n",
         "render/texture.cpp:1: includes block_symbols.h: render_common sits below render"},
        {"platform/g.cpp", "#include <SDL.h>\n#include \"resources/resources.h\"\n#include \"imgui.h\"\n",
         ""},
        {"app/g.cpp", "#include \"controller.h\"\n#include <GL/glu.h>\n#include <app/version.h>\n",
         ""},
        {"render/g.cpp", "#include <GL/gl.h>\n#include \"../game/column.h\"\n#include \"texture.h\"\n",
         ""},
        {"game/g.cpp", "#include \"room.h\"\n#include \"hud/banner.h\"\n#include <vector>\n", ""},
        {"hud/g.cpp", "#include \"game/random.h\"\n#include \"render/texture.h\"\n", ""},
    };
    for (const Case& k : cases) {
        const std::vector<std::string> found = check(root, k.file, k.text);
        if (*k.expected) {
            ASSERT_EQ(found.size(), 1u) << k.file << ": " << k.text;
            EXPECT_EQ(found[0], k.expected);
        } else {
            EXPECT_TRUE(found.empty()) << k.file << ": " << found[0];
        }
    }
}

// A tree of its own, where the headers named exist only as the compiler would find them.
TEST(LayeringTest, ResolvesAngledAndRelativeIncludesInAGivenTree) {
    const char* tmp = std::getenv("TMPDIR");
    const fs::path root = fs::path(tmp && *tmp ? tmp : "/tmp") /
                          ("layering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const char* rel, const char* text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("app/controller.h", "");
    write("game/game.h", "");
    write("game/rules.h", "#include \"../game/game.h\"\n");
    write("game/rules.cpp",
          "#include <app/controller.h>\n#include \"rules.h\"\n#include \"../app/controller.h\"\n");
    write("hud/panel.cpp", "#include <game/game.h>\n#include \"panel.h\"\n");
    write("hud/panel.h", "");
    write("render/block_mesh.h", "");
    write("render/pixel_box.h", "#include \"block_mesh.h\"\n");
    const std::vector<std::string> expected = {
        "game/rules.cpp:1: includes app/controller.h: nothing below app/ includes it",
        "game/rules.cpp:3: includes ../app/controller.h: nothing below app/ includes it",
        "hud/panel.cpp:1: includes game/game.h: hud sits below game",
        "render/pixel_box.h:1: includes block_mesh.h: render_common sits below render",
    };
    EXPECT_EQ(checkTree(root), expected);
    fs::remove_all(root);
}

TEST(LayeringTest, TheSourcesIncludeOnlyWhatTheirLayerMay) {
    const fs::path root = SPINDREL_SOURCE_DIR;
    ASSERT_TRUE(fs::exists(root / "game/game.h")) << "the sources were not found under " << root;
    for (const std::string& f : checkTree(root)) ADD_FAILURE() << f;
}

}   // namespace
