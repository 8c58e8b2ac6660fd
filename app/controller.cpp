// The key map by game state, the gamepad buttons played as their keys, the menu commands and
// the menu's checks and greyed items.
#include "app/controller.h"

#include "app/commands.h"
#include "app/help_dialogs.h"
#include "app/key_map.h"
#include "app/options_dialog.h"
#include "game/game.h"
#include "platform/keys.h"
#include "platform/pad_buttons.h"
#include "platform/platform.h"
#include "resources/sound_names.h"

void Controller::onKeyDown(int key, int scancode) {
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
    act(actionForKey(theSettings, key, scancode));
}

void Controller::act(PlayAction action) {
    using A = PlayAction;
    switch (game.state()) {
    case GameState::Welcome:
    case GameState::GameOver:
    case GameState::ViewingHighScores:
        if (action == A::NewGame || action == A::Start) game.newGame();
        return;
    case GameState::Paused:
        if (action == A::Pause || action == A::Start) game.togglePause();
        return;
    case GameState::Playing:
        break;
    }
    switch (action) {
    case A::Row: game.requestRow(); break;
    case A::Flip:
        playSound(sounds::flipSwitch);
        game.flip();
        break;
    case A::Left:
        game.spin(24);
        game.moveCursor(MoveLeft);
        break;
    case A::Up: game.moveCursor(MoveUp); break;
    case A::Right:
        game.spin(-24);
        game.moveCursor(MoveRight);
        break;
    case A::Down: game.moveCursor(MoveDown); break;
    // One button to start, pause and resume: never F2's ending of a running game.
    case A::Pause:
    case A::Start: game.togglePause(); break;
    case A::Faster: speedUpAnimations(); break;
    case A::Slower: slowDownAnimations(); break;
    case A::NewGame:
        game.gameOver();
        game.newGame();
        break;
    case A::TiltUp: game.tilt(5); break;
    case A::TiltDown: game.tilt(-5); break;
    case A::None: break;
    }
}

void Controller::onKeyRepeat(int key, int scancode) {
    // The camera plays one frame a tick while a repeat turns it a whole spin: a held arrow
    // waits until the view has all but caught up, so cursor and view stay together.
    const PlayAction action = actionForKey(theSettings, key, scancode);
    if ((action == PlayAction::Left || action == PlayAction::Right) &&
        game.state() == GameState::Playing && cameraBehind())
        return;
    onKeyDown(key, scancode);
}

bool Controller::cameraBehind() const {
    // The queue keeps the angle drawn now; a spin adds spinSteps - 1 frames after it.
    const int queued = static_cast<int>(game.spinAngles.size()) - 1;
    // If spinSteps were 12, one spin would add 11 frames: 11 waiting lets the next repeat through,
    // 12 holds it back. The size is cast to int before the subtraction, so an empty queue gives -1
    // and not a huge unsigned number.
    return queued > spinSteps - 1;
}

void Controller::onPadButton(int button) { act(actionForPad(theSettings, button)); }

void Controller::onPadRepeat(int button) {
    const PlayAction action = actionForPad(theSettings, button);
    if ((action == PlayAction::Left || action == PlayAction::Right) &&
        game.state() == GameState::Playing && cameraBehind())
        return;
    act(action);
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
    case cmd::Options: showOptionsBox(*this); break;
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

// The leading colons pick the global function; without them the method would call itself without
// end.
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
    const bool newVolume = next.volume != theSettings.volume;
    theSettings = next;
    if (newVolume) platform::setSoundVolume(next.volume);
    if (newPace) setAnimationSlowdown(next.animationSlowdown);
    if (settingsChanged) settingsChanged(theSettings);
}
