// The per-user value store: where a key's folder is, reading and replacing a value, and the
// faults a player's disk can throw at it.
#include "platform/value_store.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "tests/support/data_home.h"

namespace {

namespace fs = std::filesystem;

// Parts are split by backslashes. The leading "Software" names no folder of its own, and the parts
// after it nest under the data home, here as Quillon/Spindrel.
const std::string key = "Software\\Quillon\\Spindrel";

// Hidden names and subfolders are listed too, so a leftover temporary file shows. A set makes the
// comparison independent of the order the folder is read in.
std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Replaces what the file held. The folder has to exist already, as the stream makes none and a
// failed open is not reported here.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sets or unsets an environment variable for one scope.
class EnvValue {
public:
    EnvValue(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, since setenv may invalidate the pointer
        // getenv gave. had_ tells a variable that was set but empty from one that was not set.
        if (const char* old = std::getenv(name)) saved_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvValue() {
        if (had_) setenv(name_, saved_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // The pointer is kept, not the characters, so the name must outlive the object; string
    // literals do.
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

// gtest constructs the fixture anew for each test, so no test sees the values another one wrote.
class ValueStore : public ::testing::Test {
protected:
    TempDataHome home;
};

TEST_F(ValueStore, KeyFolderFollowsTheDataHome) {
    // The expected folder when HOME is unset too: the account's own home from the password
    // database, whichever user runs the tests.
    std::string passwdHome = getpwuid(getuid())->pw_dir;
    struct Case {
        const char* xdg;
        const char* home;
        std::string folder;
    } cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/Quillon/Spindrel"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/Quillon/Spindrel"},
        {"", "/home/ann", "/home/ann/.local/share/Quillon/Spindrel"},
        {nullptr, "/home/ann", "/home/ann/.local/share/Quillon/Spindrel"},
        {nullptr, nullptr, passwdHome + "/.local/share/Quillon/Spindrel"},
    };
    for (const Case& c : cases) {
        // Both guards end with the iteration, so each case starts from the surrounding environment
        // and not from the case before it.
        EnvValue xdg("XDG_DATA_HOME", c.xdg);
        EnvValue homeVar("HOME", c.home);
        EXPECT_EQ(store::keyFolder(key), c.folder)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST_F(ValueStore, ConfigHomeFollowsTheXdgBaseDirectories) {
    EnvValue homeVar("HOME", "/home/ann");
    {
        EnvValue xdg("XDG_CONFIG_HOME", "/srv/config");
        EXPECT_EQ(store::configHome(), "/srv/config");
    }
    // A relative path counts as not set, so the answer falls back to .config under HOME.
    EnvValue relative("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(store::configHome(), "/home/ann/.config");
}

TEST_F(ValueStore, AChosenFolderHoldsEveryValue) {
    const std::string here = fs::current_path().string();
    // The relative folder is chosen while the temporary root is the current folder, and looked up
    // after moving back. The path must therefore be made absolute when useFolder is called, and
    // its trailing slash dropped.
    fs::current_path(home.root());
    store::useFolder("portable/scores/");
    fs::current_path(here);
    const std::string chosen = home.root() + "/portable/scores";
    EXPECT_EQ(store::keyFolder(key), chosen);
    EXPECT_EQ(store::keyFolder("Software\\..\\x"), "") << "a bad key stays refused";
    {
        EnvValue noHome("HOME", nullptr);
        EnvValue noData("XDG_DATA_HOME", nullptr);
        ASSERT_TRUE(store::openKey(key)) << "no home is needed";
    }
    ASSERT_TRUE(store::writeValue(key, "highscores", "abc", 3));
    EXPECT_TRUE(fs::is_regular_file(chosen + "/highscores"));
    // The choice is held by the store, not by the fixture, so it is undone here; otherwise later
    // tests in the process would write to the chosen folder.
    store::useFolder("");
    EXPECT_EQ(store::keyFolder(key), home.folder());
}

TEST_F(ValueStore, KeysThatCouldLeaveTheDataHomeHaveNoFolder) {
    // In turn: no parts, nothing below Software, an empty part after it, another first part, dot
    // parts in the middle and at the end, a slash inside a part, an empty part between two
    // backslashes, and a trailing backslash.
    for (const char* bad : {"", "Software", "Software\\", "Quillon\\Spindrel",
                            "Software\\..\\Spindrel", "Software\\Quillon\\.",
                            "Software\\Quillon/..\\x", "Software\\Quillon\\\\Spindrel",
                            "Software\\Quillon\\Spindrel\\"}) {
        EXPECT_EQ(store::keyFolder(bad), "") << bad;
        EXPECT_FALSE(store::openKey(bad)) << bad;
    }
}

TEST_F(ValueStore, OpenKeyMakesTheWholePath) {
    // Five levels are missing here: not, yet and there, then the key's own two.
    home.point(home.root() + "/not/yet/there");
    ASSERT_TRUE(store::openKey(key));
    EXPECT_TRUE(fs::is_directory(home.root() + "/not/yet/there/Quillon/Spindrel"));
    EXPECT_TRUE(store::openKey(key)) << "an existing folder opens again";
}

TEST_F(ValueStore, WrittenValueReadsBackWholeAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(store::openKey(key));
    const std::string first = "first value, rather long";
    const std::string second = "second";
    // The first value has 24 bytes and the second 6, so overwriting in place without truncating
    // would leave 18 old bytes behind.
    ASSERT_TRUE(store::writeValue(key, "v", first.data(), first.size()));
    ASSERT_TRUE(store::writeValue(key, "v", second.data(), second.size()));

    std::vector<unsigned char> data;
    ASSERT_TRUE(store::readValue(key, "v", 100, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), second) << "replaced whole, no tail left";
    EXPECT_EQ(filesIn(home.folder()), std::set<std::string>{"v"});

    // A value longer than the limit is cut, not refused: the read still succeeds.
    ASSERT_TRUE(store::readValue(key, "v", 3, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "sec") << "reads at most maxBytes";
}

TEST_F(ValueStore, MissingValueIsNotRead) {
    ASSERT_TRUE(store::openKey(key));
    // Starts filled, so that finding it empty shows the failed read cleared it.
    std::vector<unsigned char> data{1, 2, 3};
    EXPECT_FALSE(store::readValue(key, "nothing", 80, data));
    EXPECT_TRUE(data.empty());
}

TEST_F(ValueStore, ValueNamesThatCouldLeaveTheFolderAreRefused) {
    ASSERT_TRUE(store::openKey(key));
    // Lies where "../outside" would lead from the key's folder, so a name let through would show
    // as a read that succeeds or as changed contents.
    writeFile(home.root() + "/data/Quillon/outside", "secret");
    std::vector<unsigned char> data;
    for (const char* bad : {"", ".", "..", "../outside", "a/b"}) {
        EXPECT_FALSE(store::writeValue(key, bad, "x", 1)) << bad;
        EXPECT_FALSE(store::readValue(key, bad, 80, data)) << bad;
    }
    std::ifstream outside(home.root() + "/data/Quillon/outside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "secret");
    EXPECT_TRUE(filesIn(home.folder()).empty());
}

TEST_F(ValueStore, DataHomeUnderARegularFileFailsQuietly) {
    writeFile(home.root() + "/plain", "a file, not a folder");
    home.point(home.root() + "/plain/data");
    std::vector<unsigned char> data;
    EXPECT_FALSE(store::openKey(key));
    EXPECT_FALSE(store::writeValue(key, "v", "x", 1));
    EXPECT_FALSE(store::readValue(key, "v", 80, data));
}

TEST_F(ValueStore, FolderInPlaceOfTheValueKeepsItAndCleansUp) {
    ASSERT_TRUE(store::openKey(key));
    // A file cannot be renamed over a folder, so the write fails at its last step, with the
    // temporary file already made.
    fs::create_directory(home.folder() + "/v");
    std::vector<unsigned char> data;
    EXPECT_FALSE(store::writeValue(key, "v", "x", 1));
    EXPECT_FALSE(store::readValue(key, "v", 80, data));
    EXPECT_TRUE(fs::is_directory(home.folder() + "/v"));
    EXPECT_EQ(filesIn(home.folder()), std::set<std::string>{"v"}) << "temporary file removed";
}

TEST_F(ValueStore, FifoInPlaceOfTheValueDoesNotBlock) {
    ASSERT_TRUE(store::openKey(key));
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo((home.folder() + "/v").c_str(), 0600), 0);
    std::vector<unsigned char> data;
    EXPECT_FALSE(store::readValue(key, "v", 80, data));
}

// Temporary files of saves killed before their rename: the next save removes those whose
// writer is gone and leaves a live writer's and other values' alone.
TEST_F(ValueStore, ASaveRemovesStaleTemporaryFilesOfItsValue) {
    ASSERT_TRUE(store::openKey(key));
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Once the child is reaped its process id names no running process; before that it would still
    // exist as a zombie.
    waitpid(child, nullptr, 0);
    const std::string dead = ".v.tmp-" + std::to_string(child) + "-0";
    // This process is alive, yet a leftover under its own id is expected to go as well.
    const std::string ours = ".v.tmp-" + std::to_string(getpid()) + "-99";
    // Process 1 is always running, so this file counts as a live writer's.
    const std::string live = ".v.tmp-1-0";
    const std::string other = ".w.tmp-" + std::to_string(child) + "-0";
    // No process id can be read from this name, so it is left alone.
    const std::string odd = ".v.tmp-x-0";
    for (const std::string& name : {dead, ours, live, other, odd}) writeFile(home.folder() + "/" + name, "half");
    ASSERT_TRUE(store::writeValue(key, "v", "new", 3));
    EXPECT_EQ(filesIn(home.folder()), (std::set<std::string>{"v", live, other, odd}));
}

TEST_F(ValueStore, TheLockIsOneAtATimeAndEndsWithUnlock) {
    ASSERT_TRUE(store::openKey(key));
    const int lock = store::lockValue(key, "v", 0, nullptr);
    ASSERT_GE(lock, 0);
    // flock belongs to the open file description, so a second open conflicts even within the same
    // process.
    const int probe = open((home.folder() + "/v.lock").c_str(), O_RDONLY);
    ASSERT_GE(probe, 0);
    EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0) << "held by the game";
    store::unlockValue(lock);
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0) << "released";
    close(probe);
}

// Another process holds the lock: the store never blocks on it, pauses between tries for the
// time it was given and no longer, stops when the pause says so, and takes the lock once the
// holder lets go. The holder lets go by itself after 5 s, so a lock that blocks fails here
// rather than hanging.
TEST_F(ValueStore, ALockHeldElsewhereIsWaitedForByPausesAndGivenUp) {
    ASSERT_TRUE(store::openKey(key));
    // One pipe tells the test that the lock is taken, the other tells the holder to let go.
    int release[2], held[2];
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(held), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const int fd = open((home.folder() + "/v.lock").c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
        (void)!write(held[1], "h", 1);
        // Wakes on a byte or on the timeout. Closing the parent's end would not wake it, as the
        // child holds a copy of the write end. Its exit then drops the lock.
        pollfd wait{release[0], POLLIN, 0};
        poll(&wait, 1, 5000);
        _exit(0);
    }
    ASSERT_GT(holder, 0);
    char c;
    ASSERT_EQ(read(held[0], &c, 1), 1) << "the holder did not take the lock";

    // The totals follow from steps of at most 50 ms: 300 ms takes 6 pauses, and 120 ms takes 3, as
    // 50, 50 and 20. With no time given there is one try and no pause.
    struct Case {
        const char* what;
        int waitMs;
        int stopAfter;       // the pause answers false on this call (0: never)
        int pausedMs;        // the pauses asked for, summed
        int calls;
    } cases[] = {
        {"held throughout", 300, 0, 300, 6},
        {"a wait that is not a whole number of steps", 120, 0, 120, 3},
        {"the game ending", 2000, 2, 100, 2},
        {"no time given", 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        int paused = 0, calls = 0;
        // Cleared so that the EWOULDBLOCK checked below can only come from this call.
        errno = 0;
        const int lock = store::lockValue(key, "v", k.waitMs, [&](int ms) {
            // Only adds up the time asked for and does not sleep, so the long waits cost the test
            // nothing.
            paused += ms;
            return ++calls != k.stopAfter;
        });
        EXPECT_EQ(lock, -1) << k.what;
        EXPECT_EQ(errno, EWOULDBLOCK) << k.what;
        EXPECT_EQ(paused, k.pausedMs) << k.what;
        EXPECT_EQ(calls, k.calls) << k.what;
    }

    // Let go during a wait: the next try takes it.
    int calls = 0;
    const int lock = store::lockValue(key, "v", 2000, [&](int) {
        if (++calls == 2) {
            (void)!write(release[1], "r", 1);
            // Waiting for the holder's exit makes sure the lock is free before the pause returns,
            // so the try after the second pause succeeds and calls stays at 2.
            waitpid(holder, nullptr, 0);
        }
        return true;
    });
    EXPECT_GE(lock, 0) << "the lock was not taken once it was free";
    EXPECT_EQ(calls, 2);
    store::unlockValue(lock);
    for (int fd : {release[0], release[1], held[0], held[1]}) close(fd);
}

}  // namespace
