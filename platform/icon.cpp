// The program's icon: the window's icon and a texture of it for the dialogs' icon items.
// The icon is an embedded 24-bit bitmap; without it the window keeps the desktop's default
// and the dialogs leave the icon's place empty. On X11 the window also gets the icon as drawn
// for 16 and 32 pixels, so a title bar shows that drawing and not the large one shrunk.
#include "platform/shell.h"

#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <stb/stb_image.h>

#include <vector>

#include "resources/resources.h"

namespace platform::shell {

namespace {

SDL_Surface* iconSurface = nullptr;   // RGBA, rows top first
GLuint iconName = 0;

// _NET_WM_ICON entries are width, height, then one ARGB value a pixel, each in a long.
void appendIcon(std::vector<unsigned long>& out, int w, int h, const unsigned char* rgba, int pitch) {
    out.push_back(static_cast<unsigned long>(w));
    out.push_back(static_cast<unsigned long>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = rgba + y * pitch + 4 * x;
            out.push_back(static_cast<unsigned long>(p[3]) << 24 | static_cast<unsigned long>(p[0]) << 16 |
                          static_cast<unsigned long>(p[1]) << 8 | p[2]);
        }
}

// Every size in one property: the window manager picks the one that fits its title bar.
void setX11IconSizes(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    std::vector<unsigned long> sizes;
    appendIcon(sizes, iconSurface->w, iconSurface->h, static_cast<const unsigned char*>(iconSurface->pixels),
               iconSurface->pitch);
    for (int pixels : {32, 16}) {
        EmbeddedResource png = findSmallIconResource(pixels);
        if (!png.data) continue;
        int w = 0, h = 0, channels = 0;
        unsigned char* rgba = stbi_load_from_memory(png.data, static_cast<int>(png.size), &w, &h, &channels, 4);
        if (!rgba) continue;
        appendIcon(sizes, w, h, rgba, 4 * w);
        stbi_image_free(rgba);
    }
    Display* display = info.info.x11.display;
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(sizes.data()),
                    static_cast<int>(sizes.size()));
    XFlush(display);
}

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
    if (!iconSurface) return;
    SDL_SetWindowIcon(window, iconSurface);
    setX11IconSizes(window);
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
