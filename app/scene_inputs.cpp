// Filling the scene's inputs from the Game and the GL viewport.
#include "app/scene_inputs.h"

#include <GL/gl.h>

#include <functional>
#include <string>

#include "game/settings.h"

// Gathers from the Game, theSettings and the viewport the values by which one frame is compared
// with another. The shorter overload reads the viewport from GL, so it needs a current context,
// and passes it to the longer one. Both angle queues must hold at least one angle, since their
// fronts are read unchecked.
SceneInputs sceneInputs(const Game& game, const int viewport[4]) {
    SceneInputs in;
    in.state = game.state();
    in.panelShown = in.state == GameState::GameOver || in.state == GameState::Playing ||
                    in.state == GameState::Paused;
    in.columnShown = in.state == GameState::Playing || in.state == GameState::GameOver;
    in.tableShown = in.state == GameState::ViewingHighScores;
    std::size_t names = 0;
    for (int i = 0; i < highScoreCount; ++i) {
        in.table[i] = game.highScores.score(i);
        // Multiplying before adding makes the order count, so two names changing places alter the
        // hash.
        names = names * 31 + std::hash<std::string>()(game.highScores.name(i));
    }
    in.table[5] = static_cast<int>(names);
    in.bannerShown = game.banner.visible;
    in.tilt = game.tiltAngles.front();
    in.spin = game.spinAngles.front();
    // A resting queue keeps its one angle; {-85, -80} still has a turn to come.
    in.cameraSettled = game.tiltAngles.size() <= 1 && game.spinAngles.size() <= 1;
    in.room = game.room.index;
    // The settings' switches, read here alone.
    in.scenery = theSettings.scenery;
    in.spikes = game.spikeMarks();
    in.score = game.scorePanel->score();
    in.level = game.scorePanel->level();
    in.digitsSettled = !game.scorePanel->rolling();
    in.symbols = theSettings.symbols;
    for (int i = 0; i < 4; ++i) in.viewport[i] = viewport[i];
    return in;
}

SceneInputs sceneInputs(const Game& game) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int view[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
    return sceneInputs(game, view);
}
