// A small per-user value store. A key "Software\Vendor\Product" is the folder
// $XDG_DATA_HOME/Vendor/Product (~/.local/share/... when the variable is unset or not
// absolute) and each value is a file in it. Plain POSIX I/O: no SDL here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace store {

// The folder of a key, or "" when no home can be found or the key is malformed.
std::string keyFolder(const std::string& key);

// Creates the key's folders; false when they cannot be made.
bool openKey(const std::string& key);

// Reads at most maxBytes of the value; false when it is missing or unreadable.
bool readValue(const std::string& key, const std::string& value, std::size_t maxBytes,
               std::vector<unsigned char>& data);

// Replaces the value whole: a temporary file in the same folder, flushed, renamed over the
// old one. A crash or a concurrent save leaves the old value or the new one, never a mix.
bool writeValue(const std::string& key, const std::string& value, const void* data,
                std::size_t size);

}  // namespace store
