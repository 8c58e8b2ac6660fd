// The one Game of a run: the game states and their transitions, the rules timer, the
// camera's spin and tilt, and the objects it owns. Drawing and graphics set-up are defined
// in app/game_graphics.cpp.
#pragma once

#include <array>
#include <memory>

#include "game/angle_queue.h"
#include "game/column.h"
#include "hud/banner.h"
#include "hud/score_panel.h"
#include "render/backdrop_cache.h"
#include "render/room.h"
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

    void initGraphics();
    void draw();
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
    SpikeMarks spikeMarks() const;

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
    // What the picture behind the banner is made of, while it keeps still.
    using BackdropKey = std::array<int, 11>;
    bool backdropStill() const;
    BackdropKey backdropKey() const;
    void redrawBanner(const PixelBox& box);   // app/game_graphics.cpp

    void resetBoard();
    void startPlay();
    void pause();
    void resume();

    GameState state_ = GameState::Welcome;
    int animationTicks_ = 0;   // the clock of the spikes' warning pulse
    BackdropCache backdrop_;
    BackdropKey backdropDrawn_{};   // of the copy in backdrop_
    PixelBox bannerDrawn_;          // where the last frame drew the banner
    // Whether the depth in the box holds only what the last box frame left (the banner, or
    // the far plane), and which half of the depth range that frame used.
    bool boxDepthKnown_ = false;
    bool boxFarHalf_ = false;
};

// The program's Game, defined with the entry point.
extern Game theGame;
