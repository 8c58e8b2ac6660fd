// Offscreen GL for the gl tests: a surfaceless EGL display, a desktop-GL compatibility
// context, and a framebuffer object standing in for the window.
#include "tests/support/gl_context.h"

// Has to come before glext.h is included, which declares the framebuffer functions called below
// only when this is set.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

// Each early return leaves display_ and context_ holding just what was obtained so far, which is
// what the destructor goes by.
OffscreenGl::OffscreenGl(int width, int height, int framebuffers)
    : width_(width), height_(height) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay dpy = EGL_NO_DISPLAY;
    // The lookup can give null where the extension is missing; the default display is then tried
    // instead.
    if (getPlatformDisplay)
        dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) return;
    display_ = dpy;
    // EGL creates OpenGL ES contexts unless told otherwise, so this must precede eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) return;
    const EGLint attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                            EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(dpy, attrs, &config, 1, &count);
    EGLContext ctx = eglCreateContext(dpy, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                      EGL_NO_CONTEXT, nullptr);
    if (ctx == EGL_NO_CONTEXT) return;
    context_ = ctx;
    // Made current without a surface, the context has no window framebuffer to draw in, hence the
    // framebuffer objects below.
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) return;

    // Held to one or two: 0 becomes 1 and 5 becomes 2.
    framebuffers_ = framebuffers < 1 ? 1 : framebuffers > 2 ? 2 : framebuffers;
    glGenFramebuffers(framebuffers_, fbo_);
    glGenRenderbuffers(framebuffers_, colour_);
    glGenRenderbuffers(framebuffers_, depth_);
    ok_ = true;
    // Counts down so that framebuffer 0 is bound last and is the one drawn to at first. One
    // incomplete framebuffer leaves ok_ false for good.
    for (int i = framebuffers_ - 1; i >= 0; --i) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_[i]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colour_[i]);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_[i]);
        // As deep as the game asks of its window.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_[i]);
        ok_ = ok_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // With no surface there is no window size for the viewport to start from.
    glViewport(0, 0, width, height);
}

// An index out of range leaves the current binding alone.
void OffscreenGl::bind(int i) {
    if (i >= 0 && i < framebuffers_) glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
}

// The GL objects go while the context still exists. It is released before being destroyed, since
// EGL defers destroying a current context.
OffscreenGl::~OffscreenGl() {
    if (context_) {
        glDeleteFramebuffers(framebuffers_, fbo_);
        glDeleteRenderbuffers(framebuffers_, colour_);
        glDeleteRenderbuffers(framebuffers_, depth_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    if (display_) eglTerminate(display_);
}

std::vector<unsigned char> OffscreenGl::readPixels() const {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width_) * height_ * 3);
    // The default alignment of 4 would pad rows: 5 pixels take 15 bytes but would occupy 16,
    // overrunning a buffer sized without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the framebuffer bound at the moment, bottom row first.
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
