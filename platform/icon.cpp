// The program's icon: the window's icon and a texture of it for the dialogs' icon items.
// The icon is an embedded 24-bit bitmap; without it the window keeps the desktop's default
// and the dialogs leave the icon's place empty.
#include "platform/shell.h"

#include <SDL_opengl.h>

#include "resources/resources.h"

namespace platform::shell {

namespace {

SDL_Surface* iconSurface = nullptr;   // RGBA, rows top first
GLuint iconName = 0;

}  // namespace

void setWindowIcon(SDL_Window* window, int iconId) {
    EmbeddedResource res = findIconResource(iconId);
    if (!res.data) return;
    SDL_RWops* rw = SDL_RWFromConstMem(res.data, static_cast<int>(res.size));
    if (!rw) return;
    SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
    if (!loaded) return;
    iconSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (iconSurface) SDL_SetWindowIcon(window, iconSurface);
}

ImTextureID iconTexture() {
    if (!iconSurface) return nullptr;
    if (!iconName) {
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glGenTextures(1, &iconName);
        glBindTexture(GL_TEXTURE_2D, iconName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, iconSurface->pitch / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, iconSurface->w, iconSurface->h, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, iconSurface->pixels);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(iconName));
}

void releaseIcon() {
    if (iconName) glDeleteTextures(1, &iconName);
    iconName = 0;
    if (iconSurface) SDL_FreeSurface(iconSurface);
    iconSurface = nullptr;
}

}  // namespace platform::shell
