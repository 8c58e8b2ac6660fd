// A Block's rules: colour comparison, its explosion and its per-tick animation, which chains
// the gravity pass after a shrink and the match search after a landing.
#include "game/block.h"

#include <utility>

#include "game/column.h"
#include "game/settings.h"
#include "resources/sound_names.h"

Block::Block(Column* column, int colour) : column(column), colour(colour) {}

bool Block::sameColour(const Block& other) const {
    if (colour == EmptyColour || other.colour == EmptyColour) return false;
    return colour == other.colour;
}

FallFrame Block::fallFrame() const {
    if (fallQueue.empty()) return FallFrame{0.0f, 1.0f, 1.0f};
    return fallQueue.front();
}

void Block::explode() {
    const double step = 1.0 / shrinkSteps;
    for (int i = 1; i <= shrinkSteps - 1; ++i) shrinkQueue.push_back(1.0 - i * step);
    colour = EmptyColour;
}

void Block::tick() {
    // Gravity may exchange this place's contents; the fall step then acts on what is here now.
    if (!shrinkQueue.empty()) {
        shrinkQueue.pop_front();
        if (shrinkQueue.empty()) column->applyGravity();
    }
    if (!fallQueue.empty()) {
        fallQueue.pop_front();
        if (fallQueue.empty()) {
            playSound(sounds::click);
            column->findMatches();
        }
    }
}

void swapBlocks(Block& a, Block& b) {
    Block temp = std::move(a);
    a = std::move(b);
    b = std::move(temp);
}
