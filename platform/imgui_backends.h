// Dear ImGui's SDL2 and OpenGL 2 backends under the names each release gives them: 1.89
// renamed imgui_impl_sdl.h to imgui_impl_sdl2.h (Debian 12 ships 1.86, Debian 13 1.90).
#pragma once

#include "imgui.h"

#if IMGUI_VERSION_NUM >= 18900
#include "imgui_impl_sdl2.h"
#else
#include "imgui_impl_sdl.h"
#endif
#include "imgui_impl_opengl2.h"
