// The key map by game state, the gamepad buttons played as their keys, the menu commands and
// the menu's checks and greyed items.
#include "app/controller.h"

#include "app/commands.h"
#include "app/help_dialogs.h"
#include "game/game.h"
#include "game/room.h"
#include "game/settings.h"
#include "platform/keys.h"
#include "platform/pad_buttons.h"
#include "platform/platform.h"
#include "resources/sound_names.h"

void Controller::onKeyDown(int key) {
    const GameState state = game.state();
    if (key == vk::R) {
        roomScenery = !roomScenery;
        return;
    }
    if (key == vk::S) {
        soundOn = !soundOn;
        return;
    }
    switch (state) {
    case GameState::Welcome:
    case GameState::GameOver:
    case GameState::ViewingHighScores:
        if (key == vk::F2) game.newGame();
        return;
    case GameState::Paused:
        if (key == vk::P) game.togglePause();
        return;
    case GameState::Playing:
        break;
    }
    switch (key) {
    case vk::Shift: game.requestRow(); break;
    case vk::Space:
        playSound(sounds::flipSwitch);
        game.flip();
        break;
    case vk::Left:
        game.spin(24);
        game.moveCursor(MoveLeft);
        break;
    case vk::Up: game.moveCursor(MoveUp); break;
    case vk::Right:
        game.spin(-24);
        game.moveCursor(MoveRight);
        break;
    case vk::Down: game.moveCursor(MoveDown); break;
    case vk::P: game.togglePause(); break;
    case vk::Add: speedUpAnimations(); break;
    case vk::Subtract: slowDownAnimations(); break;
    case vk::F2:
        game.gameOver();
        game.newGame();
        break;
    case vk::OpenBracket: game.tilt(5); break;
    case vk::CloseBracket: game.tilt(-5); break;
    default: break;
    }
}

void Controller::onPadButton(int button) {
    const GameState state = game.state();
    int key = 0;
    switch (button) {
    case pad::DpadUp: key = vk::Up; break;
    case pad::DpadDown: key = vk::Down; break;
    case pad::DpadLeft: key = vk::Left; break;
    case pad::DpadRight: key = vk::Right; break;
    case pad::A:
    case pad::B: key = vk::Space; break;
    case pad::LeftShoulder:
    case pad::RightShoulder: key = vk::Shift; break;
    case pad::LeftTrigger: key = vk::OpenBracket; break;
    case pad::RightTrigger: key = vk::CloseBracket; break;
    // One button to start, pause and resume: never F2's ending of a running game.
    case pad::Start:
        key = state == GameState::Playing || state == GameState::Paused ? vk::P : vk::F2;
        break;
    default: return;
    }
    onKeyDown(key);
}

void Controller::onCommand(int id) {
    switch (id) {
    case cmd::NewGame: game.newGame(); break;
    case cmd::Exit: platform::destroyWindow(); break;
    case cmd::Pause: game.togglePause(); break;
    case cmd::Sound: soundOn = !soundOn; break;
    case cmd::Room: roomScenery = !roomScenery; break;
    case cmd::ViewHighScores: game.showHighScores(); break;
    case cmd::Rules: showRulesBox(); break;
    case cmd::About: showAboutBox(); break;
    default: break;
    }
}

void Controller::onAway() {
    if (pauseWhenAway && game.state() == GameState::Playing) game.togglePause();
}

void Controller::onInitMenu() {
    using platform::ItemState;
    platform::checkMenuItem(cmd::Sound, soundOn);
    platform::checkMenuItem(cmd::Room, roomScenery);
    const GameState state = game.state();
    platform::checkMenuItem(cmd::Pause, state == GameState::Paused);
    switch (state) {
    case GameState::Welcome:
    case GameState::GameOver:
        platform::setMenuItemState(cmd::Pause, ItemState::Grayed);
        platform::setMenuItemState(cmd::ViewHighScores, ItemState::Enabled);
        break;
    case GameState::Playing:
    case GameState::Paused:
        platform::setMenuItemState(cmd::Pause, ItemState::Enabled);
        platform::setMenuItemState(cmd::ViewHighScores, ItemState::Grayed);
        break;
    case GameState::ViewingHighScores:
        platform::setMenuItemState(cmd::Pause, ItemState::Grayed);
        platform::setMenuItemState(cmd::ViewHighScores, ItemState::Disabled);
        break;
    }
}

void Controller::onRulesTimer() { game.tickRules(); }

void Controller::playSound(const char* resourceName) { ::playSound(resourceName); }

void Controller::speedUpAnimations() {
    if (flipSteps <= 5) return;
    flipSteps -= 2;
    spinSteps -= 2;
    fallRate -= 5;
    shrinkSteps -= 2;
}

void Controller::slowDownAnimations() {
    if (flipSteps + 2 > slowestFlipSteps) return;
    flipSteps += 2;
    spinSteps += 2;
    fallRate += 5;
    shrinkSteps += 2;
}
