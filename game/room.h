// The textured box around the column with the spikes under its ceiling: ten rooms, one per
// level in turn, or a plain black floor when the scenery is switched off. The Game holds it
// and moves it on; its drawing and texture set-up are defined in render/room_draw.cpp.
#pragma once

#include <array>

// How loudly each spike warns that its stack is about to reach it. The pulse is counted in
// animation ticks, so the marks are all a frame needs to draw the spikes again.
enum SpikeWarning : unsigned char { SpikeCalm = 0, SpikeNear = 1, SpikeTop = 2 };

struct SpikeMarks {
    std::array<unsigned char, 15> warning{};   // a SpikeWarning for the spike over stack i
    int tick = 0;                              // the pulse's clock; 0 while all are calm

    bool operator==(const SpikeMarks& o) const { return warning == o.warning && tick == o.tick; }
    bool operator!=(const SpikeMarks& o) const { return !(*this == o); }
};

// The surfaces in the order they are drawn.
enum RoomSurface { RoomFloor = 0, RoomCeiling = 5 };

class Room {
public:
    void initTextures();   // render/room_draw.cpp
    void reset() { index = 0; }
    void next() { index = (index + 1) % 10; }
    // scenery: the textured box; off, the plain floor alone.
    void draw(const SpikeMarks& marks, bool scenery) const;   // render/room_draw.cpp
    // draw in two parts: the walls, floor and ceiling (or the plain floor), then the spikes.
    void drawSurfaces(bool scenery) const;
    void drawSpikes(const SpikeMarks& marks) const;
    // Whether the surfaces cover every pixel of any view the camera takes: the textured box
    // closes round the camera, the plain floor does not. Then a frame need not clear its
    // colour first, which for a software renderer is a pass over every pixel.
    static bool coversView(bool scenery) { return scenery; }
    // One surface's depth alone, as drawSurfaces leaves it where that surface shows, the
    // colour buffer untouched.
    void drawSurfaceDepth(RoomSurface surface, bool scenery) const;

    static constexpr float ceilingHeight = 3.6f;   // over the floor

    unsigned textures[25] = {};
    int index = 0;
};

