// The copy of part of a frame, taken into a texture and drawn back one texel per pixel, or
// copied back whole where the renderer has framebuffer objects.
#include "app/frame_copy.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

int majorVersion() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && version[0] >= '1' && version[0] <= '9' ? version[0] - '0' : 1;
}

// OpenGL 2 and later take textures of any size: the copy then needs no more than its box.
bool texturesOfAnySize() { return majorVersion() >= 2; }

// OpenGL 3 and later copy between framebuffers: where source and target hold their pixels
// alike, a software renderer does it as a plain copy of memory, with no pass over the pixels.
bool framebufferCopies() { return majorVersion() >= 3; }

GLuint boundFramebuffer(GLenum which) {
    GLint name = 0;
    glGetIntegerv(which, &name);
    return static_cast<GLuint>(name);
}

}  // namespace

void FrameCopy::take(const PixelBox& box, Depth depth) {
    held_ = Held::Nothing;
    if (box.empty()) return;
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // The copy goes back to the framebuffer it came from; it is kept in that framebuffer's
    // own pixel order and row order, so that going back needs no conversion at all. A
    // window's rows run the other way from an OpenGL texture's.
    const GLuint target = boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING);
    const bool copies = framebufferCopies();
    GLint pixelOrder = GL_RGBA;
    if (copies) glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &pixelOrder);
    if (pixelOrder != GL_BGRA) pixelOrder = GL_RGBA;
    // A texture of an earlier context, or of another size or order, is made afresh: the
    // copies behind the banner and behind the column take turns in it.
    const bool fresh = texture_ == 0 || !glIsTexture(texture_);
    if (fresh) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const bool anySize = texturesOfAnySize();
    const int tw = anySize ? w : powerOfTwoAtLeast(w), th = anySize ? h : powerOfTwoAtLeast(h);
    if (fresh || tw != textureWidth_ || th != textureHeight_ ||
        static_cast<unsigned>(pixelOrder) != textureOrder_) {
        textureWidth_ = tw;
        textureHeight_ = th;
        textureOrder_ = static_cast<unsigned>(pixelOrder);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        // Left unsized, the format the pixels come in picks how the texture holds them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, textureWidth_, textureHeight_, 0,
                     static_cast<GLenum>(pixelOrder), GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    by_ = CopyBy::Texture;
    bool depthKept = false;
    if (copies) {
        if (framebuffer_ == 0 || !glIsFramebuffer(framebuffer_))
            glGenFramebuffers(1, &framebuffer_);
        const GLuint reading = boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_,
                               0);
        // A depth buffer of another size would cut every copy down to the smaller of the two.
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT,
                                  GL_RENDERBUFFER, 0);
        if (depth == Depth::With) depthKept = attachDepth(target, w, h);
        const bool complete =
            glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, reading);
        copyTarget_ = target;
        if (complete) by_ = target == 0 ? CopyBy::WindowFramebuffer : CopyBy::Framebuffer;
    }
    area_ = box;
    held_ = depthKept ? Held::ColourAndDepth : Held::Colour;
    copyIn(box);
}

// A depth buffer for the copy like the one of target, which a copy between them needs; bound
// to the copy's framebuffer, which is being drawn to.
bool FrameCopy::attachDepth(unsigned target, int w, int h) {
    GLint depthBits = 0, stencilBits = 0;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    if (target == 0) {
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    } else {
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    GLenum format = 0;
    if (depthBits == 16 && stencilBits == 0) format = GL_DEPTH_COMPONENT16;
    if (depthBits == 24 && stencilBits == 0) format = GL_DEPTH_COMPONENT24;
    if (depthBits == 24 && stencilBits == 8) format = GL_DEPTH24_STENCIL8;
    if (depthBits == 32 && stencilBits == 0) format = GL_DEPTH_COMPONENT32;
    glGetError();
    if (format == 0) return false;
    if (depthBuffer_ == 0 || !glIsRenderbuffer(depthBuffer_)) glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    depthStencil_ = stencilBits > 0;
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER,
                              depthStencil_ ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depthBuffer_);
    return glGetError() == GL_NO_ERROR;
}

unsigned FrameCopy::copiedBuffers() const {
    if (held_ != Held::ColourAndDepth) return GL_COLOR_BUFFER_BIT;
    return GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (depthStencil_ ? GL_STENCIL_BUFFER_BIT : 0);
}

// Kept upside down for a window: its top row first, as the window holds it.
int FrameCopy::copyRow(int y) const {
    return by_ == CopyBy::WindowFramebuffer ? area_.y1 - y : y - area_.y0;
}

bool FrameCopy::copiesByFramebuffer() const {
    return by_ != CopyBy::Texture && copyTarget_ == boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING);
}

// Copies one part of the framebuffer being drawn into the copy, which holds area_.
void FrameCopy::copyIn(const PixelBox& part) {
    if (held_ == Held::Nothing || part.empty()) return;
    const int x = part.x0 - area_.x0, w = part.x1 - part.x0, h = part.y1 - part.y0;
    if (copiesByFramebuffer()) {
        glPushAttrib(GL_SCISSOR_BIT);
        glDisable(GL_SCISSOR_TEST);
        const GLuint target = boundFramebuffer(GL_DRAW_FRAMEBUFFER_BINDING);
        const GLuint reading = boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        const int y0 = copyRow(part.y0), y1 = copyRow(part.y1);
        glBlitFramebuffer(part.x0, part.y0, part.x1, part.y1, x, y0, x + w, y1, copiedBuffers(),
                          GL_NEAREST);
        // Depth buffers that differ after all take the copy back to colour alone.
        if (held_ == Held::ColourAndDepth && glGetError() != GL_NO_ERROR) {
            held_ = Held::Colour;
            glBlitFramebuffer(part.x0, part.y0, part.x1, part.y1, x, y0, x + w, y1,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, reading);
        glPopAttrib();
    } else {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, part.y0 - area_.y0, part.x0, part.y0, w, h);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    if (glGetError() != GL_NO_ERROR) held_ = Held::Nothing;
}

// Copies the copy's part back into the same box of the framebuffer being drawn.
bool FrameCopy::copyOut(const PixelBox& part) const {
    if (!copiesByFramebuffer()) return false;
    glPushAttrib(GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    const GLuint reading = boundFramebuffer(GL_READ_FRAMEBUFFER_BINDING);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    const int x = part.x0 - area_.x0, w = part.x1 - part.x0;
    const int y0 = copyRow(part.y0), y1 = copyRow(part.y1);
    glBlitFramebuffer(x, y0, x + w, y1, part.x0, part.y0, part.x1, part.y1, copiedBuffers(),
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reading);
    glPopAttrib();
    return true;
}

void FrameCopy::takeAgain(const PixelBox& part) { copyIn(part.intersected(area_)); }

void FrameCopy::putBack(const PixelBox& box) const { drawQuad(box, QuadDepth::Far); }

void FrameCopy::putBackBehind(const PixelBox& box) const { drawQuad(box, QuadDepth::Behind); }

bool FrameCopy::putBackWithDepth(const PixelBox& box) const {
    if (!holds(box) || box.empty()) return false;
    if (held_ == Held::ColourAndDepth && copyOut(box)) return true;
    glPushAttrib(GL_SCISSOR_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glPopAttrib();
    if (!copyOut(box)) drawQuad(box, QuadDepth::None);
    return false;
}

void FrameCopy::drawQuad(const PixelBox& box, QuadDepth depth) const {
    if (!holds(box) || box.empty()) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_SCISSOR_BIT | GL_CURRENT_BIT |
                 GL_DEPTH_BUFFER_BIT);
    // The far plane exactly, written everywhere in the box: what a clear would leave, in the
    // same pass (a scissored clear costs a pass of its own on a software renderer). Behind,
    // the caller's depth test keeps whatever is nearer.
    if (depth == QuadDepth::None) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        if (depth == QuadDepth::Far) glDepthFunc(GL_ALWAYS);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit a pixel from the viewport's corner: each pixel's centre samples its texel's.
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float s = static_cast<float>(area_.x1 - area_.x0) / textureWidth_;
    // A window's copy holds its top row first.
    const float tt = static_cast<float>(area_.y1 - area_.y0) / textureHeight_;
    const bool flipped = by_ == CopyBy::WindowFramebuffer;
    const float tb = flipped ? tt : 0.0f, t = flipped ? 0.0f : tt;
    const float x0 = static_cast<float>(area_.x0), y0 = static_cast<float>(area_.y0);
    const float x1 = static_cast<float>(area_.x1), y1 = static_cast<float>(area_.y1);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, tb); glVertex3f(x0, y0, -1);
    glTexCoord2f(s, tb); glVertex3f(x1, y0, -1);
    glTexCoord2f(s, t); glVertex3f(x1, y1, -1);
    glTexCoord2f(0, t); glVertex3f(x0, y1, -1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
