// The five game states for tests: all of them, their names in failure messages, and a fresh
// Game put into any one of them the way a player gets there.
#pragma once

#include <ostream>

#include "game/game.h"

inline constexpr GameState allGameStates[] = {GameState::Welcome, GameState::Playing,
                                              GameState::Paused, GameState::GameOver,
                                              GameState::ViewingHighScores};

inline const char* gameStateName(GameState state) {
    switch (state) {
    case GameState::GameOver: return "GameOver";
    case GameState::Playing: return "Playing";
    case GameState::Paused: return "Paused";
    case GameState::Welcome: return "Welcome";
    case GameState::ViewingHighScores: return "ViewingHighScores";
    }
    return "no state";
}

inline std::ostream& operator<<(std::ostream& out, GameState state) {
    return out << gameStateName(state);
}

inline void putInState(Game& g, GameState state) {
    switch (state) {
    case GameState::Welcome: break;
    case GameState::Playing: g.newGame(); break;
    case GameState::Paused: g.newGame(); g.togglePause(); break;
    case GameState::GameOver: g.newGame(); g.gameOver(); break;
    case GameState::ViewingHighScores: g.showHighScores(); break;
    }
}
