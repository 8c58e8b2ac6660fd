// Where the player's keys, gamepad buttons and menu commands reach the Game, by game state;
// keeps the menu's checks and greyed items in step and owns the sound switch.
#pragma once

class Game;

class Controller {
public:
    explicit Controller(Game& game) : game(game) {}

    // A fresh press always counts; a held key's repeat may be dropped (see onKeyRepeat).
    void onKeyDown(int key);
    void onKeyRepeat(int key);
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
    void speedUpAnimations();
    // Each press adds two frames to a flip, up to slowestFlipSteps.
    void slowDownAnimations();

    // The slowest the keypad's minus goes: a flip of 300 ticks, about ten seconds.
    static constexpr int slowestFlipSteps = 301;
    bool pauseWhenAway = true;

private:
    int padKey(int button) const;
    bool cameraBehind() const;

    Game& game;
};

// The program's Controller, defined with the entry point.
extern Controller theController;
