// The key map by game state, the gamepad buttons played as their keys, the menu commands and
// the menu's checks and greyed items.
#include "app/controller.h"

#include "app/commands.h"
#include "app/help_dialogs.h"
#include "game/game.h"
#include "platform/keys.h"
#include "platform/pad_buttons.h"
#include "platform/platform.h"
#include "resources/sound_names.h"

void Controller::onKeyDown(int key) {
    const GameState state = game.state();
    if (key == vk::R) {
        toggle(&Settings::scenery);
        return;
    }
    if (key == vk::S) {
        toggle(&Settings::sound);
        return;
    }
    if (key == vk::F11) {
        toggleFullScreen();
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

void Controller::onKeyRepeat(int key) {
    // The camera plays one frame a tick while a repeat turns it a whole spin: a held arrow
    // waits until the view has all but caught up, so cursor and view stay together.
    if ((key == vk::Left || key == vk::Right) && game.state() == GameState::Playing && cameraBehind()) return;
    onKeyDown(key);
}

bool Controller::cameraBehind() const {
    // The queue keeps the angle drawn now; a spin adds spinSteps - 1 frames after it.
    const int queued = static_cast<int>(game.spinAngles.size()) - 1;
    return queued > spinSteps - 1;
}

void Controller::onPadButton(int button) {
    if (int key = padKey(button)) onKeyDown(key);
}

void Controller::onPadRepeat(int button) {
    if (int key = padKey(button)) onKeyRepeat(key);
}

int Controller::padKey(int button) const {
    const GameState state = game.state();
    switch (button) {
    case pad::DpadUp: return vk::Up;
    case pad::DpadDown: return vk::Down;
    case pad::DpadLeft: return vk::Left;
    case pad::DpadRight: return vk::Right;
    case pad::A:
    case pad::B: return vk::Space;
    case pad::LeftShoulder:
    case pad::RightShoulder: return vk::Shift;
    case pad::LeftTrigger: return vk::OpenBracket;
    case pad::RightTrigger: return vk::CloseBracket;
    // One button to start, pause and resume: never F2's ending of a running game.
    case pad::Start:
        return state == GameState::Playing || state == GameState::Paused ? vk::P : vk::F2;
    default: return 0;
    }
}

void Controller::onCommand(int id) {
    switch (id) {
    case cmd::NewGame: game.newGame(); break;
    case cmd::Exit: platform::destroyWindow(); break;
    case cmd::Pause: game.togglePause(); break;
    case cmd::Sound: toggle(&Settings::sound); break;
    case cmd::Room: toggle(&Settings::scenery); break;
    case cmd::FullScreen: toggleFullScreen(); break;
    case cmd::Symbols: toggle(&Settings::symbols); break;
    case cmd::ViewHighScores: game.showHighScores(); break;
    case cmd::Rules: showRulesBox(); break;
    case cmd::About: showAboutBox(); break;
    default: break;
    }
}

void Controller::toggleFullScreen() {
    platform::setFullScreen(!platform::fullScreen());
    // The window may refuse; the setting follows what it did.
    Settings next = theSettings;
    next.fullScreen = platform::fullScreen();
    changeSettings(next);
}

void Controller::onAway() {
    if (theSettings.pauseWhenAway && game.state() == GameState::Playing) game.togglePause();
}

void Controller::onInitMenu() {
    using platform::ItemState;
    platform::checkMenuItem(cmd::Sound, theSettings.sound);
    platform::checkMenuItem(cmd::Room, theSettings.scenery);
    platform::checkMenuItem(cmd::FullScreen, platform::fullScreen());
    platform::checkMenuItem(cmd::Symbols, theSettings.symbols);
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

void Controller::speedUpAnimations() { slowDownBy(-1); }

void Controller::slowDownAnimations() { slowDownBy(1); }

// The table's range holds the slowdown between the start pace and the slowest flip.
void Controller::slowDownBy(int steps) {
    Settings next = theSettings;
    findSetting("animation_slowdown")->set(next, next.animationSlowdown + steps);
    changeSettings(next);
}

void Controller::toggle(bool Settings::*flag) {
    Settings next = theSettings;
    next.*flag = !(next.*flag);
    changeSettings(next);
}

void Controller::changeSettings(const Settings& next) {
    if (next == theSettings) return;
    // The step counts are set only by a change of pace: another switch leaves them alone.
    const bool newPace = next.animationSlowdown != theSettings.animationSlowdown;
    theSettings = next;
    if (newPace) setAnimationSlowdown(next.animationSlowdown);
    if (settingsChanged) settingsChanged(theSettings);
}
