// The high-score store under faults of the player's disk: a folder that cannot be written, a
// folder or a read-only file in the record's place, a full disk, a save killed half-way and
// two games saving at once. Every time, the next load gives the old record or the new one,
// never a mix or a loss of both, and the game goes on. The tests run as root in CI, where
// permissions stop nothing: faults come from mounts in a private namespace where the
// machine allows them (else the test says why it skips), from file limits and from signals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "scores/name_entry.h"
#include "tests/reliability/game_watch.h"

namespace {

using namespace reliability;
namespace fs = std::filesystem;

Entries entries(const std::string& name, int top) {
    Entries e;
    for (int i = 0; i < highScoreCount; ++i) e[i] = {name, top - i};
    return e;
}

const Entries oldRecord = entries("OLD", 500);
const Entries defaults = {HighScoreEntry{"empty", 0}, {"empty", 0}, {"empty", 0}, {"empty", 0}, {"empty", 0}};

std::string describe(const Entries& e) {
    std::string text;
    for (const HighScoreEntry& x : e) text += x.name + " " + std::to_string(x.score) + ", ";
    return text;
}

// Runs the body in a child process and returns what it found wrong ("" when all held). A
// body that cannot set its fault up returns "skip: why". With ownMounts the child gets a
// mount namespace of its own, so its mounts vanish with it.
struct ChildResult {
    bool skipped;
    std::string problem;
};

ChildResult inChild(bool ownMounts, const std::function<std::string()>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {false, "no pipe"};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        std::string out;
        if (ownMounts && (unshare(CLONE_NEWNS) != 0 ||
                          mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0))
            out = std::string("skip: no mount namespace here (") + std::strerror(errno) + ")";
        else
            out = body();
        if (!out.empty() && write(pipeFds[1], out.data(), out.size()) < 0) _exit(2);
        _exit(out.rfind("skip: ", 0) == 0 ? 77 : out.empty() ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return {false, "the child died of signal " + std::to_string(WTERMSIG(status))};
    if (WEXITSTATUS(status) == 77) return {true, out};
    if (WEXITSTATUS(status) != 0 && out.empty()) return {false, "the child failed"};
    return {false, out};
}

#define RUN_IN_CHILD(ownMounts, ...)                                    \
    do {                                                                \
        const ChildResult result = inChild(ownMounts, __VA_ARGS__);    \
        if (result.skipped) GTEST_SKIP() << result.problem.substr(6);  \
        EXPECT_EQ(result.problem, "");                                 \
    } while (0)

class StoreFault : public WatchedGame {
protected:
    std::string folder() const { return home.path() + "/Quillon/Spindrel"; }
    std::string record() const { return folder() + "/highscores"; }

    void store(const Entries& e) const {
        fs::create_directories(folder());
        const HighScoreRecord bytes = encodeHighScores(e);
        std::ofstream(record(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // What a new run of the program loads.
    static Entries nextLoad() {
        Game g;
        g.highScores.load();
        return tableOf(g);
    }

    // A game that ends with this score and, when it enters the table, this name; then the
    // next game starts and runs. "" when all of it went as a player expects.
    static std::string playOn(Game& g, int score, const std::string& name) {
        GameWatch watch;
        g.newGame();
        g.scorePanel->scoreDigits->rollTo(score);
        fake::recorder().script.push_back({{{nameBoxId, name}}, 1});
        g.gameOver();
        std::string problem = watch.check(g);
        if (g.state() != GameState::ViewingHighScores) problem += "no high-score view; ";
        bool entered = false;
        for (int i = 0; i < highScoreCount; ++i)
            entered = entered || (g.highScores.name(i) == name && g.highScores.score(i) == score);
        if (!entered) problem += "the new score is not in the table; ";
        g.newGame();
        for (int t = 0; t < 300 && problem.empty(); ++t) {
            g.tickAnimation();
            g.tickRules();
            problem += watch.check(g);
        }
        if (g.state() != GameState::Playing) problem += "the next game does not run; ";
        return problem;
    }

    // The next load gives one of these, whole.
    static std::string loadsOneOf(const std::vector<Entries>& allowed) {
        const Entries loaded = nextLoad();
        for (const Entries& e : allowed)
            if (sameEntries(loaded, e)) return "";
        return "loaded " + describe(loaded);
    }

    // The lock file beside the record is meant to stay; anything else is a leftover.
    std::set<std::string> filesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder())) names.insert(entry.path().filename().string());
        names.erase("highscores.lock");
        return names;
    }
};

TEST_F(StoreFault, DataHomeUnderARegularFileKeepsTheScoresOfTheRun) {
    const std::string file = home.path() + "/file";
    std::ofstream(file) << "x";
    setenv("XDG_DATA_HOME", (file + "/data").c_str(), 1);
    Game g;
    ASSERT_EQ(playOn(g, 300, "FIRST"), "");
    // The next game over loads nothing and keeps what this run holds.
    ASSERT_EQ(playOn(g, 100, "SECOND"), "");
    EXPECT_EQ(g.highScores.name(0), "FIRST");
    EXPECT_EQ(g.highScores.name(1), "SECOND");
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
}

TEST_F(StoreFault, ReadOnlyFolderKeepsTheOldRecord) {
    store(oldRecord);
    RUN_IN_CHILD(true, [&]() -> std::string {
        if (mount(folder().c_str(), folder().c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, folder().c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("skip: no read-only bind mount here (") + std::strerror(errno) + ")";
        Game g;
        std::string problem = playOn(g, 1000, "NEW");
        // The next entry must not reload the old record over the one kept in memory.
        problem += playOn(g, 900, "NEXT");
        if (g.highScores.name(0) != "NEW" || g.highScores.name(1) != "NEXT") problem += "an entry of the run was lost; ";
        if (fake::recorder().messageBoxes.size() != 1) problem += "the player was not told once; ";
        problem += loadsOneOf({oldRecord});
        if (filesInFolder() != std::set<std::string>{"highscores"}) problem += "files left in the folder; ";
        return problem;
    });
}

TEST_F(StoreFault, FolderInTheRecordsPlaceLoadsDefaultsAndStaysAsItIs) {
    fs::create_directories(record() + "/inside");
    Game g;
    ASSERT_EQ(playOn(g, 300, "NEW"), "");
    EXPECT_EQ(loadsOneOf({defaults}), "");
    EXPECT_TRUE(fs::is_directory(record() + "/inside"));
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"highscores"});
}

TEST_F(StoreFault, ReadOnlyRecordIsReplacedWhole) {
    store(oldRecord);
    ASSERT_EQ(chmod(record().c_str(), 0444), 0);
    Game g;
    ASSERT_EQ(playOn(g, 1000, "NEW"), "");
    const Entries expected = {HighScoreEntry{"NEW", 1000}, oldRecord[0], oldRecord[1], oldRecord[2], oldRecord[3]};
    EXPECT_EQ(loadsOneOf({expected}), "");
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"highscores"});
}

TEST_F(StoreFault, FullDiskKeepsTheOldRecordAndSavesOnceThereIsRoom) {
    RUN_IN_CHILD(true, [&]() -> std::string {
        if (mount("tmpfs", home.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            return std::string("skip: no tmpfs mount here (") + std::strerror(errno) + ")";
        store(oldRecord);
        const std::string filler = home.path() + "/filler";
        {
            int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
            const std::vector<char> block(4096, 'x');
            while (write(fd, block.data(), block.size()) > 0) {
            }
            close(fd);
        }
        Game g;
        std::string problem = playOn(g, 1000, "NEW");
        problem += loadsOneOf({oldRecord});
        if (filesInFolder() != std::set<std::string>{"highscores"}) problem += "files left on the full disk; ";
        // With room again, the next entry is saved along with this run's.
        unlink(filler.c_str());
        problem += playOn(g, 2000, "LATER");
        Entries later = {HighScoreEntry{"LATER", 2000}, {"NEW", 1000}, oldRecord[0], oldRecord[1], oldRecord[2]};
        problem += loadsOneOf({later});
        return problem;
    });
}

// Another process holds the record's lock and never lets go while the entry is made: the game
// waits a short while with the loop running, keeps the entry in memory and tells the player
// once; the record is left to its holder. Once the lock is free, the next entry saves both.
// When the game is ending during the wait, it stops waiting at once and shows nothing.
TEST_F(StoreFault, ALockHeldElsewhereKeepsTheEntryAndTellsOnce) {
    store(oldRecord);
    int release[2], held[2];
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(held), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const int fd = open((folder() + "/highscores.lock").c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
        if (write(held[1], "h", 1) != 1) _exit(1);
        char c;
        if (read(release[0], &c, 1) < 0) _exit(1);
        _exit(0);
    }
    ASSERT_GT(holder, 0);
    char c;
    ASSERT_EQ(read(held[0], &c, 1), 1) << "the holder did not take the lock";

    Game g;
    EXPECT_EQ(playOn(g, 1000, "NEW"), "");
    EXPECT_EQ(g.highScores.name(0), "NEW") << "the entry is not in the table";
    EXPECT_GT(fake::recorder().waitedMs, 0) << "the game did not wait with the loop running";
    EXPECT_LE(fake::recorder().waitedMs, 5000) << "the wait has no bound";
    ASSERT_EQ(fake::recorder().messageBoxes.size(), 1u);
    EXPECT_NE(fake::recorder().messageBoxes[0].find("highscores.lock"), std::string::npos)
        << fake::recorder().messageBoxes[0];
    EXPECT_EQ(loadsOneOf({oldRecord}), "");

    // The game ends while it waits: no second wait of the whole time, no message.
    fake::recorder().keepsRunning = false;
    fake::recorder().waitedMs = 0;
    EXPECT_EQ(playOn(g, 900, "GONE"), "no high-score view; ") << "an ending game shows nothing more";
    EXPECT_LE(fake::recorder().waitedMs, 100);
    EXPECT_EQ(fake::recorder().messageBoxes.size(), 1u);
    fake::recorder().keepsRunning = true;

    ASSERT_EQ(write(release[1], "r", 1), 1);
    waitpid(holder, nullptr, 0);
    for (int fd : {release[0], release[1], held[0], held[1]}) close(fd);
    EXPECT_EQ(playOn(g, 2000, "LATER"), "");
    const Entries later = {HighScoreEntry{"LATER", 2000}, {"NEW", 1000}, {"GONE", 900}, oldRecord[0], oldRecord[1]};
    EXPECT_EQ(loadsOneOf({later}), "");
    EXPECT_EQ(fake::recorder().messageBoxes.size(), 1u);
}

// Stands in for a full disk everywhere: the write stops half-way through the record.
TEST_F(StoreFault, WriteCutShortKeepsTheOldRecord) {
    store(oldRecord);
    RUN_IN_CHILD(false, [&]() -> std::string {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{40, 40};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "skip: no file size limit";
        Game g;
        std::string problem = playOn(g, 1000, "NEW");
        problem += loadsOneOf({oldRecord});
        if (filesInFolder() != std::set<std::string>{"highscores"}) problem += "files left after a short write; ";
        return problem;
    });
}

// A child saves a thousand records, each whole and told apart by its top score, and is
// killed at a different moment each round.
TEST_F(StoreFault, SaveKilledMidwayLeavesAWholeRecord) {
    constexpr int saves = 1000;
    const auto savingChild = [] {
        const pid_t pid = fork();
        if (pid == 0) {
            Game g;
            for (int i = 1; i <= saves; ++i) {
                const Entries e = entries("KILLED", 100000 + i);
                for (int k = 0; k < highScoreCount; ++k) {
                    g.highScores.scores[k]->setValue(e[k].score);
                    g.highScores.names[k]->setText(e[k].name);
                }
                g.highScores.save();
            }
            _exit(0);
        }
        return pid;
    };
    store(oldRecord);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(savingChild(), &status, 0);
    const auto whole = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Entries last = entries("KILLED", 100000 + saves);
    ASSERT_EQ(loadsOneOf({last}), "");

    // Kills spread over the first quarter of the run: every save is alike, and this keeps
    // the test short on a disk with slow syncs.
    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        store(oldRecord);
        const pid_t pid = savingChild();
        std::this_thread::sleep_for(whole * round / (4 * rounds));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        Entries loaded = nextLoad();
        const int top = loaded[0].score - 100000;
        const bool fromChild = top >= 1 && top <= saves && sameEntries(loaded, entries("KILLED", 100000 + top));
        ASSERT_TRUE(fromChild || sameEntries(loaded, oldRecord)) << "round " << round << ": " << describe(loaded);
    }
    // Whatever a kill left behind, the game goes on and saves.
    Game g;
    ASSERT_EQ(playOn(g, 200000, "AFTER"), "");
    Entries stored;
    ASSERT_TRUE(storedEntries(stored));
    EXPECT_EQ(stored[0].name, "AFTER");
}

// Two runs of the game save at once, a thousand times each, while a third keeps loading:
// every load is the old record or one writer's whole record, never a mix of the two.
TEST_F(StoreFault, TwoRunsSavingAtOnceNeverMix) {
    constexpr int saves = 1000;
    store(oldRecord);
    std::vector<pid_t> writers;
    for (const char* name : {"AAA", "BBB"}) {
        const pid_t pid = fork();
        if (pid == 0) {
            Game g;
            for (int i = 1; i <= saves; ++i) {
                for (int k = 0; k < highScoreCount; ++k) {
                    g.highScores.scores[k]->setValue(10 * i - k);
                    g.highScores.names[k]->setText(name);
                }
                g.highScores.save();
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    auto whole = [](const Entries& e) {
        if (sameEntries(e, oldRecord)) return true;
        if (e[0].name != "AAA" && e[0].name != "BBB") return false;
        return sameEntries(e, entries(e[0].name, e[0].score));
    };
    int loads = 0, running = 2;
    while (running > 0) {
        Entries loaded = nextLoad();
        ++loads;
        ASSERT_TRUE(whole(loaded)) << "load " << loads << ": " << describe(loaded);
        running = 0;
        for (pid_t pid : writers) running += waitpid(pid, nullptr, WNOHANG) == 0;
    }
    for (pid_t pid : writers) waitpid(pid, nullptr, 0);
    Entries loaded = nextLoad();
    EXPECT_TRUE(sameEntries(loaded, entries("AAA", 10 * saves)) || sameEntries(loaded, entries("BBB", 10 * saves)))
        << describe(loaded);
    EXPECT_EQ(filesInFolder(), std::set<std::string>{"highscores"});
    Game g;
    EXPECT_EQ(playOn(g, 20000, "AFTER"), "");
}

}  // namespace
