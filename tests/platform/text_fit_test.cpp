// A dialog's stretch to its texts: labels widen it, wrapped texts at the new width heighten it.
#include "platform/text_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

platform::TextBox label(float width, float textWidth) {
    platform::TextBox b;
    b.width = width;
    b.height = 16;
    b.textWidth = textWidth;
    return b;
}

// A paragraph of `length` pixels on one line, wrapped in lines 16 pixels high.
platform::TextBox paragraph(float width, float height, float length) {
    platform::TextBox b;
    b.width = width;
    b.height = height;
    b.oneLine = false;
    b.heightAt = [length](float w) { return 16 * std::ceil(length / w); };
    return b;
}

TEST(TextFit, EveryTextShowsWholeAndNothingStretchesWithoutNeed) {
    struct Case {
        const char* what;
        std::vector<platform::TextBox> boxes;
        float x, y;
    };
    const Case cases[] = {
        {"no texts", {}, 1, 1},
        {"everything fits", {label(50, 40), paragraph(100, 32, 190)}, 1, 1},
        {"a pixel over is rounding", {label(50, 50.8f)}, 1, 1},
        // "Scoring:" in a face wider than the layout's: the dialog widens by as much.
        {"a label too wide", {label(52, 65), label(40, 44)}, 1.25f, 1},
        {"a paragraph too tall", {paragraph(100, 32, 250)}, 1, 1.5f},
        // Widened for the label, the paragraph wraps into two lines again.
        {"the wider layout lets it wrap shorter", {label(50, 60), paragraph(100, 32, 230)}, 1.2f, 1},
    };
    for (const Case& c : cases) {
        const platform::Stretch fit = platform::fitToText(c.boxes);
        EXPECT_FLOAT_EQ(fit.x, c.x) << c.what;
        EXPECT_FLOAT_EQ(fit.y, c.y) << c.what;
    }
}

}  // namespace
