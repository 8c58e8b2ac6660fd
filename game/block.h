// One place of a stack: a coloured block, an empty place or a grey block of the rising row,
// with its running explosion and fall. Held by value and exchanged whole.
#pragma once

#include <deque>

class Column;

struct FallFrame {
    float lift;     // height above its row, column units
    float width;    // scale across the stack
    float height;   // scale along the axis
};

constexpr int EmptyColour = -1;
constexpr int GreyColour = -2;

class Block {
public:
    Block(Column* column, int colour);

    void setColour(int code) { colour = code; }
    bool sameColour(const Block& other) const;
    FallFrame fallFrame() const;
    void explode();
    void tick();
    // symbols: the colour-blind symbol on the front face.
    void draw(bool symbols) const;   // render/block_draw.cpp

    Column* column;
    int colour;
    std::deque<double> shrinkQueue;
    std::deque<FallFrame> fallQueue;
};

void swapBlocks(Block& a, Block& b);
