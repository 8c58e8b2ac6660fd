// Everything a whole frame is drawn from but the banner and what draws its own moving state
// (the column), filled once a frame. Two equal ones draw the same
// backdrop behind the banner; a frame that shows something not held here is never kept.
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "game/game.h"
#include "game/room.h"

struct SceneInputs {
    GameState state = GameState::Welcome;
    bool panelShown = false;    // the score panel
    bool columnShown = false;   // the column (its blocks are not held here)
    bool tableShown = false;    // the high-score table
    int table[6] = {};          // its five scores and a hash of its names
    bool bannerShown = false;
    int tilt = 0, spin = 0;     // the camera's angles drawn now
    bool cameraSettled = false; // no more angles queued
    int room = 0;
    bool scenery = false;
    SpikeMarks spikes;          // the spikes' warnings and their pulse
    int score = 0, level = 0;
    bool digitsSettled = false; // no digit rolling
    bool symbols = false;       // the blocks' colour-blind symbols and the cursor's rim
    int viewport[4] = {};       // the window's size, full screen or not

    // Every member, in order: one left out would let a frame keep a stale backdrop.
    auto tied() const {
        return std::tie(state, panelShown, columnShown, tableShown, table[0], table[1], table[2],
                        table[3], table[4], table[5], bannerShown, tilt, spin,
                        cameraSettled, room, scenery, spikes, score, level, digitsSettled, symbols,
                        viewport[0], viewport[1], viewport[2], viewport[3]);
    }
    bool operator==(const SceneInputs& o) const { return tied() == o.tied(); }
    bool operator!=(const SceneInputs& o) const { return !(*this == o); }

    // The high-score view once the camera rests: nothing in it moves by itself.
    bool screenStill() const { return tableShown && cameraSettled; }
    // In play with the camera at rest, only the column (and the spikes over it) and the
    // score's wheels move by themselves.
    bool onlyColumnMoves() const {
        return state == GameState::Playing && columnShown && cameraSettled;
    }

    // Nothing behind the banner moves by itself: the backdrop may be copied and kept.
    bool backdropSettled() const {
        return bannerShown && !columnShown && !tableShown && cameraSettled &&
               (!panelShown || digitsSettled);
    }
};

namespace scene_inputs_check {
// Converts to any member's type, so that T{AnyMember x n} compiles for every n up to the
// number of T's members (arrays counted element by element).
struct AnyMember {
    template <class T>
    operator T() const;
};
template <class T, class... A>
constexpr auto initialisable(int) -> decltype(T{std::declval<A>()...}, true) {
    return true;
}
template <class T, class... A>
constexpr bool initialisable(...) {
    return false;
}
template <class T, class... A>
constexpr std::size_t memberCount() {
    if constexpr (initialisable<T, A..., AnyMember>(0))
        return memberCount<T, A..., AnyMember>();
    else
        return sizeof...(A);
}
}  // namespace scene_inputs_check

// A member added without its place in tied() would let a frame keep a stale picture.
static_assert(scene_inputs_check::memberCount<SceneInputs>() ==
                  std::tuple_size_v<decltype(std::declval<const SceneInputs&>().tied())>,
              "every member of SceneInputs is compared in tied()");

// The inputs of the frame about to be drawn, in a viewport given or read from GL.
SceneInputs sceneInputs(const Game& game, const int viewport[4]);
SceneInputs sceneInputs(const Game& game);
