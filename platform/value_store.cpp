// The per-user value store on plain POSIX files: a key is a folder under the user's data
// home, a value is one file in it. A write goes through a temporary file that is synced and
// renamed over the old one, so a reader sees the old value or the new one, never a mix.
#include "platform/value_store.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// An XDG base folder: the variable when it holds an absolute path, else that place in home.
std::string baseFolder(const char* variable, const char* inHome) {
    const char* xdg = std::getenv(variable);
    if (isAbsolute(xdg)) return xdg;
    const char* home = std::getenv("HOME");
    if (!isAbsolute(home)) {
        const passwd* pw = getpwuid(getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (!isAbsolute(home)) return "";
    return std::string(home) + inHome;
}

std::string& chosenFolder() {
    static std::string folder;
    return folder;
}

// One folder or file name that stays inside its parent.
bool safeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string valuePath(const std::string& key, const std::string& value) {
    if (!safeName(value)) return "";
    std::string folder = keyFolder(key);
    return folder.empty() ? "" : folder + "/" + value;
}

bool makeFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; some file systems cannot sync a folder, which is no
// reason to call the write failed.
void syncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::string tempPrefix(const std::string& value) { return "." + value + ".tmp-"; }

// A save killed between creating its temporary file and the rename leaves the file behind;
// the pid in its name tells whether that writer can still finish.
void removeStaleTemps(const std::string& folder, const std::string& value) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    const std::string prefix = tempPrefix(value);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos ||
            rest.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        // Our own pid: this process writes one value at a time, so the file is a dead run's.
        const bool gone = pid == getpid() || (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 &&
                                              errno == ESRCH);
        if (gone) unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

// A temporary name no other process or earlier save of ours can hold: the pid and a
// counter, with a retry should a stale file from a killed run have the same name.
int createTemp(const std::string& folder, const std::string& value, std::string& path) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + tempPrefix(value) + std::to_string(getpid()) + "-" +
               std::to_string(counter++);
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string keyFolder(const std::string& key) {
    // "Software\Vendor\Product": the first part names the hive's branch, the rest the path.
    const std::string prefix = "Software\\";
    if (key.compare(0, prefix.size(), prefix) != 0) return "";
    std::string home =
        chosenFolder().empty() ? baseFolder("XDG_DATA_HOME", "/.local/share") : chosenFolder();
    if (home.empty()) return "";
    std::string folder = home;
    std::size_t start = prefix.size();
    while (true) {
        std::size_t end = key.find('\\', start);
        std::string part = key.substr(start, end == std::string::npos ? end : end - start);
        if (!safeName(part)) return "";
        folder += "/" + part;
        if (end == std::string::npos) return chosenFolder().empty() ? folder : chosenFolder();
        start = end + 1;
    }
}

void useFolder(const std::string& folder) {
    std::string absolute = folder;
    if (!absolute.empty() && absolute[0] != '/') {
        char* here = getcwd(nullptr, 0);
        if (here != nullptr) absolute = std::string(here) + "/" + absolute;
        std::free(here);
    }
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    chosenFolder() = absolute;
}

std::string configHome() { return baseFolder("XDG_CONFIG_HOME", "/.config"); }

bool openKey(const std::string& key) { return makeFolders(keyFolder(key)); }

bool makeFolders(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') {
        errno = ENOENT;
        return false;
    }
    // Every ancestor from the root down, as mkdir -p does.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        if (!makeFolder(folder.substr(0, slash))) return false;
    }
    return makeFolder(folder);
}

bool readValue(const std::string& key, const std::string& value, std::size_t maxBytes,
               std::vector<unsigned char>& data) {
    data.clear();
    std::string path = valuePath(key, value);
    return !path.empty() && readFile(path, maxBytes, data);
}

bool readFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& data) {
    data.clear();
    // Non-blocking so that a FIFO put in the file's place cannot hang the game.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    data.resize(maxBytes);
    std::size_t got = 0;
    while (ok && got < maxBytes) {
        ssize_t n = read(fd, data.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    data.resize(ok ? got : 0);
    return ok;
}

bool writeValue(const std::string& key, const std::string& value, const void* data,
                std::size_t size) {
    std::string path = valuePath(key, value);
    if (path.empty()) {
        errno = EINVAL;
        return false;
    }
    return replaceFile(keyFolder(key), value, data, size);
}

bool replaceFile(const std::string& folder, const std::string& value, const void* data,
                 std::size_t size) {
    if (folder.empty() || !safeName(value)) {
        errno = EINVAL;
        return false;
    }
    const std::string path = folder + "/" + value;
    removeStaleTemps(folder, value);
    std::string temp;
    int fd = createTemp(folder, value, temp);
    if (fd < 0) return false;
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        // A write that stopped short without an error is a full disk.
        errno = error != 0 ? error : ENOSPC;
        return false;
    }
    syncFolder(folder);
    return true;
}

int lockValue(const std::string& key, const std::string& value, int waitMs,
              const std::function<bool(int ms)>& pause) {
    std::string path = valuePath(key, value);
    if (path.empty()) return -1;
    path += ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    // A holder may never let go (a game stopped in a debugger, a stale network lock): the
    // caller's pauses keep the game going between tries.
    constexpr int stepMs = 50;
    for (int waited = 0;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        if (held && waited < waitMs) {
            const int step = std::min(stepMs, waitMs - waited);
            waited += step;
            if (pause && pause(step)) continue;
        }
        const int error = errno;
        close(fd);
        errno = held ? EWOULDBLOCK : error;
        return -1;
    }
}

void unlockValue(int lock) {
    // Closing the one descriptor that holds the lock releases it.
    if (lock >= 0) close(lock);
}

}  // namespace store
