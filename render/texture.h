// How a bitmap resource becomes an OpenGL texture: linear filters, repeat wrap, RGB8 from
// the stored BGR rows, bottom row first. A missing bitmap gives a magenta checker.
#pragma once

#include <cstddef>

// The first (bottom) pixel row of bitmap `id` inside the embedded data, with its size;
// null, leaving width and height unwritten, when there is no such bitmap.
const unsigned char* loadBitmapPixels(int id, int& width, int& height);

// The same check on any .bmp file in memory: its first pixel row, or null when the file is
// not a whole 24-bit uncompressed bottom-up bitmap.
const unsigned char* bitmapPixelsIn(const unsigned char* file, std::size_t size, int& width,
                                    int& height);

// Fills the existing texture name from bitmap `id`; leaves texture 0 bound.
void loadTexture(int id, unsigned name);

// The game's choice at start-up: from now on a set's pictures go up when first bound with
// bindTexture, not at set-up, so start-up time and memory go only to what is shown.
void deferTextureUploads(bool on);

// Binds `name` to GL_TEXTURE_2D, uploading its picture first if that was deferred.
void bindTexture(unsigned name);

// The set-up routine every texture set shares: generates `count` names into `names`,
// enables texturing, depth test and back-face culling with counter-clockwise front faces
// and the replace environment, fills names[i] from bitmapIds[i] for i < idCount (or, while
// uploads are deferred, sets their filters and wrap and leaves the picture to bindTexture),
// and binds texture 0.
void setUpTextureSet(unsigned* names, int count, const int* bitmapIds, int idCount);
