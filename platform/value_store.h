// A small per-user value store. A key "Software\Vendor\Product" is the folder
// $XDG_DATA_HOME/Vendor/Product (~/.local/share/... when the variable is unset or not
// absolute) and each value is a file in it, unless useFolder chose one folder for them all.
// The same safe reads and whole-file replacements serve other files of the player's. Plain
// POSIX I/O: no SDL here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace store {

// The folder of a key, or "" when no home can be found or the key is malformed.
std::string keyFolder(const std::string& key);

// Every key's values go in this folder from now on (a relative one is taken from the
// current folder): the --data-dir of a portable or test run.
void useFolder(const std::string& folder);

// $XDG_CONFIG_HOME (~/.config when unset or not absolute), or "" when no home can be found.
std::string configHome();

// Creates the key's folders; false when they cannot be made, with errno saying why
// (ENOTDIR when a file stands where a folder should be).
bool openKey(const std::string& key);

// Creates an absolute folder and its missing ancestors, mode 0700; false when it cannot.
bool makeFolders(const std::string& folder);

// Reads at most maxBytes of a regular file; false when it is missing or unreadable.
bool readFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& data);

// Replaces folder/name whole, as writeValue does; false with errno saying why.
bool replaceFile(const std::string& folder, const std::string& name, const void* data,
                 std::size_t size);

// Reads at most maxBytes of the value; false when it is missing or unreadable.
bool readValue(const std::string& key, const std::string& value, std::size_t maxBytes,
               std::vector<unsigned char>& data);

// Replaces the value whole: a temporary file in the same folder, flushed, renamed over the
// old one. A crash or a concurrent save leaves the old value or the new one, never a mix.
// Temporary files of this value left by writers that were killed are removed first. False
// with errno saying why when the value could not be written.
bool writeValue(const std::string& key, const std::string& value, const void* data,
                std::size_t size);

// Takes the advisory lock of the value (flock on "<value>.lock" beside it) and returns its
// descriptor for unlockValue, so that two games' read-change-write of one value run one
// after the other. It never blocks: while another process holds the lock, pause(ms) runs
// between tries, up to waitMs in all, and may answer false to stop trying at once. -1 with
// errno EWOULDBLOCK when the lock stayed held; -1 otherwise when there is no lock to take (a
// folder that cannot be written, where the write fails anyway).
int lockValue(const std::string& key, const std::string& value, int waitMs,
              const std::function<bool(int ms)>& pause);
void unlockValue(int lock);

}  // namespace store
