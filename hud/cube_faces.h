// The faces that letter and digit cubes share, each one GL_QUADS batch centred on the
// origin with half-edge s, wound counter-clockwise from outside. The caller binds the
// picture first; only hud/ draws with these.
#pragma once

#include "render/pixel_box.h"

void drawCubeFront(float s);   // z = +s, the picture upright
void drawCubeTop(float s);     // y = +s
// Left and right sides in one batch without texture coordinates: they keep the last one
// given, so each shows a flat colour from a corner of the bottom face's picture.
void drawCubeSides(float s);

// The window pixels such a cube may cover, here or turned about its x axis by any angle.
PixelBox cubeScreenBox(double s, bool rolling);
