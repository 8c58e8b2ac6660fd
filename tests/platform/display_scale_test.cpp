// The display's scale from the desktop's clues, and the default window's size at that scale.
#include "platform/display_scale.h"

#include <gtest/gtest.h>

namespace {

using platform::ScaleClues;

TEST(DisplayScale, TheFirstClueGivenDecides) {
    struct Case {
        ScaleClues clues;
        int scale;
    };
    const Case cases[] = {
        {{}, 1},
        {{0, 192, 0, 0}, 2},      // Xft.dpi: 192
        {{0, 96, 0, 0}, 1},
        {{0, 144, 0, 0}, 1},      // one and a half is still drawn at one
        {{0, 168, 0, 0}, 2},
        {{0, 0, 190, 0}, 2},      // SDL's display DPI
        {{0, 0, 0, 192}, 2},      // the screen's millimetres
        {{0, 96, 192, 192}, 1},   // Xft.dpi outranks the hardware
        {{2, 96, 0, 0}, 2},       // GDK_SCALE outranks everything
        {{1, 192, 192, 192}, 1},
        {{3, 0, 0, 0}, 2},        // never more than twice
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::displayScale(c.clues), c.scale)
            << c.clues.gdkScale << " " << c.clues.xftDpi << " " << c.clues.displayDpi << " "
            << c.clues.screenDpi;
    }
}

TEST(DisplayScale, XftDpiIsReadFromItsOwnLine) {
    EXPECT_EQ(platform::xftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192.0f);
    EXPECT_EQ(platform::xftDpiOf("Xft.dpi: 120.5"), 120.5f);
    EXPECT_EQ(platform::xftDpiOf("Xft.antialias:\t1\n"), 0.0f);
    EXPECT_EQ(platform::xftDpiOf("Xft.dpi:\tlarge\n"), 0.0f);
    EXPECT_EQ(platform::xftDpiOf("*Xft.dpi:\t192\n"), 0.0f);   // not the resource itself
}

TEST(DisplayScale, TheDefaultWindowDoublesOnlyWhereItFits) {
    const platform::WindowRect wanted{100, 100, 700, 600};
    struct Case {
        int scale, usableWidth, usableHeight;
        int width, height;
    };
    const Case cases[] = {
        {1, 3840, 2160, 700, 600},
        {2, 3840, 2160, 1400, 1200},
        {2, 1500, 1300, 1400, 1200},   // exactly fits from (100, 100)
        {2, 1499, 1300, 700, 600},
        {2, 1920, 1080, 700, 600},     // a 1080p screen at 192 dpi keeps the plain size
    };
    for (const Case& c : cases) {
        platform::WindowRect r = platform::scaledWindow(wanted, c.scale, c.usableWidth, c.usableHeight);
        EXPECT_EQ(r.width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(r.height, c.height) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(r.x, 100);
        EXPECT_EQ(r.y, 100);
    }
}

}  // namespace
