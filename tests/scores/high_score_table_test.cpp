// The high-score table: its 80-byte record on disk, what loads as the defaults, and where a
// new score goes, with the fake platform typing the name into the dialog.
#include "scores/high_score_table.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/game.h"
#include "scores/name_entry.h"
#include "tests/support/data_home.h"
#include "tests/support/fake_platform.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Five entries by hand: a name, its zero and padding to 12 bytes, then the score
// little-endian. 70000 is 0x00011170.
const Bytes fixture = {
    'A', 'N', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0,         0x70, 0x11, 0x01, 0x00,
    'B', 'O', 'B', ' ', 'L', 'E', 'E', 0, 0, 0, 0, 0, 0xF4, 0x01, 0x00, 0x00,  // 500
    'e', 'm', 'p', 't', 'y', 0, 0, 0, 0, 0, 0, 0,     0x2C, 0x01, 0x00, 0x00,  // 300
    'C', 'A', 'R', 'O', 'L', 0, 0, 0, 0, 0, 0, 0,     0xC8, 0x00, 0x00, 0x00,  // 200
    'D', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,             0x64, 0x00, 0x00, 0x00,  // 100
};

// Reads the first highScoreCount pairs by index, so a shorter list would be read past its end. Its
// bytes come from the game's own encoder; the handwritten fixture is what pins the layout
// independently.
Bytes recordOf(const std::vector<std::pair<std::string, int>>& entries) {
    std::array<HighScoreEntry, highScoreCount> e;
    for (int i = 0; i < highScoreCount; ++i) e[i] = {entries[i].first, entries[i].second};
    HighScoreRecord r = encodeHighScores(e);
    return Bytes(r.begin(), r.end());
}

const Bytes stepped = recordOf({{"A", 500}, {"B", 400}, {"C", 300}, {"D", 200}, {"E", 100}});

class HighScores : public ::testing::Test {
protected:
    // The recorder and enteredName are globals that outlive a test. The fixture's members are
    // built before this runs, so whatever building the Game recorded is wiped too.
    void SetUp() override {
        fake::reset();
        enteredName.clear();
    }

    // Replaces a record already there. The stream is a temporary that closes at the end of its
    // statement, so the bytes are on disk before a following load.
    void store(const Bytes& bytes) {
        fs::create_directories(home.folder());
        std::ofstream(home.recordPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // A missing record reads as no bytes at all, so comparing with a full record also proves that
    // the file exists.
    Bytes stored() const {
        std::ifstream in(home.recordPath(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Queues one OK (command 1) for a coming dialog. An answer no dialog takes stays in the script
    // until the next reset.
    void typeName(const std::string& name) {
        fake::recorder().script.push_back({{{nameBoxId, name}}, 1});
    }

    std::vector<std::pair<std::string, int>> entries() const {
        std::vector<std::pair<std::string, int>> all;
        for (int i = 0; i < highScoreCount; ++i) all.emplace_back(table.name(i), table.score(i));
        return all;
    }
    void expectDefaults(const std::string& why) {
        EXPECT_EQ(entries(), decltype(entries())(highScoreCount, {"empty", 0})) << why;
    }

    // The order of these members matters: home redirects XDG_DATA_HOME before the Game is built
    // and restores it after the Game is gone, and table refers into game.
    TempDataHome home;
    Game game;
    HighScoreTable& table = game.highScores;
};

TEST_F(HighScores, BuiltEmptyUntilTheFirstLoad) {
    // The names are blank here, not "empty": that word arrives with the defaults of a load, which
    // lets later tests tell a table never filled from one loaded with the defaults.
    EXPECT_EQ(entries(), decltype(entries())(highScoreCount, {"", 0}));
    EXPECT_EQ(table.title->text(), "High Scores");
}

TEST_F(HighScores, RecordRoundTripsByteForByte) {
    store(fixture);
    table.load();
    EXPECT_EQ(entries(), (decltype(entries()){
                             {"ANN", 70000}, {"BOB LEE", 500}, {"empty", 300}, {"CAROL", 200},
                             {"D", 100}}));
    // With the old file gone, the bytes compared below can only come from save, padding zeros
    // included.
    fs::remove(home.recordPath());
    table.save();
    EXPECT_EQ(stored(), fixture);
}

TEST_F(HighScores, DamagedRecordsLoadAsTheDefaults) {
    // Changes one byte in a copy of the fixture. Entries are 16 bytes long, so offset 65 is 4 * 16
    // + 1, the second byte of the last name: the check has to reach the final entry.
    auto with = [](std::size_t at, unsigned char byte) {
        Bytes b = fixture;
        b[at] = byte;
        return b;
    };
    Bytes noZero = fixture;
    // Bytes 16 to 27 are the whole second name field. X is an allowed letter, so the lack of a
    // closing zero is all that is wrong with this record.
    for (int i = 16; i < 28; ++i) noZero[i] = 'X';
    Bytes longer = fixture;
    longer.push_back(0);
    struct Case {
        const char* why;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"79 bytes", Bytes(fixture.begin(), fixture.end() - 1)},
        {"81 bytes", longer},
        {"much longer", Bytes(4096, 'A')},
        {"second name field without its zero", noZero},
        {"digit in a name", with(1, '7')},
        {"hyphen in a name", with(65, '-')},
        {"byte of a UTF-8 letter", with(2, 0xC3)},
        {"control character", with(0, '\t')},
    };
    // A good record is loaded before each damaged one. Without it, defaults left by the previous
    // case would pass even if the load had changed nothing.
    for (const Case& c : cases) {
        store(fixture);
        table.load();
        ASSERT_EQ(table.name(0), "ANN");
        store(c.bytes);
        table.load();
        expectDefaults(c.why);
    }

    store(fixture);
    table.load();
    fs::remove(home.recordPath());
    table.load();
    expectDefaults("missing record");

    store(fixture);
    table.load();
    fs::remove(home.recordPath());
    // The data folder itself is still usable here, so the unreadable record gives the defaults.
    // UnwritableStoreKeepsScoresForTheRun covers a data folder that cannot be opened, where the
    // entries stay.
    fs::create_directory(home.recordPath());
    table.load();
    expectDefaults("folder in place of the record");
}

TEST_F(HighScores, NameOfElevenLettersShowsAndSavesAsTen) {
    Bytes eleven = fixture;
    const std::string name = "ABCDEFGHIJK";
    // Eleven letters fill bytes 0 to 10 and leave byte 11 as the closing zero, so the record is
    // still valid.
    std::copy(name.begin(), name.end(), eleven.begin());
    store(eleven);
    table.load();
    EXPECT_EQ(table.name(0), "ABCDEFGHIJ");
    table.save();
    Bytes expected = fixture;
    // Only ten letters are copied, so byte 10 keeps the fixture's zero: the eleventh letter is
    // gone from disk after the save.
    std::copy(name.begin(), name.end() - 1, expected.begin());
    EXPECT_EQ(stored(), expected);
}

// A new score lands after those equal to it: 300 ties with C at index 2 and takes index 3, while
// 301 takes index 2. A tie with the last entry, 100, has no place left.
TEST_F(HighScores, ScoreGoesBelowEqualOnes) {
    struct Case {
        int score;
        int place;  // -1: does not enter
    } cases[] = {{99, -1}, {100, -1}, {101, 4}, {299, 3}, {300, 3}, {301, 2}, {500, 1}, {501, 0}};
    for (const Case& c : cases) {
        // Drops the "NEW" that a score too low for the table left unused, and restarts the dialog
        // count for this case.
        fake::reset();
        store(stepped);
        typeName("NEW");
        // Nothing calls load here, yet each case expects to start from stepped: submitScore has to
        // read the record itself, or the previous case's entries would show.
        table.submitScore(c.score);
        std::vector<std::pair<std::string, int>> expected = {
            {"A", 500}, {"B", 400}, {"C", 300}, {"D", 200}, {"E", 100}};
        if (c.place >= 0) {
            expected.insert(expected.begin() + c.place, {"NEW", c.score});
            expected.pop_back();
        }
        EXPECT_EQ(entries(), expected) << "score " << c.score;
        EXPECT_EQ(stored(), recordOf(expected)) << "score " << c.score;
        // The player is asked for a name only when the score has a place.
        EXPECT_EQ(fake::recorder().dialogs.size(), c.place >= 0 ? 1u : 0u) << "score " << c.score;
    }
}

TEST_F(HighScores, EnteringSwitchesToTheView) {
    store(stepped);
    typeName("NEW");
    table.submitScore(300);
    EXPECT_EQ(fake::recorder().dialogs, std::vector<std::string>{"HighScoreBox"});
    EXPECT_EQ(game.state(), GameState::ViewingHighScores);
}

TEST_F(HighScores, ZeroDoesNotEnterTheDefaults) {
    // The defaults all score 0, so a 0 ties with the last of them and stays out. The table still
    // ends up holding the defaults, because the record is looked up before the score is judged.
    table.submitScore(0);
    EXPECT_TRUE(fake::recorder().dialogs.empty());
    EXPECT_FALSE(fs::exists(home.recordPath())) << "nothing saved";
    EXPECT_EQ(game.state(), GameState::Welcome);
    expectDefaults("after a score of 0");
}

TEST_F(HighScores, FirstSaveAfterAFreshStartStoresEmptyEntries) {
    typeName("ANN");
    table.submitScore(1);
    EXPECT_EQ(stored(), recordOf({{"ANN", 1}, {"empty", 0}, {"empty", 0}, {"empty", 0},
                                  {"empty", 0}}));
}

TEST_F(HighScores, TypedNameIsStoredWithNineLetters) {
    // Ten letters are typed and nine kept, one fewer than a name loaded from a record can show.
    typeName("ABCDEFGHIJ");
    table.submitScore(10);
    EXPECT_EQ(enteredName, "ABCDEFGHI");
    EXPECT_EQ(table.name(0), "ABCDEFGHI");
    EXPECT_EQ(stored(), recordOf({{"ABCDEFGHI", 10}, {"empty", 0}, {"empty", 0},
                                  {"empty", 0}, {"empty", 0}}));
}

TEST_F(HighScores, DialogEndingWithoutAGoodNameKeepsTheTable) {
    store(stepped);
    // The script is empty, so the fake sends this text once with OK. The digits get it refused,
    // and the fake then gives the dialog up.
    fake::recorder().fallbackTexts = {{nameBoxId, "R2D2"}};
    table.submitScore(1000);
    ASSERT_EQ(fake::recorder().abandonedDialogs, 1);
    EXPECT_EQ(stored(), stepped);
    EXPECT_EQ(entries(), (decltype(entries()){
                             {"A", 500}, {"B", 400}, {"C", 300}, {"D", 200}, {"E", 100}}));
    EXPECT_EQ(game.state(), GameState::Welcome);
}

TEST_F(HighScores, UnwritableStoreKeepsScoresForTheRun) {
    store(stepped);
    table.load();
    // A plain file stands where a parent folder is needed, so the data folder below it can be
    // neither created nor opened.
    std::ofstream(home.root() + "/plain") << "a file, not a folder";
    home.point(home.root() + "/plain/data");

    table.load();
    EXPECT_EQ(table.name(0), "A") << "an unopenable store keeps what the run holds";
    typeName("NEW");
    table.submitScore(450);
    EXPECT_EQ(table.name(1), "NEW");
    EXPECT_EQ(table.score(1), 450);
    EXPECT_EQ(game.state(), GameState::ViewingHighScores);
    typeName("TOP");
    // The second score builds on the first although neither reached the disk: 450 had pushed out
    // E, and 900 now pushes out D.
    table.submitScore(900);
    EXPECT_EQ(entries(), (decltype(entries()){
                             {"TOP", 900}, {"A", 500}, {"NEW", 450}, {"B", 400}, {"C", 300}}));
}

// A damaged record's order must not let a weak score evict the best one.
TEST_F(HighScores, ARecordOutOfOrderIsSortedHighestFirstWithNegativesAsZero) {
    struct Case {
        const char* why;
        std::vector<std::pair<std::string, int>> stored, loaded;
    } cases[] = {
        {"negatives above the best",
         {{"A", -1}, {"B", -1}, {"C", -1}, {"D", -1}, {"BEST", 99999}},
         {{"BEST", 99999}, {"A", 0}, {"B", 0}, {"C", 0}, {"D", 0}}},
        {"stable among equals",
         {{"LOW", 100}, {"X", 300}, {"Y", 300}, {"MID", 200}, {"Z", 300}},
         {{"X", 300}, {"Y", 300}, {"Z", 300}, {"MID", 200}, {"LOW", 100}}},
    };
    for (const Case& c : cases) {
        store(recordOf(c.stored));
        // A score of 0 makes the table read the record without entering it: it only ties with the
        // negatives raised to 0, or is below the last entry.
        table.submitScore(0);
        EXPECT_TRUE(fake::recorder().dialogs.empty()) << c.why;
        EXPECT_EQ(entries(), c.loaded) << c.why;
    }
}

// Both folders that cannot take the record: the entries of the run stay, the player is told
// once where and why.
TEST_F(HighScores, AStoreThatCannotBeWrittenKeepsTheRunsEntriesAndSaysSoOnce) {
    std::ofstream(home.root() + "/plain") << "a file, not a folder";
    home.point(home.root() + "/plain/data");
    table.load();
    typeName("BOB");
    table.submitScore(300);
    typeName("CAROL");
    table.submitScore(200);
    typeName("DAN");
    table.submitScore(400);
    // The last two names are blank, not "empty": the load could not open the store and left the
    // entries the Game was built with.
    EXPECT_EQ(entries(), (decltype(entries()){
                             {"DAN", 400}, {"BOB", 300}, {"CAROL", 200}, {"", 0}, {"", 0}}));
    // Three saves failed, but only the first may speak up. The fake joins caption and text, hence
    // the "Spindrel: " in front.
    ASSERT_EQ(fake::recorder().messageBoxes.size(), 1u);
    const std::string& told = fake::recorder().messageBoxes[0];
    EXPECT_EQ(told.rfind("Spindrel: High scores cannot be saved to ", 0), 0u) << told;
    EXPECT_NE(told.find(home.root() + "/plain/data/Quillon/Spindrel/highscores"), std::string::npos) << told;
    EXPECT_NE(told.find("Not a directory"), std::string::npos) << told;
}

// Once the store takes writes again, the entries it missed go in with the next one.
TEST_F(HighScores, EntriesKeptInMemoryReachTheStoreWithTheNextSave) {
    fs::create_directories(home.folder());
    fs::create_directory(home.recordPath());   // nothing can be renamed over a folder
    typeName("BOB");
    table.submitScore(300);
    EXPECT_EQ(fake::recorder().messageBoxes.size(), 1u);
    // The record is now missing, which would normally load as the defaults. BOB must survive that,
    // since his entry has not been saved yet.
    fs::remove(home.recordPath());
    typeName("CAROL");
    table.submitScore(200);
    EXPECT_EQ(stored(), recordOf({{"BOB", 300}, {"CAROL", 200}, {"empty", 0}, {"empty", 0},
                                  {"empty", 0}}));
    EXPECT_EQ(fake::recorder().messageBoxes.size(), 1u);
}

// Two games on one folder: the later answer is inserted into the record as the earlier one
// left it.
TEST_F(HighScores, AnEntrySavedByAnotherGameWhileTheDialogIsOpenSurvives) {
    store(stepped);
    Game other;
    // Runs once LATER's dialog is open. The other game's answer goes to the front of the script
    // because LATER's is already queued and would otherwise be taken by the inner dialog.
    fake::recorder().whileDialogOpen = [&] {
        fake::recorder().script.push_front({{{nameBoxId, "OTHER"}}, 1});
        other.highScores.submitScore(450);
    };
    typeName("LATER");
    table.submitScore(350);
    // When the dialog opened, 350 belonged at index 2, after B. OTHER's 450 has since moved B
    // down, so LATER belongs at index 3, and D and E drop out.
    const auto merged = decltype(entries()){
        {"A", 500}, {"OTHER", 450}, {"B", 400}, {"LATER", 350}, {"C", 300}};
    EXPECT_EQ(entries(), merged);
    EXPECT_EQ(stored(), recordOf(merged));
}

}  // namespace
