// The score, the level and the cascade multiplier: points for each match pass and the
// level-up once enough blocks have gone. Drawing lives in score_panel_draw.cpp.
#include "hud/score_panel.h"

int basePoints(int n) {
    // Steep on purpose: big single passes are worth far more than many small ones.
    static const int table[19] = {1, 1, 1, 1, 2, 4, 8, 10, 12, 14,
                                  16, 18, 20, 30, 50, 100, 200, 300, 500};
    if (n < 3) return 1;
    if (n <= 18) return table[n];
    return (n - 18) * 50 + 500;
}

ScorePanel::ScorePanel(Game* game)
    : game(game),
      scoreDigits(new CubeNumber(5, 0.12)),
      levelDigits(new CubeNumber(2, 0.12)) {}

void ScorePanel::addBlocks(int count) {
    int lvl = level();
    // Points use the level before any level-up this same pass causes.
    scoreDigits->rollTo(score() + basePoints(count) * lvl * cascade);
    ++cascade;
    if (clearedBlocks + count > 50 * lvl) ownerLevelUp(game);
    clearedBlocks += count;
}

void ScorePanel::nextLevel() { levelDigits->rollTo(level() + 1); }

void ScorePanel::reset(int startLevel) {
    levelDigits->rollTo(startLevel);
    scoreDigits->rollTo(0);
    cascade = 1;
    // A level-up comes when the cleared blocks pass 50 times the level.
    clearedBlocks = 50 * (startLevel - 1);
}

void ScorePanel::tick() {
    scoreDigits->tick();
    levelDigits->tick();
}
