// Lookup of the embedded resources by id or name.
#include "resources/resources.h"

#include <cstring>

#include "resources/embedded_table.h"

namespace {

EmbeddedResource toResource(const EmbeddedEntry& e) {
    // `end` points one past the last byte, so the difference is the exact size.
    return {e.begin, static_cast<std::size_t>(e.end - e.begin)};
}

EmbeddedResource findById(const EmbeddedEntry* table, int id) {
    // The table carries no count: an entry with a null `begin` ends it, and without one the scan
    // would run past the array.
    for (const EmbeddedEntry* e = table; e->begin; ++e)
        if (e->id == id) return toResource(*e);
    return {nullptr, 0};
}

}  // namespace

EmbeddedResource findBitmapResource(int id) { return findById(embeddedBitmaps, id); }

EmbeddedResource findIconResource(int id) { return findById(embeddedIcons, id); }

// Here the id column holds the pixel size, so 32 matches only an entry whose id is 32.
EmbeddedResource findSmallIconResource(int pixels) { return findById(embeddedSmallIcons, pixels); }

EmbeddedResource findWaveResource(const char* name) {
    // strcmp must not be given null.
    if (!name) return {nullptr, 0};
    for (const EmbeddedEntry* e = embeddedWaves; e->begin; ++e)
        if (std::strcmp(e->name, name) == 0) return toResource(*e);
    return {nullptr, 0};
}
