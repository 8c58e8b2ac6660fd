// The one Game of a run: the game states and their transitions, the rules timer, the
// camera's spin and tilt, and the objects it owns. Drawing and graphics set-up are defined
// in app/game_graphics.cpp.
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

// The partial redraw (app/frame_cache.h): drawing state, which the rules never look into.
class FrameCache;
struct SceneInputs;

class Game {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void initGraphics();
    void draw();
    // Whether a frame drawn now would equal the last one drawn: a screen where nothing moves
    // need not be drawn or presented again.
    bool frameUnchanged() const;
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
    // app/game_graphics.cpp: the frame in its fixed order, within a box if given.
    // roomKept: the room within the box is put back from the copy kept in play.
    void drawScene(const SceneInputs& in, const PixelBox* within, bool keepBackdrop,
                   bool withColumn, bool roomKept = false);
    void drawPart(const SceneInputs& in, const PixelBox& box, bool withColumn,
                  bool roomKept = false);
    PixelBox columnBox(const SceneInputs& in, int spareRows = 0) const;
    void drawRoomDepth(const PixelBox& within) const;

    void resetBoard();
    void startPlay();
    void pause();
    void resume();

    GameState state_ = GameState::Welcome;
    int animationTicks_ = 0;   // the clock of the spikes' warning pulse
    // Made and deleted by the drawing, on the first frame; the deleter travels with it.
    std::unique_ptr<FrameCache, void (*)(FrameCache*)> frameCache_{nullptr, nullptr};
};

// The program's Game, defined with the entry point.
extern Game theGame;
