// The one Game of a run: the game states and their transitions, the rules timer, the
// camera's spin and tilt, and the objects it owns. Its drawing and graphics set-up are
// app/'s (app/game_graphics.h), which the rules never look into.
#pragma once

#include <memory>

#include "game/angle_queue.h"
#include "game/column.h"
#include "game/room.h"
#include "hud/banner.h"
#include "hud/score_panel.h"
#include "scores/high_score_table.h"

enum class GameState { GameOver = 0, Playing = 1, Paused = 2, Welcome = 3, ViewingHighScores = 4 };

constexpr int animationTimer = 1;
constexpr int rulesTimer = 2;
constexpr int tickMs = 33;

class Game {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void tickAnimation();
    bool tickRules();

    void newGame();
    void togglePause();
    void gameOver();
    void showHighScores();
    void levelUp();
    void flip();
    bool moveCursor(int direction);
    void requestRow();
    void spin(int degrees);
    void tilt(int degrees);
    void addScore(int count);

    GameState state() const { return state_; }
    // A game is under way, running or paused: only then do points count and can it end.
    bool inPlay() const { return state_ == GameState::Playing || state_ == GameState::Paused; }
    SpikeMarks spikeMarks() const;
    // The game under way began above level 1 (the settings' start level): its score stays
    // out of the high-score table, which then compares only games played from the start.
    bool practice() const { return practice_; }

    std::unique_ptr<Column> column;
    Room room;
    Banner banner;
    std::unique_ptr<ScorePanel> scorePanel;
    HighScoreTable highScores;
    AngleQueue tiltAngles;
    int tiltTotal = -90;
    AngleQueue spinAngles;
    int spinTotal = 282;

private:
    void resetBoard(int level);
    void startPlay();
    void pause();
    void resume();

    GameState state_ = GameState::Welcome;
    int animationTicks_ = 0;   // the clock of the spikes' warning pulse
    bool practice_ = false;
};

// The program's Game, defined with the entry point.
extern Game theGame;
