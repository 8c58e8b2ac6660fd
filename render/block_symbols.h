// Symbols for colour-blind players: with the switch on, each block colour carries its own
// symbol on the front face (circle, triangle, square, diamond, star, cross), white with a
// dark rim, lit as the face is; the cursor's brackets get a dark outline of their own.
#pragma once

// Lays colour 0..5's symbol over the front face of a block drawn at the current matrix;
// the face's own shape and normals carry it, so it bends and shades with the face. Needs
// a current GL context; leaves the matrix, the colour and the GL state as they were.
void drawBlockSymbol(int colour);

// The cover (symbol) and rim-with-cover masks of a colour's symbol, 0..255 each, row by row
// from the bottom, with their side; null when the picture is missing.
const unsigned char* blockSymbolMask(int colour, int& side);
