// The art, sounds and icon embedded into the executable at build time; nothing is read from
// disk at run time. Bitmaps are found by number, waves by their resource name.
#pragma once

#include <cstddef>

struct EmbeddedResource {
    const unsigned char* data;
    std::size_t size;
};

// The whole .bmp file (14-byte file header, 40-byte info header, pixels); null data if absent.
EmbeddedResource findBitmapResource(int id);

// The whole .wav file of "IDR_CLICK" and its kin; null data if absent.
EmbeddedResource findWaveResource(const char* name);

// The icon as a 24-bit .bmp file (the same layout as the bitmaps).
EmbeddedResource findIconResource(int id);

// The icon as drawn for 16 or 32 pixels: the desktop's PNG of that size, with transparency.
EmbeddedResource findSmallIconResource(int pixels);
