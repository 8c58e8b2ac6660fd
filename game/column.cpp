// The Column's rules: filling a board, the cursor, the flip, the animation tick, the line
// search, gravity with its fall frames, and the rise with its levels and the end of a game.
#include "game/column.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/game.h"
#include "game/random.h"
#include "game/settings.h"
#include "resources/sound_names.h"

// Moves are made in the stacks at once, and queues of frames then play them out; a queue running
// empty triggers the next rule. The end of a flip brings gravity, a landing brings the line
// search, and the end of an explosion's shrink brings gravity again, so chains run through tick
// without a loop of their own. The rise is counted separately by riseStep, called directly or from
// tick for a requested row. The search and the rise rely on equally tall stacks: rowLimit + 1
// places between rises, index 0 being the grey row.
const int riseTable[20] = {1000, 700, 500, 400, 300, 260, 230, 200, 175, 165,
                           155,  145, 135, 125, 115, 105, 95,  90,  85,  50};

namespace {

// Steps are given as positive numbers, since % of a negative sum would be negative: 14 means one
// to the left, so 0 goes to 14.
int ringNext(int stack, int by) { return (stack + by) % stackCount; }

}  // namespace

Column::Column(Game* game) : game(game) {
    cursor.stack = 14;
    reset(5, 8);
    // These two are not members: constructing any Column sets them for all.
    flipSteps = 5;
    fallRate = 25;
}

// Stacks are first brought to rowLimit places, whatever a finished game left, and the grey row
// then makes rowLimit + 1. startRows must not exceed limit.
void Column::reset(int startRows, int limit) {
    riseProgress = 0;
    rowLimit = limit;
    risePeriod = riseTable[0];
    levelIndex = 0;
    stacks.resize(stackCount);
    // A new board starts still: nothing of the last game's flips, falls, shrinks or rows.
    shiftQueue.clear();
    flipLeftAngles.clear();
    flipRightAngles.clear();
    for (auto& stack : stacks) {
        while (static_cast<int>(stack.size()) > rowLimit) stack.pop_back();
        while (static_cast<int>(stack.size()) < rowLimit) stack.push_back(Block(this, 0));
        for (Block& b : stack) {
            b.setColour(EmptyColour);
            b.shrinkQueue.clear();
            b.fallQueue.clear();
        }
    }
    gameRandom().seedFromClock();
    for (int s = 0; s < stackCount; ++s)
        for (int r = 0; r < startRows; ++r) rollColour(s, r);
    insertGreyRow();
    // Set after insertGreyRow, which moves the cursor up itself.
    cursor.row = 3;
    flipLeft = flipRight = NoPos;
}

// Rerolls until the block completes no line of three with its neighbours. The left pair is skipped
// for stacks 0 and 1 because callers fill from stack 0 upwards, so the stacks across the seam are
// still empty or grey; stacks 13 and 14 check the seam through r1 and r2.
void Column::rollColour(int a, int b) {
    const int r1 = ringNext(a, 1), r2 = ringNext(a, 2), l1 = ringNext(a, 14);
    Block& block = at(a, b);
    auto same = [&](int s, int r) { return block.sameColour(at(s, r)); };
    // At most five colours are ever excluded, so one of the six always passes.
    for (;;) {
        block.setColour(gameRandom().below(6));
        if (a >= 2 && same(a - 1, b) && same(a - 2, b)) continue;
        if (same(r1, b) && same(r2, b)) continue;
        if (same(r1, b) && same(l1, b)) continue;
        if (b >= 2 && same(a, b - 1) && same(a, b - 2)) continue;
        if (b + 2 < rowLimit && same(a, b + 1) && same(a, b + 2)) continue;
        return;
    }
}

// Keeps the row within 1 to rowLimit - 1, off the grey row, and returns false at either end;
// stacks wrap round.
bool Column::moveCursor(int direction) {
    switch (direction) {
    case MoveUp:
        if (cursor.row + 2 > rowLimit) return false;
        ++cursor.row;
        return true;
    case MoveRight:
        cursor.stack = ringNext(cursor.stack, 1);
        return true;
    case MoveDown:
        if (cursor.row - 2 < 0) return false;
        --cursor.row;
        return true;
    case MoveLeft:
        cursor.stack = ringNext(cursor.stack, 14);
        return true;
    default:
        return true;
    }
}

// Exchanges the two places immediately; the angles only play the turn. With flipSteps 5 the left
// queue gets -144, -108, -72, -36 and the right one the same without the sign. Both must stay
// equally long, as they are popped together.
void Column::flip() {
    // An interrupted flip gets no gravity pass of its own: the new flip's covers it.
    while (!flipLeftAngles.empty()) {
        flipLeftAngles.pop_front();
        flipRightAngles.pop_front();
        findMatches();
    }
    flipLeft = cursor;
    flipRight = GridPos{ringNext(cursor.stack, 1), cursor.row};
    const double step = 180.0 / flipSteps;
    for (int i = 1; i <= flipSteps - 1; ++i) {
        flipLeftAngles.push_back(static_cast<int>(-(180.0 - i * step)));
        flipRightAngles.push_back(static_cast<int>(180.0 - i * step));
    }
    swapBlocks(at(flipLeft.stack, flipLeft.row), at(flipRight.stack, flipRight.row));
}

void Column::tick() {
    if (!flipLeftAngles.empty()) {
        flipLeftAngles.pop_front();
        flipRightAngles.pop_front();
        if (flipLeftAngles.empty()) {
            flipLeft = flipRight = NoPos;
            applyGravity();
            // When something falls, the search waits for a block to land.
            bool falling = false;
            for (const auto& stack : stacks)
                for (const Block& b : stack)
                    if (b.fallFrame().lift != 0.0f) falling = true;
            if (!falling) findMatches();
        }
    }
    // Goes by index because a block's tick may run gravity, which swaps contents between places
    // but never changes a stack's size.
    for (int s = 0; s < stackCount; ++s)
        for (std::size_t r = 0; r < stacks[s].size(); ++r) stacks[s][r].tick();
    if (!shiftQueue.empty()) {
        riseProgress = shiftQueue.front();
        // Popped before riseStep, which may clear the queue.
        shiftQueue.pop_front();
        riseStep();
    }
}

int Column::cursorPart(int stack, int row) const {
    if (row != cursor.row) return 0;
    if (stack == cursor.stack) return 1;
    if (stack == ringNext(cursor.stack, 1)) return 2;
    return 0;
}

// Marks first and explodes afterwards, because explode empties the colour and would break a line
// crossing this one. A block in two lines counts once: a row of five crossing a stack of three
// scores 7. Falling blocks already match at their landing place.
void Column::findMatches() {
    std::vector<std::vector<bool>> marks(stackCount);
    for (int s = 0; s < stackCount; ++s) marks[s].assign(stacks[s].size(), false);

    for (int i = 0; i < stackCount; ++i) {
        const int r1 = ringNext(i, 1), r2 = ringNext(i, 2);
        for (int j = 1; j < static_cast<int>(stacks[i].size()); ++j) {
            const Block& here = at(i, j);
            if (here.colour >= 0 && here.sameColour(at(r1, j)) && here.sameColour(at(r2, j))) {
                marks[i][j] = marks[r1][j] = marks[r2][j] = true;
                // Stopping at i ends the walk when a whole ring has one colour.
                for (int m = ringNext(i, 3); m != i && here.sameColour(at(m, j)); m = ringNext(m, 1))
                    marks[m][j] = true;
            }
            if (j >= 2 && here.colour >= 0 && here.sameColour(at(i, j - 1)) &&
                here.sameColour(at(i, j - 2))) {
                marks[i][j] = marks[i][j - 1] = marks[i][j - 2] = true;
                for (int m = j - 3; m > 0 && here.sameColour(at(i, m)); --m) marks[i][m] = true;
            }
        }
    }

    int count = 0;
    for (int s = 0; s < stackCount; ++s)
        for (std::size_t r = 0; r < marks[s].size(); ++r)
            if (marks[s][r]) {
                stacks[s][r].explode();
                ++count;
            }
    if (count > 0) {
        playSound(sounds::explode);
        game->addScore(count);
    }
}

// Frames for all blocks are worked out before anything moves, since run must count the blocks as
// they stood. Blocks with no gap below keep the frames they have.
void Column::applyGravity() {
    for (auto& stack : stacks) {
        const int size = static_cast<int>(stack.size());
        for (int q = 0; q < size; ++q) {
            Block& block = stack[q];
            int gaps = 0;
            for (int k = 0; k < q; ++k)
                if (stack[k].colour == EmptyColour) ++gaps;
            int run = 0;
            for (int k = q - 1; k >= 0 && stack[k].colour != EmptyColour; --k) ++run;
            if (block.colour == EmptyColour || gaps == 0) continue;

            const double d = gaps * rowPitch;
            // For one gap d is 0.45, the fall time 0.3 s and, at fallRate 25, frames is 7. dt is
            // fitted to the whole count so that the last frame ends at lift 0. The block stretches
            // over the first m = 5 frames and recovers in the other 2.
            const int frames = static_cast<int>(std::sqrt(2.0 * d / 10.0) * fallRate);
            const double dt = std::sqrt(d / 5.0) / frames;
            const double stretch = gaps / 8.0 * 0.7;
            const double squeeze = gaps / 8.0 * 0.3;
            const int m = (frames * 5) / 6;
            double h = 1.0, w = 1.0;
            std::deque<FallFrame> queue;
            const FallFrame waiting{static_cast<float>(d), 1.0f, 1.0f};
            // Each block directly beneath delays the start by two ticks, so a pile comes apart
            // from the bottom.
            for (int k = 0; k < 2 * run; ++k) queue.push_back(waiting);
            for (int s = 1; s <= frames; ++s) {
                if (s <= m) {
                    h += stretch / m;
                    w -= squeeze / m;
                } else {
                    h -= stretch / (frames - m);
                    w += squeeze / (frames - m);
                }
                queue.push_back(FallFrame{static_cast<float>(d - 5.0 * s * s * dt * dt),
                                          static_cast<float>(w), static_cast<float>(h)});
            }
            block.fallQueue = std::move(queue);
        }
    }
    for (auto& stack : stacks) {
        const int size = static_cast<int>(stack.size());
        for (int q = 0; q < size; ++q) {
            int k = 0;
            for (int b = 0; b < q; ++b)
                if (stack[b].colour == EmptyColour) ++k;
            // Working upwards gathers the gaps right under q, so q - k is empty. With places 2 and
            // 3 empty, the block at 4 goes to 2, then the one at 5 to 3. The fall frames travel
            // with the block.
            if (stack[q].colour != EmptyColour && k > 0) swapBlocks(stack[q], stack[q - k]);
        }
    }
}

// Returns true only when the rise reached the top. In that case the extra row stays on until reset
// trims it.
bool Column::riseStep() {
    ++riseProgress;
    if (riseProgress < risePeriod) return false;
    for (int s = 0; s < stackCount; ++s) rollColour(s, 0);
    insertGreyRow();
    if (topReached()) {
        riseProgress = 0;
        shiftQueue.clear();
        game->gameOver();
        return true;
    }
    dropTopRow();
    riseProgress = 0;
    // Values left from a request would otherwise push up a second row.
    shiftQueue.clear();
    return false;
}

void Column::insertGreyRow() {
    for (auto& stack : stacks) stack.push_front(Block(this, GreyColour));
    moveCursor(MoveUp);
}

// Valid only between insertGreyRow and dropTopRow, when index rowLimit holds what was the top play
// row.
bool Column::topReached() const {
    for (const auto& stack : stacks) {
        if (static_cast<int>(stack.size()) < rowLimit + 1) return false;
        if (stack[rowLimit].colour >= 0) return true;
    }
    return false;
}

// How close a stack stands to the spikes: 2 with a block in the top play row, 1 with one in
// the row under it, else 0. The next rise out of the top row ends the game.
int Column::dangerAt(int stack) const {
    const auto& places = stacks[stack];
    const auto coloured = [&](int row) {
        return row >= 0 && row < static_cast<int>(places.size()) && places[row].colour >= 0;
    };
    if (coloured(rowLimit - 1)) return 2;
    if (coloured(rowLimit - 2)) return 1;
    return 0;
}

void Column::dropTopRow() {
    for (auto& stack : stacks) stack.pop_back();
}

void Column::requestRow() {
    if (!shiftQueue.empty()) return;
    // The last value always exceeds risePeriod, so the row is sure to arrive: from 250 of 1000 the
    // queue runs 250, 350 and on to 1050, one per tick.
    for (int v = riseProgress; v <= risePeriod + 100; v += 100) shiftQueue.push_back(v);
}

// Call after reset, which puts the level back to the first. Levels below 1 count as 1.
void Column::startAtLevel(int level) {
    levelIndex = std::max(level, 1) - 1;
    risePeriod = riseTable[std::min(levelIndex, 19)];
}

void Column::speedUp() {
    const int oldPeriod = risePeriod;
    ++levelIndex;
    risePeriod = riseTable[std::min(levelIndex, 19)];
    // Keeps the share of the rise already done: 600 of 1000 becomes 420 of 700. Multiplying first
    // matters, as the integer quotient alone would be 0.
    riseProgress = risePeriod * riseProgress / oldPeriod;
}
