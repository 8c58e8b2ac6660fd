// The kind of OpenGL context the game asks SDL for, before its window is made, written out
// here alone: what it asks, its fallback, and the words that tell the player. The benchmarks'
// empty window asks for the same, so that it measures the game's floor.
#pragma once

#include <SDL.h>

namespace platform {

// Said in the failure text when no such window can be made.
constexpr const char* gameContextKind =
    "OpenGL 1.1 (compatibility profile) on a double-buffered RGBA surface with a 16-bit depth "
    "buffer";

// The compatibility profile, double-buffered, 8 bits a channel, a 16-bit depth buffer.
inline void requestGameContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
}

// The second try: a display without 8 bits a channel still gives a usable picture.
inline void relaxGameContext() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 0);
}

}  // namespace platform
