// The playfield: a ring of 15 stacks of Blocks with the cursor, the flip animation, line
// search, gravity, the rise and its levels. No drawing here but the declarations of the
// members that render/column_draw.cpp defines.
#pragma once

#include <cassert>
#include <deque>
#include <vector>

#include "game/angle_queue.h"
#include "game/block.h"
#include "game/grid_pos.h"

class Game;

constexpr int stackCount = 15;
constexpr double rowPitch = 0.45;

enum CursorMove { MoveUp = 1, MoveRight = 2, MoveDown = 3, MoveLeft = 4 };

// Ticks per row by level index; 19 and beyond use the last entry.
extern const int riseTable[20];

class Column {
public:
    explicit Column(Game* game);

    void reset(int startRows, int rowLimit);
    void rollColour(int stack, int row);
    bool moveCursor(int direction);
    void flip();
    void tick();
    int cursorPart(int stack, int row) const;

    void findMatches();
    void applyGravity();

    bool riseStep();
    void insertGreyRow();
    bool topReached() const;
    int dangerAt(int stack) const;
    void dropTopRow();
    void requestRow();
    void speedUp();
    // A new board's rise at a later level, 1 being the reset's own.
    void startAtLevel(int level);

    // Drawing, defined in render/; symbols: the blocks' colour-blind symbols and the
    // cursor's rim.
    void draw(bool symbols) const;
    double riseOffset(int progress) const;
    void drawBlockAt(int stack, int row, bool symbols) const;
    void drawCursorMarker(int part, bool symbols) const;

    // A place outside the column is a programmer's mistake: it asserts, and a release build
    // reads an empty place there, where what is written is lost.
    Block& at(int stack, int row) {
        assert(holds(stack, row));
        return holds(stack, row) ? stacks[stack][row] : emptyOutside();
    }
    const Block& at(int stack, int row) const {
        assert(holds(stack, row));
        return holds(stack, row) ? stacks[stack][row] : emptyOutside();
    }
    bool holds(int stack, int row) const {
        return stack >= 0 && stack < stackCount && row >= 0 &&
               row < static_cast<int>(stacks[stack].size());
    }

    Game* game;
    int riseProgress = 0;
    std::deque<int> shiftQueue;
    std::vector<std::deque<Block>> stacks;
    int rowLimit = 8;
    int risePeriod = 1000;
    int levelIndex = 0;
    GridPos cursor{14, 3};
    AngleQueue flipRightAngles;
    GridPos flipRight = NoPos;
    AngleQueue flipLeftAngles;
    GridPos flipLeft = NoPos;

private:
    // The place at() answers outside the column, emptied again at every such call.
    Block& emptyOutside() const {
        outside = Block(const_cast<Column*>(this), EmptyColour);
        return outside;
    }
    mutable Block outside{this, EmptyColour};
};
