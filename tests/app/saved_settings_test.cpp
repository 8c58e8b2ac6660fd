// The kept settings: their key=value text, the file they live in, and the game they set.
#include "app/saved_settings.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/controller.h"
#include "app/settings_file.h"
#include "game/game.h"
#include "game/room.h"
#include "game/settings.h"
#include "render/block_symbols.h"
#include "tests/support/data_home.h"
#include "tests/support/fake_platform.h"

namespace {

// Follows the settings from text to disk to the running game. The text tests feed parseSettings
// and formatSettings directly, the table tests check each SettingEntry's range and words, and the
// disk tests work on a SettingsFile in a temporary folder, using readAll and writeAll to see or
// plant the exact bytes. There load comes first and sets what keepChanges compares against, so
// that a save writes just what changed. The last test applies settings to the shared globals and
// must put the defaults back.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream empties an existing file and closes it at the end of the statement, so the
// text is on disk before the next line runs. It makes no folders: the parent must exist.
void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Compares the six settings named here; a difference in volume, start level, keys or buttons goes
// unnoticed. Tests that must catch those use == instead.
bool same(const Settings& a, const Settings& b) {
    return a.sound == b.sound && a.scenery == b.scenery &&
           a.animationSlowdown == b.animationSlowdown && a.fullScreen == b.fullScreen &&
           a.pauseWhenAway == b.pauseWhenAway && a.symbols == b.symbols;
}

TEST(SettingsText, FormatReadsBackAndNamesEveryKey) {
    Settings s;
    s.sound = false;
    s.animationSlowdown = 3;
    s.fullScreen = true;
    s.pauseWhenAway = false;
    s.symbols = true;
    const std::string text = formatSettings(s, {"future_key=1"});
    // The line break in front of the key ties the match to the start of a line, so that sound
    // cannot be found inside a longer key. It also means that even the first key must follow
    // another line.
    for (const SettingEntry& entry : settingTable())
        EXPECT_NE(text.find(std::string("\n") + entry.key + "="), std::string::npos) << entry.key;
    std::vector<std::string> extra;
    // The unknown line passed to formatSettings has to come back through extra, which is how a key
    // this program does not know lives through a save.
    EXPECT_TRUE(same(parseSettings(text, &extra), s));
    EXPECT_EQ(extra, std::vector<std::string>{"future_key=1"});
}

TEST(SettingsText, DamagedAndUnknownLinesAreSkippedAndTheRestCount) {
    struct Case {
        std::string text;
        bool sound, scenery;
        int slowdown;
        bool fullScreen;
    };
    // A row gives the text and the four values expected from it; a line that cannot be read costs
    // its own setting alone. The last row states its length because a string built from the bare
    // literal would end at the zero byte: 23 characters plus the closing zero make 24. There the
    // zero spoils the value of sound, which stays on, while scenery=off on the next line counts.
    const Case cases[] = {
        {"", true, true, 0, false},
        {"sound=off\nscenery=off\nanimation_slowdown=4\nwindow=fullscreen\n", false, false, 4, true},
        // Blanks, CRLF, comments, a missing final newline.
        {"# mine\r\n  sound = off \r\n; old\r\nwindow=fullscreen", false, true, 0, true},
        // Values a key cannot take leave the default, the good lines still count.
        {"sound=maybe\nscenery=off\nanimation_slowdown=-2\nwindow=big\n", true, false, 0, false},
        {"animation_slowdown=99999999999999999999\nsound=off\n", false, true, 0, false},
        {"animation_slowdown=1001\n", true, true, 0, false},
        // No slower than the keypad goes: a flip of about ten seconds.
        {"animation_slowdown=148\n", true, true, 148, false},
        {"animation_slowdown=149\n", true, true, 0, false},
        {"animation_slowdown=7x\n", true, true, 0, false},
        // Junk and lines cut short.
        {"\x01\xff garbage\nscenery\n=off\nsound=off\nanimation_slow", false, true, 0, false},
        // The last of a repeated key wins.
        {"sound=off\nsound=on\n", true, true, 0, false},
        {std::string("sound=off\0\nscenery=off\n", 24), true, false, 0, false},
    };
    // These two switches have no column in the table, so they are checked here: a good word is
    // taken, and a bad one leaves the default, which is on for the first and off for the second.
    EXPECT_FALSE(parseSettings("pause_when_away=off\n").pauseWhenAway);
    EXPECT_TRUE(parseSettings("pause_when_away=maybe\n").pauseWhenAway);
    EXPECT_TRUE(parseSettings("symbols=on\n").symbols);
    EXPECT_FALSE(parseSettings("symbols=maybe\n").symbols);
    for (const Case& c : cases) {
        const Settings s = parseSettings(c.text);
        EXPECT_EQ(s.sound, c.sound) << c.text;
        EXPECT_EQ(s.scenery, c.scenery) << c.text;
        EXPECT_EQ(s.animationSlowdown, c.slowdown) << c.text;
        EXPECT_EQ(s.fullScreen, c.fullScreen) << c.text;
    }
}

// A kept line is tidied to key=value without the blanks around the equals sign. A key with a space
// in it and a line without an equals sign are dropped, and sound=off is absent because it is a
// known key.
TEST(SettingsText, OnlyWellFormedUnknownKeysAreKept) {
    std::vector<std::string> extra;
    parseSettings("future_switch = on\nBad Key=1\nno_equals\nsound=off\nlater.key=off\n", &extra);
    EXPECT_EQ(extra, (std::vector<std::string>{"future_switch=on", "later.key=off"}));
}

TEST(SettingsTable, EveryKeyRoundTripsAloneAndTheDefaultsAreTodays) {
    // Today's defaults, written out here so a slip in the table shows.
    Settings byHand;
    EXPECT_TRUE(byHand.sound && byHand.scenery && byHand.animationSlowdown == 0 &&
                !byHand.fullScreen && byHand.pauseWhenAway && !byHand.symbols);
    // The sounds at their waves' own level, a game from level 1, the keys and buttons of old.
    EXPECT_EQ(byHand.volume, 100);
    EXPECT_EQ(byHand.startLevel, 1);
    // Plain numbers stand here in place of the named constants, so a constant that changes its
    // value fails the test instead of changing both sides together.
    EXPECT_EQ((std::vector<int>{byHand.keyLeft, byHand.keyRight, byHand.keyUp, byHand.keyDown,
                                byHand.keyFlip, byHand.keyRow, byHand.keyTiltUp,
                                byHand.keyTiltDown, byHand.keyPause, byHand.keySlower,
                                byHand.keyFaster, byHand.keyNewGame}),
              (std::vector<int>{80, 79, 82, 81, 44, 225, 47, 48, 19, 86, 87, 59}));
    EXPECT_EQ((std::vector<int>{byHand.padLeft, byHand.padRight, byHand.padUp, byHand.padDown,
                                byHand.padFlip, byHand.padRow, byHand.padTiltUp,
                                byHand.padTiltDown, byHand.padStart}),
              (std::vector<int>{3, 4, 1, 2, 5, 7, 10, 11, 9}));
    std::vector<std::string> keys;
    for (const SettingEntry& entry : settingTable()) {
        // The addresses are compared: findSetting must return the entry of the table itself and
        // not a copy.
        EXPECT_EQ(findSetting(entry.key), &entry);
        EXPECT_NE(std::string(entry.name), "");
        keys.push_back(entry.key);
        // Each value the entry can take but the default, at the ends of the range and between.
        for (int value : {entry.low, entry.low + entry.step, entry.high}) {
            // The default is passed over because the last check in the loop demands a difference
            // from Settings{}.
            if (value == entry.byDefault) continue;
            // A fresh Settings for each value leaves every other field at its default, so the full
            // comparison below also catches an entry that writes to another's field.
            Settings s;
            entry.set(s, value);
            const Settings back = parseSettings(formatSettings(s, {}));
            EXPECT_EQ(entry.value(back), value) << entry.key;
            EXPECT_TRUE(back == s) << entry.key << ": the others stay at their defaults";
            EXPECT_FALSE(back == Settings{}) << entry.key << ": a change is a difference";
        }
    }
    // Adding a setting means adding its key here, in the table's order.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "sound", "scenery", "animation_slowdown", "window", "pause_when_away",
                        "symbols", "volume", "start_level", "key_left", "key_right", "key_up",
                        "key_down", "key_flip", "key_row", "key_tilt_up", "key_tilt_down",
                        "key_pause", "key_slower", "key_faster", "key_new_game", "pad_left",
                        "pad_right", "pad_up", "pad_down", "pad_flip", "pad_row", "pad_tilt_up",
                        "pad_tilt_down", "pad_start"}))
        << "the file's keys and their order are kept for existing files";
}

// set and read treat a bad number differently. set forces it onto the range and down to a step, so
// 37 becomes 30 and 250 becomes 100, whereas read returns false and leaves the Settings as it was.
TEST(SettingsTable, SettingClampsOntoTheRangeAndReadingRefusesWhatIsOff) {
    // A number of the kind the next settings bring: 0..100 in steps of 10.
    const SettingEntry tens{"tens", "Tens", SettingEntry::Number, nullptr,
                            &Settings::animationSlowdown, 0, 100, 10, 100, nullptr, nullptr};
    struct Case {
        int to, becomes;
    };
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{37, 30}, Case{100, 100}, Case{250, 100}}) {
        Settings s;
        tens.set(s, c.to);
        EXPECT_EQ(s.animationSlowdown, c.becomes) << c.to;
    }
    // 35 is off the step and 110 and -10 are out of range; the others are not plain digits, though
    // a lenient number parser would take some of them.
    for (const char* text : {"35", "110", "-10", "+10", " 10", "1e1", ""}) {
        Settings s;
        EXPECT_FALSE(tens.read(text, s)) << text;
        // The 0 is what a new Settings holds. The entry's own default is 100, so this also shows
        // that a refusal does not write the default.
        EXPECT_EQ(s.animationSlowdown, 0) << text;
    }
    Settings s;
    EXPECT_TRUE(tens.read("40", s));
    EXPECT_EQ(s.animationSlowdown, 40);
    // A switch with words of its own takes only those.
    const SettingEntry* window = findSetting("window");
    EXPECT_FALSE(window->read("on", s));
    EXPECT_TRUE(window->read("fullscreen", s));
    EXPECT_TRUE(s.fullScreen);
}

// The members are built in the order they are declared and each needs the one before it, so keep
// that order. The settings folder itself is not created here; tests that plant a file make it
// first.
class SettingsOnDisk : public ::testing::Test {
protected:
    TempDataHome temp;
    std::string folder = temp.root() + "/config/spindrel";
    SettingsFile file{folder};
};

// Loading must not create anything: the file appears with the first real change.
TEST_F(SettingsOnDisk, AMissingFileGivesTodaysDefaults) {
    EXPECT_TRUE(same(file.load(), Settings{}));
    EXPECT_FALSE(std::filesystem::exists(file.path()));
}

TEST_F(SettingsOnDisk, AChangeIsSavedAndReadBackByTheNextRun) {
    file.load();
    Settings now;
    EXPECT_TRUE(file.keepChanges(now));
    EXPECT_FALSE(std::filesystem::exists(file.path())) << "nothing changed, nothing written";
    now.scenery = false;
    now.animationSlowdown = 2;
    ASSERT_TRUE(file.keepChanges(now));
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask strips the file type bits and leaves the permissions: the folder is open to its
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    SettingsFile next{folder};
    EXPECT_TRUE(same(next.load(), now));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()), 1);
}

TEST_F(SettingsOnDisk, ThisRunsOptionsStayOutOfTheFile) {
    std::filesystem::create_directories(folder);
    writeAll(file.path(), "sound=on\nwindow=fullscreen\nscenery=on\n");
    Settings run = file.load();
    run.sound = false;        // --no-sound
    run.fullScreen = false;   // --windowed
    // startRun makes the options of this run the state to compare with. The later save then sees a
    // single difference, scenery, and leaves sound=on and window=fullscreen in the file as they
    // were.
    file.startRun(run);
    Settings now = run;
    now.scenery = false;      // the player turns the room off
    ASSERT_TRUE(file.keepChanges(now));
    // A second SettingsFile reads from disk, so the check does not rest on what the first one
    // remembers.
    Settings stored = SettingsFile{folder}.load();
    EXPECT_TRUE(stored.sound);
    EXPECT_TRUE(stored.fullScreen);
    EXPECT_FALSE(stored.scenery);
    // Switching the sound itself is the player's choice and is kept.
    now.sound = true;
    // The state compared with moves on at each call. The run began with sound off, so going
    // straight to off would be no change; by way of on, the second call sees on to off and writes
    // it.
    file.keepChanges(now);
    now.sound = false;
    ASSERT_TRUE(file.keepChanges(now));
    EXPECT_FALSE(SettingsFile{folder}.load().sound);
}

TEST_F(SettingsOnDisk, DamagedAndUnknownLinesSurviveASaveAsFarAsTheyCan) {
    std::filesystem::create_directories(folder);
    writeAll(file.path(), "symbols=on\nsound=loud\nscenery=off\n\x07\x07\n");
    // sound=loud cannot be read and gives the default, on. Turning it off is therefore a change,
    // and the save replaces the damaged line with sound=off. The line of control characters has no
    // key to be kept under and disappears.
    Settings now = file.load();
    EXPECT_FALSE(now.scenery);
    now.sound = false;
    ASSERT_TRUE(file.keepChanges(now));
    const std::string text = readAll(file.path());
    EXPECT_NE(text.find("symbols=on\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sound=off\n"), std::string::npos) << text;
    EXPECT_NE(text.find("scenery=off\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
}

TEST_F(SettingsOnDisk, AFolderThatCannotBeMadeFailsTheSave) {
    // A plain file named config blocks the path, so the folder config/spindrel cannot be made
    // beneath it.
    writeAll(temp.root() + "/config", "a file where the folder goes");
    file.load();
    Settings now;
    now.sound = false;
    EXPECT_FALSE(file.keepChanges(now));
    EXPECT_FALSE(SettingsFile{""}.keepChanges(now));
}

TEST_F(SettingsOnDisk, AFailedSaveIsToldOnceAndTheRunPlaysOn) {
    // Clears message boxes left by earlier tests, since the count below has to start from zero.
    fake::reset();
    writeAll(temp.root() + "/config", "a file where the folder goes");
    file.load();
    Settings now;
    now.sound = false;
    EXPECT_FALSE(file.keepChanges(now));
    now.symbols = true;
    EXPECT_FALSE(file.keepChanges(now));
    // The call returns true although nothing has reached the disk: the settings equal those of the
    // failed call before it, so there is nothing new to try.
    EXPECT_TRUE(file.keepChanges(now)) << "nothing new to save, nothing failed";
    ASSERT_EQ(fake::recorder().messageBoxes.size(), 1u);
    EXPECT_NE(fake::recorder().messageBoxes[0].find(file.path()), std::string::npos)
        << fake::recorder().messageBoxes[0];
    // Once the folder can be made, the next change saves everything the run changed.
    std::filesystem::remove(temp.root() + "/config");
    now.scenery = false;
    // Only scenery is new in this call, but sound and symbols from the two failed saves must be
    // written with it, as the comparison with now shows. The count of message boxes stays at one
    // throughout.
    ASSERT_TRUE(file.keepChanges(now));
    EXPECT_TRUE(same(SettingsFile{folder}.load(), now));
    EXPECT_EQ(fake::recorder().messageBoxes.size(), 1u);
}

TEST(SettingsInTheGame, ApplyAndCurrentAgreeWithTheController) {
    Game game;
    Controller controller{game};
    Settings wanted;
    wanted.sound = false;
    wanted.scenery = false;
    wanted.animationSlowdown = 2;
    wanted.fullScreen = true;
    wanted.pauseWhenAway = false;
    wanted.symbols = true;
    applySettings(wanted);
    EXPECT_FALSE(soundOn);
    EXPECT_FALSE(theSettings.scenery);
    EXPECT_FALSE(theSettings.pauseWhenAway);
    EXPECT_TRUE(theSettings.symbols);
    // Each step of slowdown adds two to the flip's five steps, so 2 gives 5 + 2 * 2 = 9.
    EXPECT_EQ(flipSteps, 9);
    EXPECT_TRUE(same(theSettings, wanted));
    // The keypad's steps are the file's steps.
    controller.speedUpAnimations();
    EXPECT_EQ(theSettings.animationSlowdown, 1);
    controller.speedUpAnimations();
    // The third call finds the slowdown already at 0 and must leave it there, with the flip at its
    // five steps.
    controller.speedUpAnimations();
    EXPECT_EQ(theSettings.animationSlowdown, 0);
    EXPECT_EQ(flipSteps, 5);
    controller.slowDownAnimations();
    EXPECT_EQ(theSettings.animationSlowdown, 1);
    // soundOn, theSettings and the step counts are globals that outlive the test, so applying the
    // defaults also restores them for whatever runs next.
    applySettings(Settings{});
    EXPECT_EQ(flipSteps, 5);
    EXPECT_EQ(spinSteps, 5);
    EXPECT_EQ(shrinkSteps, 10);
    EXPECT_EQ(fallRate, 25);
    EXPECT_TRUE(soundOn && theSettings.scenery && !theSettings.fullScreen && theSettings.pauseWhenAway &&
                !theSettings.symbols);
}

}  // namespace
