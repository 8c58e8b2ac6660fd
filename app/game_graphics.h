// The Game's drawing: the one-time GL set-up, and every frame planned (app/frame_plan.h)
// and then drawn in stages. What the frames keep (the last frame's inputs and boxes, the
// copy) lives here, apart from the Game, whose rules never look into it.
#pragma once

#include "app/frame_copy.h"
#include "app/frame_plan.h"
#include "app/scene_inputs.h"

class Game;

class GameGraphics {
public:
    // Textures, lighting and the welcome banner: once the window's context exists, with the
    // modelview at the identity.
    void init(Game& game);
    // Draws the frame of now, built once a paint; whether the buffer still holds the last
    // frame is asked of the platform.
    void draw(Game& game, const SceneInputs& now);
    void draw(Game& game) { draw(game, sceneInputs(game)); }
    // A frame drawn from now would equal the last one drawn: a screen where nothing moves
    // need not be drawn or presented again.
    bool unchanged(const SceneInputs& now) const { return frameUnchanged(now, kept_); }

    const KeptFrame& kept() const { return kept_; }

private:
    KeptFrame kept_;
    FrameCopy copy_;
};
