// What the fuzz targets share: a property check that stops the run with its name, and a
// private store folder (on tmpfs where there is one, since every input is saved to it).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

inline bool letterOrSpace(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

inline std::string& storeFolder() {
    static std::string folder;
    return folder;
}

inline void removeStoreFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(storeFolder(), ignored);
}

// Points XDG_DATA_HOME at a fresh folder on tmpfs where there is one (fsync is cheap there),
// removed when the run ends; after a crash it stays beside the crash's input.
inline void useOwnStore() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp != nullptr && *tmp ? tmp : "/tmp";
    std::string pattern = base + "/spindrel-fuzz-XXXXXX";
    require(mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    storeFolder() = pattern;
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    std::atexit(removeStoreFolder);
}

}  // namespace fuzz
