// The kind of OpenGL context the game asks SDL for, before its window is made: the
// compatibility profile, double-buffered, 8 bits a channel and a 16-bit depth buffer. The
// benchmarks' empty window asks for the same, so that it measures the game's floor.
#pragma once

#include <SDL.h>

namespace platform {

inline void requestGameContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
}

}  // namespace platform
