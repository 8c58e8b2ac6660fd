// Drawing of the banner: the caption's picture panel set into a shiny grey moulded frame,
// turned by the entrance keyframe and the wobble; and the set-up of its caption textures.
#include <GL/gl.h>

#include "hud/banner.h"
#include "render/texture.h"

namespace {

const int captionBitmaps[3] = {129, 140, 141};

// The moulding's profile: d outwards from the panel's edge, z in front of its plane.
struct ProfilePoint {
    float d, z;
};
const ProfilePoint profile[11] = {
    {0, 0},         {0, 0.03f},     {0.032f, 0.042f}, {0.048f, 0.078f},
    {0.072f, 0.078f}, {0.088f, 0.042f}, {0.276f, 0.078f}, {0.292f, 0.08f},
    {0.324f, 0.08f},  {0.34f, 0.078f},  {0.4f, 0},
};
// Each strip's normal: along the side's outward direction, and along z.
const ProfilePoint stripNormals[10] = {
    {-1, 0},     {-0.3f, 0.9f}, {-0.8f, 0.4f}, {0, 1},       {0.8f, 0.4f},
    {-0.2f, 0.92f}, {-0.8f, 0.4f}, {0, 1},     {0.8f, 0.4f}, {0.5f, 0.5f},
};
constexpr float frameWidth = 0.4f;

enum Side { Top, Right, Left, Bottom };

// A point of a side at profile offset d; t = +1 or -1 picks the end of the side. Each side
// is the top side turned about z, so every strip keeps the top's counter-clockwise winding.
void sideVertex(Side side, float w, float h, float d, float t, float z) {
    switch (side) {
    case Top: glVertex3f(t * (w + d), h + d, z); break;
    case Right: glVertex3f(w + d, -t * (h + d), z); break;
    case Left: glVertex3f(-(w + d), t * (h + d), z); break;
    case Bottom: glVertex3f(-t * (w + d), -(h + d), z); break;
    }
}

void sideNormal(Side side, float out, float z) {
    switch (side) {
    case Top: glNormal3f(0, out, z); break;
    case Right: glNormal3f(out, 0, z); break;
    case Left: glNormal3f(-out, 0, z); break;
    case Bottom: glNormal3f(0, -out, z); break;
    }
}

void drawFrame(float w, float h) {
    glBegin(GL_QUADS);
    for (Side side : {Top, Right, Left, Bottom}) {
        for (int k = 1; k <= 10; ++k) {
            const ProfilePoint& p1 = profile[k - 1];
            const ProfilePoint& p2 = profile[k];
            sideNormal(side, stripNormals[k - 1].d, stripNormals[k - 1].z);
            sideVertex(side, w, h, p2.d, 1, p2.z);
            sideVertex(side, w, h, p2.d, -1, p2.z);
            sideVertex(side, w, h, p1.d, -1, p1.z);
            sideVertex(side, w, h, p1.d, 1, p1.z);
        }
    }
    // The back panel closes the banner's outline from behind.
    const float x = w + frameWidth, y = h + frameWidth;
    glNormal3f(0, 0, -1);
    glVertex3f(-x, y, -0.01f);
    glVertex3f(x, y, -0.01f);
    glVertex3f(x, -y, -0.01f);
    glVertex3f(-x, -y, -0.01f);
    glEnd();
}

// The entrance keyframe's and the wobble's turn, from the banner's place.
void place(const Banner& b, int wobble) {
    if (!b.keyframes.empty()) {
        const BannerKeyframe& f = b.keyframes.front();
        glTranslatef(f.offsetX, f.offsetY, f.offsetZ);
        glRotatef(f.pitch, 1, 0, 0);
        glRotatef(f.yaw, 0, 1, 0);
        glRotatef(f.roll, 0, 0, 1);
        glScalef(f.scale, f.scale, f.scale);
    }
    glRotatef(static_cast<float>(b.yawWobble[wobble]), 0, 1, 0);
    glRotatef(static_cast<float>(b.pitchWobble[wobble]), 1, 0, 0);
}

}  // namespace

PixelBox Banner::screenBox(bool wholeWobble) const {
    if (!visible || yawWobble.empty()) return {};
    // The outline's corners, from the back panel to the moulding's crest.
    const double x = halfWidth + frameWidth, y = halfHeight + frameWidth;
    const double low[3] = {-x, -y, -0.01}, high[3] = {x, y, 0.08};
    const int first = wholeWobble ? 0 : wobbleIndex;
    const int last = wholeWobble ? static_cast<int>(yawWobble.size()) - 1 : wobbleIndex;
    PixelBox box;
    for (int i = first; i <= last; ++i) {
        glPushMatrix();
        place(*this, i);
        box = box.united(projectedBox(low, high));
        glPopMatrix();
    }
    return box;
}

void Banner::initGraphics() { setUpTextureSet(captionTextures, 4, captionBitmaps, 3); }

void Banner::draw() const {
    if (!visible) return;
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glPushMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);

    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    const float specular[4] = {2.0f, 2.0f, 2.0f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 12.0f);

    float alpha = 1;
    if (!keyframes.empty()) {
        alpha = keyframes.front().alpha;
        // Without blending the fade would not show at all.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    place(*this, wobbleIndex);

    const float w = static_cast<float>(halfWidth), h = static_cast<float>(halfHeight);
    // The caption's lettering is in the upper half of its picture; only that half shows.
    glColor4f(0, 0, 0, alpha);
    bindTexture(captionTextures[mode]);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1); glVertex3f(w, h, 0);
    glTexCoord2f(0, 1); glVertex3f(-w, h, 0);
    glTexCoord2f(0, 0.5f); glVertex3f(-w, -h, 0);
    glTexCoord2f(1, 0.5f); glVertex3f(w, -h, 0);
    glEnd();

    glBindTexture(GL_TEXTURE_2D, 0);
    glColor4f(0.5f, 0.5f, 0.5f, alpha);
    drawFrame(w, h);

    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_SMOOTH);
    glPopMatrix();
    glColor4fv(colour);
}
