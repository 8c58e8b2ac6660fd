// The textured box around the column with the spikes under its ceiling: ten rooms, one per
// level in turn, or a plain black floor when the scenery is switched off.
#pragma once

extern bool roomScenery;

class Room {
public:
    void initTextures();   // render/room_draw.cpp
    void reset() { index = 0; }
    void next() { index = (index + 1) % 10; }
    void draw() const;     // render/room_draw.cpp

    unsigned textures[25] = {};
    int index = 0;
};
