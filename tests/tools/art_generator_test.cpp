// The committed art is what the generator makes: it regenerates everything into a
// temporary folder and compares byte for byte. Skipped when the generator's own
// dependencies (Debian's python3 with numpy and PIL, the DejaVu fonts) are missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool generatorAvailable() {
    return std::system("/usr/bin/python3 -c 'import numpy, PIL' >/dev/null 2>&1") == 0 &&
           fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf");
}

// Every file the generator owns, relative to the repository root.
std::set<std::string> artFiles(const fs::path& root) {
    std::set<std::string> out;
    for (const char* dir : {"resources/bitmaps", "resources/sounds", "resources/icons"}) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / dir))
            if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).string());
    }
    if (fs::exists(root / "docs/art-sheet.png")) out.insert("docs/art-sheet.png");
    return out;
}

TEST(ArtGenerator, RegeneratesTheCommittedFilesExactly) {
    if (!generatorAvailable()) GTEST_SKIP() << "python3-numpy, python3-pil or fonts-dejavu missing";
    const fs::path source = SPINDREL_SOURCE_DIR;
    char pattern[] = "/tmp/spindrel-art-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path out = pattern;
    const std::string cmd = "'" + (source / "tools/make_art.sh").string() + "' '" +
                            out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const std::set<std::string> committed = artFiles(source);
    const std::set<std::string> made = artFiles(out);
    EXPECT_EQ(committed, made) << "the same set of files";
    EXPECT_EQ(made.size(), 64u + 6u + 1u + 6u + 1u) << "bitmaps, waves, icon, icon PNGs, sheet";
    for (const std::string& f : made) {
        if (!committed.count(f)) continue;
        EXPECT_TRUE(readAll(source / f) == readAll(out / f)) << f << " differs from a fresh run";
    }
    fs::remove_all(out);
}

}  // namespace
