// The Game's states and transitions, the rules timer, and the camera's spin and tilt queues.
#include "game/game.h"

#include "game/settings.h"
#include "platform/platform.h"
#include "resources/sound_names.h"

Game::Game() : highScores(this) {
    column = std::make_unique<Column>(this);
    scorePanel = std::make_unique<ScorePanel>(this);
    tiltAngles.push_back(-90);
    tiltTotal = -90;
    spinAngles.push_back(282);
    spinTotal = 282;
    spinSteps = 5;
    shrinkSteps = 10;
}

void Game::tickAnimation() {
    ++animationTicks_;
    if (spinAngles.size() > 1) spinAngles.pop_front();
    if (tiltAngles.size() > 1) tiltAngles.pop_front();
    column->tick();
    scorePanel->tick();
    banner.tick();
}

// Only a game being played warns: paused, the column is hidden, and over, it is too late.
SpikeMarks Game::spikeMarks() const {
    SpikeMarks marks;
    if (state_ != GameState::Playing) return marks;
    bool any = false;
    for (int i = 0; i < stackCount; ++i) {
        marks.warning[i] = static_cast<unsigned char>(column->dangerAt(i));
        any = any || marks.warning[i] != SpikeCalm;
    }
    if (any) marks.tick = animationTicks_;
    return marks;
}

bool Game::tickRules() { return column->riseStep(); }

void Game::newGame() {
    // Read as a game starts: a change of the start level waits for the next one.
    const int level = theSettings.startLevel;
    banner.hide();
    resetBoard(level);
    scorePanel->reset(level);
    practice_ = level > 1;
    startPlay();
}

// Above level 1 the board starts as if the levels below were cleared: that level's rise
// period and room.
void Game::resetBoard(int level) {
    column->reset(5, 8);
    column->startAtLevel(level);
    room.reset();
    for (int l = 1; l < level; ++l) room.next();
}

void Game::startPlay() {
    platform::startTimer(rulesTimer, tickMs);
    banner.hide();
    state_ = GameState::Playing;
}

void Game::togglePause() {
    if (state_ == GameState::Playing) {
        banner.show(BannerPaused, EntranceNone);
        pause();
    } else if (state_ == GameState::Paused) {
        banner.hide();
        resume();
    }
}

void Game::pause() {
    platform::stopTimer(rulesTimer);
    state_ = GameState::Paused;
}

void Game::resume() {
    platform::startTimer(rulesTimer, tickMs);
    state_ = GameState::Playing;
}

void Game::gameOver() {
    // A game ends once: a row still queued, or one rising behind the name dialog, must not
    // end it again.
    if (!inPlay()) return;
    column->shiftQueue.clear();
    platform::stopTimer(rulesTimer);
    banner.show(BannerGameOver, EntranceFade);
    state_ = GameState::GameOver;
    playSound(sounds::gameOver);
    if (!practice_) highScores.submitScore(scorePanel->score());
}

void Game::showHighScores() {
    if (state_ == GameState::Playing || state_ == GameState::Paused) return;
    banner.hide();
    state_ = GameState::ViewingHighScores;
}

void Game::levelUp() {
    playSound(sounds::levelUp);
    column->speedUp();
    scorePanel->nextLevel();
    room.next();
}

void Game::flip() {
    scorePanel->resetCascade();
    column->flip();
}

bool Game::moveCursor(int direction) { return column->moveCursor(direction); }

void Game::requestRow() { column->requestRow(); }

void Game::spin(int degrees) {
    const double step = static_cast<double>(degrees) / spinSteps;
    for (int i = 1; i <= spinSteps - 2; ++i)
        spinAngles.push_back(static_cast<int>(spinTotal + i * step) % 360);
    spinAngles.push_back(spinTotal + degrees);
    spinTotal += degrees;
}

void Game::tilt(int degrees) {
    if (tiltTotal + degrees < -90 || tiltTotal + degrees > -70) return;
    const double step = static_cast<double>(degrees) / spinSteps;
    for (int i = 1; i <= spinSteps - 2; ++i)
        tiltAngles.push_back(static_cast<int>(tiltTotal + i * step));
    tiltAngles.push_back(tiltTotal + degrees);
    tiltTotal += degrees;
}

// Once the score has been handed to the table, lines still exploding on screen are for show.
void Game::addScore(int count) {
    if (inPlay()) scorePanel->addBlocks(count);
}
