// The stretch that lets every text of a dialog show whole.
#include "platform/text_fit.h"

#include <algorithm>

namespace platform {

namespace {
// Rounding in the text's placement: a pixel more is no reason to stretch a dialog.
constexpr float slackPixels = 1.0f;
}  // namespace

Stretch fitToText(const std::vector<TextBox>& boxes) {
    Stretch fit;
    for (const TextBox& b : boxes)
        if (b.oneLine && b.width > 0 && b.textWidth > b.width + slackPixels)
            fit.x = std::max(fit.x, b.textWidth / b.width);
    for (const TextBox& b : boxes) {
        if (b.oneLine || b.height <= 0 || !b.heightAt) continue;
        const float needed = b.heightAt(b.width * fit.x);
        if (needed > b.height + slackPixels) fit.y = std::max(fit.y, needed / b.height);
    }
    return fit;
}

}  // namespace platform
