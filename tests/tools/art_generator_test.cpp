// The committed art is what the generator makes: it regenerates everything into a
// temporary folder and compares byte for byte. Pillow 10 and later (Debian 13) rasterise a
// few polygon edges differently from the Pillow the art was made with (Debian 12's 9.4), so
// with those a picture may differ by a few levels in a few pixels, never more. Skipped when
// the generator's own dependencies (Debian's python3 with numpy and PIL, the DejaVu fonts)
// are missing.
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

bool newerPillow() {
    return std::system("/usr/bin/python3 -c 'import sys, PIL; "
                       "sys.exit(int(PIL.__version__.split(\".\")[0]) < 10)'") == 0;
}

// The two pictures have one size, and at most 0.2% of their pixels differ, by 16 levels at most.
bool nearlySamePicture(const fs::path& a, const fs::path& b) {
    const std::string cmd =
        "/usr/bin/python3 -c 'import sys, numpy as np; from PIL import Image\n"
        "a, b = (np.asarray(Image.open(f).convert(\"RGBA\"), np.int16) for f in sys.argv[1:])\n"
        "d = np.abs(a - b).max(axis=2) if a.shape == b.shape else None\n"
        "sys.exit(int(d is None or bool(d.max() > 16) or\n"
        "             bool((d > 0).sum() > a.shape[0] * a.shape[1] // 500)))' '" +
        a.string() + "' '" + b.string() + "'";
    return std::system(cmd.c_str()) == 0;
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

TEST(ArtGenerator, RegeneratesTheCommittedFiles) {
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
    const bool pillowDrawsAnew = newerPillow();
    for (const std::string& f : made) {
        if (!committed.count(f) || readAll(source / f) == readAll(out / f)) continue;
        const std::string ext = fs::path(f).extension().string();
        if (pillowDrawsAnew && (ext == ".bmp" || ext == ".png")) {
            EXPECT_TRUE(nearlySamePicture(source / f, out / f)) << f << " differs from a fresh run";
        } else {
            ADD_FAILURE() << f << " differs from a fresh run";
        }
    }
    fs::remove_all(out);
}

}  // namespace
