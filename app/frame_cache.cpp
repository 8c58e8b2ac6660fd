// The partial redraw: deciding which frames may be drawn in part, the box frame's depth and
// scissor, and the copy of the backdrop, taken into a texture and drawn back one texel per
// pixel.
#include "app/frame_cache.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

// OpenGL 2 and later take textures of any size: the copy then needs no more than its box.
bool texturesOfAnySize() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && version[0] >= '2' && version[0] <= '9';
}

}  // namespace

bool FrameCache::mayDrawInPart(const SceneInputs& now, bool bufferKept,
                               const PixelBox& bannerNow, PixelBox* box) const {
    if (!bufferKept || roomCopy_ || !now.backdropSettled() || now != copiedFrom_) return false;
    const PixelBox swept = bannerNow.united(bannerDrawn_);
    if (!holds(swept)) return false;
    *box = swept;
    return true;
}

void FrameCache::beginBox(const PixelBox& box, bool opaqueBanner) {
    box_ = box;
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    // Box frames take turns with the two halves of the depth range, the near half tested for
    // less and the far half, reversed, for greater: what the last one left lies behind all
    // of this one, so the box needs no depth clear. The far plane is 0.5 in either half.
    boxFarHalf_ = !boxFarHalf_;
    glDepthRange(boxFarHalf_ ? 1.0 : 0.0, 0.5);
    glDepthFunc(boxFarHalf_ ? GL_GREATER : GL_LESS);
    // An opaque banner hides most of the box: the copy goes back after it, only where
    // nothing was drawn. A fading one needs the room behind it first, and so does the depth
    // a whole frame left. The copy has no depth: it goes back at the far plane.
    copyBehind_ = boxDepthKnown_ && opaqueBanner;
    if (!copyBehind_) restore(box);
}

void FrameCache::endBox(const PixelBox& bannerNow) {
    if (copyBehind_) restoreBehind(box_);
    boxDepthKnown_ = true;
    glPopAttrib();
    bannerDrawn_ = bannerNow;
}

void FrameCache::beginWhole(const PixelBox& bannerNow) {
    forget();
    bannerDrawn_ = bannerNow;
    boxDepthKnown_ = false;
}

void FrameCache::drawn(const SceneInputs& in, const PixelBox& columnNow) {
    drawnFrom_ = in;
    drawnKnown_ = true;
    columnDrawn_ = columnNow;
}

bool FrameCache::unchanged(const SceneInputs& now) const {
    return drawnKnown_ && now.screenStill() && now == drawnFrom_;
}

bool FrameCache::mayDrawColumnInPart(const SceneInputs& now, bool bufferKept,
                                     const PixelBox& columnNow, PixelBox* box) const {
    if (!bufferKept || !drawnKnown_ || !now.onlyColumnMoves()) return false;
    // The spikes hang inside the column's box; the wheels, rolling now or in the last frame,
    // are drawn again in a box of their own, so the score and level they show may differ.
    SceneInputs last = drawnFrom_;
    last.spikes = now.spikes;
    if (!now.digitsSettled || !last.digitsSettled) {
        last.score = now.score;
        last.level = now.level;
        last.digitsSettled = now.digitsSettled;
    }
    if (now != last) return false;
    *box = columnNow.united(columnDrawn_);
    return true;
}

void FrameCache::keep(const PixelBox& area, const SceneInputs& drawnFrom) {
    capture(area);
    copiedFrom_ = drawnFrom;
    roomCopy_ = false;
}

void FrameCache::keepRoom(const PixelBox& area, const SceneInputs& drawnFrom) {
    capture(area);
    copiedFrom_ = drawnFrom;
    roomCopy_ = true;
}

bool FrameCache::roomKeptFor(const SceneInputs& now) const {
    if (!roomCopy_ || !valid_ || !now.onlyColumnMoves()) return false;
    // The spikes are drawn over the copy, and the score panel's cubes again inside the box.
    SceneInputs then = copiedFrom_;
    then.spikes = now.spikes;
    then.score = now.score;
    then.level = now.level;
    then.digitsSettled = now.digitsSettled;
    return now == then;
}

bool FrameCache::roomHolds(const SceneInputs& now, const PixelBox& box) const {
    return holds(box) && roomKeptFor(now);
}

void FrameCache::refreshRoom(const SceneInputs& now, const PixelBox& box) {
    if (!roomKeptFor(now)) return;
    PixelBox part;
    part.x0 = std::max(box.x0, area_.x0);
    part.y0 = std::max(box.y0, area_.y0);
    part.x1 = std::min(box.x1, area_.x1);
    part.y1 = std::min(box.y1, area_.y1);
    if (part.empty()) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, part.x0 - area_.x0, part.y0 - area_.y0, part.x0,
                        part.y0, part.x1 - part.x0, part.y1 - part.y0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (glGetError() != GL_NO_ERROR) valid_ = false;
}

void FrameCache::capture(const PixelBox& box) {
    valid_ = false;
    if (box.empty()) return;
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // A texture of an earlier context, or of another size, is made afresh: the copies
    // behind the banner and behind the column take turns in it.
    const bool fresh = texture_ == 0 || !glIsTexture(texture_);
    if (fresh) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const bool anySize = texturesOfAnySize();
    const int tw = anySize ? w : powerOfTwoAtLeast(w), th = anySize ? h : powerOfTwoAtLeast(h);
    if (fresh || tw != textureWidth_ || th != textureHeight_) {
        textureWidth_ = tw;
        textureHeight_ = th;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, textureWidth_, textureHeight_, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, box.x0, box.y0, w, h);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    area_ = box;
    valid_ = glGetError() == GL_NO_ERROR;
}

void FrameCache::restore(const PixelBox& box) const { drawCopy(box, true); }

void FrameCache::restoreBehind(const PixelBox& box) const { drawCopy(box, false); }

void FrameCache::drawCopy(const PixelBox& box, bool everywhere) const {
    if (!holds(box) || box.empty()) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_SCISSOR_BIT | GL_CURRENT_BIT |
                 GL_DEPTH_BUFFER_BIT);
    // The far plane exactly, written everywhere in the box: what a clear would leave, in the
    // same pass (a scissored clear costs a pass of its own on a software renderer). Behind,
    // the caller's depth test keeps whatever is nearer.
    glEnable(GL_DEPTH_TEST);
    if (everywhere) glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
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
    const float t = static_cast<float>(area_.y1 - area_.y0) / textureHeight_;
    const float x0 = static_cast<float>(area_.x0), y0 = static_cast<float>(area_.y0);
    const float x1 = static_cast<float>(area_.x1), y1 = static_cast<float>(area_.y1);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex3f(x0, y0, -1);
    glTexCoord2f(s, 0); glVertex3f(x1, y0, -1);
    glTexCoord2f(s, t); glVertex3f(x1, y1, -1);
    glTexCoord2f(0, t); glVertex3f(x0, y1, -1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
