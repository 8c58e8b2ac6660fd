// The generated table of embedded files; only resources.cpp reads it.
#pragma once

struct EmbeddedEntry {
    const unsigned char* begin;
    const unsigned char* end;
    int id;
    const char* name;
};

extern const EmbeddedEntry embeddedBitmaps[];
extern const EmbeddedEntry embeddedWaves[];
extern const EmbeddedEntry embeddedIcons[];
extern const EmbeddedEntry embeddedSmallIcons[];
