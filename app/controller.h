// Where the player's keys, gamepad buttons and menu commands reach the Game, by game state;
// keeps the menu's checks and greyed items in step, and is where the settings change.
#pragma once

#include <functional>

#include "app/key_map.h"
#include "game/settings.h"

class Game;

class Controller {
public:
    explicit Controller(Game& game) : game(game) {}

    // A fresh press always counts; a held key's repeat may be dropped (see onKeyRepeat).
    // key is a virtual-key code (platform/keys.h), scancode the key's place (0: not known).
    void onKeyDown(int key, int scancode = 0);
    void onKeyRepeat(int key, int scancode = 0);
    // A game-controller button (platform/pad_buttons.h), played as the key it stands for.
    void onPadButton(int button);
    void onPadRepeat(int button);
    void onCommand(int id);
    // The window was minimised or lost the keyboard focus: a game being played pauses as P
    // would pause it, and waits for the player.
    void onAway();
    void onInitMenu();
    void onRulesTimer();
    static void playSound(const char* resourceName);
    // F11, Alt+Enter and the menu: the whole screen or the window.
    void toggleFullScreen();
    // Each press of the keypad's plus or minus is one step of the slowdown.
    void speedUpAnimations();
    // Each press adds two frames to a flip, up to slowestFlipSteps.
    void slowDownAnimations();

    // Every change of a setting comes through here: the game takes the settings at once,
    // and settingsChanged hears of it when any value differs.
    void changeSettings(const Settings& next);
    std::function<void(const Settings&)> settingsChanged;

    // The slowest the keypad's minus goes: a flip of 301 ticks, about ten seconds.
    static constexpr int slowestFlipSteps = 5 + 2 * slowestAnimation;

private:
    void toggle(bool Settings::*flag);
    void slowDownBy(int steps);

    void act(PlayAction action);
    bool cameraBehind() const;

    Game& game;
};

// The program's Controller, defined with the entry point.
extern Controller theController;
