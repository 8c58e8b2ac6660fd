// Score, level and cascade multiplier of the running game: the points table, the level-ups
// and the two cube numbers with their captions in the lower part of the view.
#pragma once

#include <memory>

#include "hud/cube_number.h"
#include "hud/cube_word.h"
#include "render/pixel_box.h"

class Game;

// The panel's call to its owner when the cleared blocks pass the level's share: the Game's
// level-up, defined beside it in game/game.cpp and declared here so that the hud sees
// nothing else of the rules.
void ownerLevelUp(Game* game);

// Base points of one match pass of n blocks.
int basePoints(int n);

class ScorePanel {
public:
    explicit ScorePanel(Game* game);

    void initGraphics();
    void addBlocks(int count);
    void resetCascade() { cascade = 1; }
    void nextLevel();
    // A new game at this level, with the blocks of the levels below counted as cleared.
    void reset(int startLevel = 1);
    int score() const { return scoreDigits->value(); }
    int level() const { return levelDigits->value(); }
    void tick();
    bool rolling() const { return scoreDigits->rolling() || levelDigits->rolling(); }
    // hud/score_panel_draw.cpp; builds the captions on its first call. Only the cubes that
    // may reach into within, if given.
    void draw(const PixelBox* within = nullptr);
    // The window pixels the score's and the level's wheels may cover as they roll.
    PixelBox wheelsBox() const;   // hud/score_panel_draw.cpp

    Game* game;
    std::unique_ptr<CubeNumber> scoreDigits;
    std::unique_ptr<CubeNumber> levelDigits;
    int cascade = 1;
    int clearedBlocks = 0;
    std::unique_ptr<CubeWord> scoreCaption;
    std::unique_ptr<CubeWord> levelCaption;
};
