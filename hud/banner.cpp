// The banner's states: which caption shows, its entrance keyframes and the wobble that
// circles its face once every 60 ticks. Drawing lives in banner_draw.cpp.
#include "hud/banner.h"

#include <cmath>

namespace {

constexpr int wobbleEntries = 60;
constexpr double wobbleDegrees = 15.0;
constexpr int fadeFrames = 44;

}  // namespace

Banner::Banner() {
    const double pi = std::acos(-1.0);
    for (int i = 0; i < wobbleEntries; ++i) {
        double phase = 2.0 * pi * i / wobbleEntries;
        yawWobble.push_back(wobbleDegrees * std::sin(phase));
        // A quarter period ahead of the yaw, so the face circles instead of swinging.
        pitchWobble.push_back(wobbleDegrees * std::sin(phase + pi / 2.0));
    }
}

void Banner::show(BannerMode newMode, BannerEntrance entrance) {
    keyframes.clear();
    mode = newMode;
    visible = true;
    if (entrance == EntranceFade) {
        for (int k = 1; k <= fadeFrames; ++k) {
            BannerKeyframe frame;
            frame.alpha = static_cast<float>(k * (1.0 / 45.0));
            keyframes.push_back(frame);
        }
    }
    // The wobble index stays: a caption shown again goes on from where it stood.
}

void Banner::tick() {
    if (!visible) return;
    if (!keyframes.empty()) keyframes.pop_front();
    wobbleIndex = wobbleIndex + 1 == static_cast<int>(yawWobble.size()) ? 0 : wobbleIndex + 1;
}
