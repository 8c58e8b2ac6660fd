// The framed caption that floats in front of the scene (welcome, paused, game over),
// wobbling while shown, with an optional fade entrance.
#pragma once

#include <deque>
#include <vector>

#include "render/pixel_box.h"

enum BannerMode { BannerWelcome = 0, BannerPaused = 1, BannerGameOver = 2 };
enum BannerEntrance { EntranceNone, EntranceFade };

struct BannerKeyframe {
    float offsetX = 0, offsetY = 0, offsetZ = 0;
    float pitch = 0, yaw = 0, roll = 0;
    float scale = 1;
    float alpha = 1;
};

class Banner {
public:
    Banner();

    void initGraphics();   // hud/banner_draw.cpp
    void show(BannerMode mode, BannerEntrance entrance);
    void hide() { visible = false; }
    void tick();
    void draw() const;     // hud/banner_draw.cpp
    // The window pixels the banner covers drawn at the current matrices now, or at any
    // point of its wobble; empty while hidden. A little generous, never short.
    PixelBox screenBox(bool wholeWobble) const;   // hud/banner_draw.cpp

    bool visible = false;
    BannerMode mode = BannerWelcome;
    std::deque<BannerKeyframe> keyframes;
    double halfWidth = 1.0;
    double halfHeight = 0.5;
    std::vector<double> pitchWobble;
    std::vector<double> yawWobble;
    int wobbleIndex = 0;
    unsigned captionTextures[4] = {0, 0, 0, 0};
};
