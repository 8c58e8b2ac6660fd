// Checks of the rules worked out apart from the game's own code, for the soak: the points of
// every match pass from the blocks it cleared, the cascade and the level; the high-score
// table after an entry, holding every entry it held before; and no block resting above a gap
// once nothing explodes or flips.
#pragma once

#include <algorithm>
#include <string>

#include "platform/keys.h"
#include "tests/reliability/game_watch.h"

namespace reliability {

// Base points of a pass of n blocks, as the rules give them.
inline int expectedBasePoints(int n) {
    static const int table[] = {1, 1, 1, 1, 2, 4, 8, 10, 12, 14, 16, 18, 20, 30, 50, 100, 200, 300, 500};
    return n <= 18 ? table[std::max(n, 0)] : 50 * n - 400;
}

// Follows the score, the level and the cascade multiplier from one step (an input or a tick)
// to the next. A pass is heard as its explosion sound, so with the sound off a step is
// taken as it comes and the multiplier is known again from the next flip on.
class ScoreOracle {
public:
    // Before an input: a Space while the game is played flips, and a flip starts a new
    // cascade count before anything it sets off.
    void before(const Game& g, int key) {
        if (key == vk::Space && g.state() == GameState::Playing) {
            cascade_ = 1;
            cascadeKnown_ = true;
        }
    }

    std::string after(const Game& g) {
        const ScorePanel& p = *g.scorePanel;
        const int score = p.score(), level = p.level(), cleared = p.clearedBlocks;
        int passes = 0;
        const auto& sounds = fake::recorder().sounds;
        for (std::size_t i = std::min(sounds_, sounds.size()); i < sounds.size(); ++i)
            passes += sounds[i] == "IDR_EXPLODE";
        std::string problem;
        if (boardsDealt() != board_) {
            // A new board: a new game, or a new run of the program.
            cascade_ = 1;
            cascadeKnown_ = true;
        } else if (!heard_) {
            cascadeKnown_ = false;
        } else if (!inPlay_) {
            if (score != score_ || level != level_ || cleared != cleared_)
                problem = "points counted outside a game: score " + std::to_string(score_) + " to " +
                          std::to_string(score) + ", level " + std::to_string(level_) + " to " +
                          std::to_string(level);
        } else if (passes == 0) {
            if (score != score_ || cleared != cleared_ || level != level_) problem = "points without an explosion";
        } else if (passes == 1 && cascadeKnown_ && level_ > 0) {
            const int n = cleared - cleared_;
            const int points = expectedBasePoints(n) * level_ * cascade_;
            const int nextLevel = cleared_ + n > 50 * level_ ? level_ + 1 : level_;
            if (n < 3) problem = "a pass of " + std::to_string(n) + " blocks";
            else if (score - score_ != points || level != nextLevel)
                problem = "a pass of " + std::to_string(n) + " blocks at level " + std::to_string(level_) +
                          " with multiplier " + std::to_string(cascade_) + " scored " +
                          std::to_string(score - score_) + " and left level " + std::to_string(level) +
                          ", not " + std::to_string(points) + " and level " + std::to_string(nextLevel);
            ++cascade_;
        } else {
            // Passes in one step share out the points in ways the sound cannot tell apart.
            cascade_ += passes;
        }
        follow(g);
        return problem;
    }

    // Takes the game as it stands now as the start of the next step; also after the soak
    // has raised the level from outside the rules.
    void follow(const Game& g) {
        score_ = g.scorePanel->score();
        level_ = g.scorePanel->level();
        cleared_ = g.scorePanel->clearedBlocks;
        sounds_ = fake::recorder().sounds.size();
        heard_ = soundOn;
        inPlay_ = g.inPlay();
        board_ = boardsDealt();
    }

private:
    std::size_t sounds_ = 0;
    bool heard_ = false, inPlay_ = false, cascadeKnown_ = false;
    unsigned board_ = 0;
    int cascade_ = 1, score_ = 0, level_ = 0, cleared_ = 0;
};

// The table after a change: the old one with one entry put in and the last one gone.
inline std::string insertProblem(const Entries& before, const Entries& after) {
    int p = 0;
    while (p < highScoreCount && after[p].name == before[p].name && after[p].score == before[p].score) ++p;
    if (p == highScoreCount) return "";
    for (int i = p + 1; i < highScoreCount; ++i)
        if (after[i].name != before[i - 1].name || after[i].score != before[i - 1].score)
            return "an entry went missing: " + before[i - 1].name + " " + std::to_string(before[i - 1].score) +
                   " at " + std::to_string(i - 1) + " is now " + after[i].name + " " +
                   std::to_string(after[i].score);
    return "";
}

// With no flip running and no block exploding, gravity has had its say: a block stands on a
// block or on the bottom row in every stack.
inline std::string gapProblem(const Game& g) {
    const Column& c = *g.column;
    if (!c.flipLeftAngles.empty()) return "";
    for (const auto& stack : c.stacks)
        for (const Block& b : stack)
            if (!b.shrinkQueue.empty()) return "";
    for (int s = 0; s < stackCount; ++s)
        for (std::size_t r = 1; r < c.stacks[s].size(); ++r)
            if (c.stacks[s][r].colour >= 0 && c.stacks[s][r - 1].colour == EmptyColour)
                return "a block rests above a gap at " + std::to_string(s) + "," + std::to_string(r);
    return "";
}

}  // namespace reliability
