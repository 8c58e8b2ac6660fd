// The copy of part of a frame that box frames put back: taken from the colour buffer being
// drawn (the current context owns it), with the depth too where asked and the renderer
// allows, and drawn back pixel for pixel. Where OpenGL has framebuffer objects the copy is
// one, kept in the framebuffer's own pixel and row order, so putting it back is a copy the
// software renderer does as a plain copy of memory; otherwise it is a texture drawn back one
// texel per pixel.
#pragma once

#include "render/pixel_box.h"

class FrameCopy {
public:
    // What the copy holds.
    enum class Held { Nothing, Colour, ColourAndDepth };
    enum class Depth { Without, With };

    // Copies area of the framebuffer being drawn, its depth too with Depth::With when the
    // copy can have a depth buffer like the framebuffer's.
    void take(const PixelBox& area, Depth depth = Depth::Without);
    // Takes one part of the area afresh.
    void takeAgain(const PixelBox& part);
    // The copy back inside box, at the far plane, as a clear would leave the depth.
    void putBack(const PixelBox& box) const;
    // The same, only where the depth buffer holds something behind the far plane under the
    // current depth test: the part of the box this frame has not drawn over.
    void putBackBehind(const PixelBox& box) const;
    // The copy back inside box with its depth, true, where it holds the depth; otherwise the
    // colour comes back and the whole depth buffer is cleared to the far plane (an
    // unscissored clear costs less than a depth quad over the box), false, for the caller to
    // draw the depth it needs.
    bool putBackWithDepth(const PixelBox& box) const;
    // What the copy shows of the depth has gone stale: only its colour serves from now.
    void dropDepth() {
        if (held_ == Held::ColourAndDepth) held_ = Held::Colour;
    }
    void drop() { held_ = Held::Nothing; }

    Held held() const { return held_; }
    bool holds(const PixelBox& box) const { return held_ != Held::Nothing && area_.contains(box); }

private:
    // How the copy was taken, and so how it goes back.
    enum class CopyBy {
        Texture,             // copied into the texture, drawn back as a textured quad
        Framebuffer,         // a framebuffer object's, rows as the texture's
        WindowFramebuffer,   // a window's, kept with its top row first as the window holds it
    };
    enum class QuadDepth { Far, Behind, None };
    void drawQuad(const PixelBox& box, QuadDepth depth) const;
    bool copiesByFramebuffer() const;
    int copyRow(int y) const;   // the copy's row edge for window row edge y
    bool attachDepth(unsigned target, int w, int h);
    unsigned copiedBuffers() const;
    void copyIn(const PixelBox& part);
    bool copyOut(const PixelBox& part) const;

    Held held_ = Held::Nothing;
    PixelBox area_;
    CopyBy by_ = CopyBy::Texture;
    unsigned copyTarget_ = 0;   // the framebuffer it was taken of
    unsigned texture_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    unsigned textureOrder_ = 0;   // the pixel format it was made for
    unsigned framebuffer_ = 0;
    unsigned depthBuffer_ = 0;
    bool depthStencil_ = false;   // the depth buffer has a stencil part, copied with it
};
