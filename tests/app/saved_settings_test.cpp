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

namespace {

// Reads in binary so that control bytes and line ends come back exactly as they were saved. A file
// that cannot be opened gives empty text, which makes the searches on it fail.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream closes at the end of the statement, so the text is in the file before the
// next load. Earlier content is replaced. It does not make the folder, so a test creates that
// first.
void writeAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Compares field by field. A setting left out of this list could be lost on the way through the
// file without a round-trip test noticing.
bool same(const SavedSettings& a, const SavedSettings& b) {
    return a.sound == b.sound && a.scenery == b.scenery &&
           a.animationSlowdown == b.animationSlowdown && a.fullScreen == b.fullScreen &&
           a.pauseWhenAway == b.pauseWhenAway && a.symbols == b.symbols;
}

// Five settings are moved off their defaults, so a key that was not written would read back as its
// default and fail the comparison.
TEST(SavedSettingsText, FormatReadsBackAndNamesEveryKey) {
    SavedSettings s;
    s.sound = false;
    s.animationSlowdown = 3;
    s.fullScreen = true;
    s.pauseWhenAway = false;
    s.symbols = true;
    const std::string text = formatSettings(s, {"future_key=1"});
    // The newline in front ties the match to the start of a line, so a key's name inside a longer
    // key does not count. It also means that the first key cannot open the text: some line has to
    // come before it.
    for (const SettingKey& key : settingKeys())
        EXPECT_NE(text.find(std::string("\n") + key.name + "="), std::string::npos) << key.name;
    std::vector<std::string> extra;
    EXPECT_TRUE(same(parseSettings(text, &extra), s));
    EXPECT_EQ(extra, std::vector<std::string>{"future_key=1"});
}

TEST(SavedSettingsText, DamagedAndUnknownLinesAreSkippedAndTheRestCount) {
    struct Case {
        std::string text;
        bool sound, scenery;
        int slowdown;
        bool fullScreen;
    };
    // A refused number falls back to 0 instead of being cut to the limit: 148 is kept, 149 gives
    // 0, not 148. The last case passes its length because a plain C string would end at the zero
    // byte inside it. That byte spoils the sound line, so sound stays on, while the scenery line
    // after it still counts.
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
    // These two keys have no column in the table. Each is tried with a value that differs from its
    // default and with a bad one, which must leave the default: on for the pause, off for the
    // symbols.
    EXPECT_FALSE(parseSettings("pause_when_away=off\n").pauseWhenAway);
    EXPECT_TRUE(parseSettings("pause_when_away=maybe\n").pauseWhenAway);
    EXPECT_TRUE(parseSettings("symbols=on\n").symbols);
    EXPECT_FALSE(parseSettings("symbols=maybe\n").symbols);
    for (const Case& c : cases) {
        const SavedSettings s = parseSettings(c.text);
        EXPECT_EQ(s.sound, c.sound) << c.text;
        EXPECT_EQ(s.scenery, c.scenery) << c.text;
        EXPECT_EQ(s.animationSlowdown, c.slowdown) << c.text;
        EXPECT_EQ(s.fullScreen, c.fullScreen) << c.text;
    }
}

// The blanks around the equals sign go, so a kept line is in the same form as a written one. A
// name with a blank in it and a line without an equals sign are dropped, and a known key such as
// sound is not reported as extra.
TEST(SavedSettingsText, OnlyWellFormedUnknownKeysAreKept) {
    std::vector<std::string> extra;
    parseSettings("future_switch = on\nBad Key=1\nno_equals\nsound=off\nlater.key=off\n", &extra);
    EXPECT_EQ(extra, (std::vector<std::string>{"future_switch=on", "later.key=off"}));
}

// The members are built in the order they are declared, and each needs the one before it: the
// folder's path comes from temp, the file's from the folder.
class SettingsOnDisk : public ::testing::Test {
protected:
    TempDataHome temp;
    std::string folder = temp.root() + "/config/spindrel";
    SettingsFile file{folder};
};

TEST_F(SettingsOnDisk, AMissingFileGivesTodaysDefaults) {
    EXPECT_TRUE(same(file.load(), SavedSettings{}));
    EXPECT_FALSE(std::filesystem::exists(file.path()));
}

// The first load sets what later settings are compared with. Equal settings report success without
// touching the disk, and only a difference creates the folder and the file.
TEST_F(SettingsOnDisk, AChangeIsSavedAndReadBackByTheNextRun) {
    file.load();
    SavedSettings now;
    EXPECT_TRUE(file.keepChanges(now));
    EXPECT_FALSE(std::filesystem::exists(file.path())) << "nothing changed, nothing written";
    now.scenery = false;
    now.animationSlowdown = 2;
    ASSERT_TRUE(file.keepChanges(now));
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits from the mode, which leaves the permissions: the owner
    // alone may enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A second object on the same folder stands for the next run, with nothing remembered from the
    // first.
    SettingsFile next{folder};
    EXPECT_TRUE(same(next.load(), now));
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()), 1);
}

TEST_F(SettingsOnDisk, ThisRunsOptionsStayOutOfTheFile) {
    std::filesystem::create_directories(folder);
    writeAll(file.path(), "sound=on\nwindow=fullscreen\nscenery=on\n");
    SavedSettings run = file.load();
    run.sound = false;        // --no-sound
    run.fullScreen = false;   // --windowed
    // From here on changes are measured against the run's options, not against the file. Only
    // scenery differs in the next save, so sound and window keep the values the file had.
    file.startRun(run);
    SavedSettings now = run;
    now.scenery = false;      // the player turns the room off
    ASSERT_TRUE(file.keepChanges(now));
    SavedSettings stored = SettingsFile{folder}.load();
    EXPECT_TRUE(stored.sound);
    EXPECT_TRUE(stored.fullScreen);
    EXPECT_FALSE(stored.scenery);
    // Switching the sound itself is the player's choice and is kept.
    now.sound = true;
    // Sound began this run as off, so setting it off straight away would be no change. Going
    // through on first makes the later off a real difference, which is then written.
    file.keepChanges(now);
    now.sound = false;
    ASSERT_TRUE(file.keepChanges(now));
    EXPECT_FALSE(SettingsFile{folder}.load().sound);
}

// The unreadable sound value loads as the default, on, so turning it off is a change and a good
// line takes the place of the damaged one. The line of control bytes is not carried over.
TEST_F(SettingsOnDisk, DamagedAndUnknownLinesSurviveASaveAsFarAsTheyCan) {
    std::filesystem::create_directories(folder);
    writeAll(file.path(), "symbols=on\nsound=loud\nscenery=off\n\x07\x07\n");
    SavedSettings now = file.load();
    EXPECT_FALSE(now.scenery);
    now.sound = false;
    ASSERT_TRUE(file.keepChanges(now));
    const std::string text = readAll(file.path());
    EXPECT_NE(text.find("symbols=on\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sound=off\n"), std::string::npos) << text;
    EXPECT_NE(text.find("scenery=off\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x07'), std::string::npos) << text;
}

// A plain file sits where a parent folder is needed, so the folder cannot be created. The save
// must report this through its result.
TEST_F(SettingsOnDisk, AFolderThatCannotBeMadeFailsTheSave) {
    writeAll(temp.root() + "/config", "a file where the folder goes");
    file.load();
    SavedSettings now;
    now.sound = false;
    EXPECT_FALSE(file.keepChanges(now));
    EXPECT_FALSE(SettingsFile{""}.keepChanges(now));
}

TEST(SettingsInTheGame, ApplyAndCurrentAgreeWithTheController) {
    Game game;
    Controller controller{game};
    SavedSettings wanted;
    wanted.sound = false;
    wanted.scenery = false;
    wanted.animationSlowdown = 2;
    wanted.fullScreen = true;
    wanted.pauseWhenAway = false;
    wanted.symbols = true;
    applySettings(wanted);
    EXPECT_FALSE(soundOn);
    EXPECT_FALSE(roomScenery);
    EXPECT_FALSE(pauseWhenAway);
    EXPECT_TRUE(blockSymbols);
    // Slowdown 0 stands for 5 flip steps, and the two slower steps asked for here make it 9.
    EXPECT_EQ(flipSteps, 9);
    EXPECT_TRUE(same(currentSettings(), wanted));
    // The keypad's steps are the file's steps.
    controller.speedUpAnimations();
    EXPECT_EQ(currentSettings().animationSlowdown, 1);
    controller.speedUpAnimations();
    // The slowdown goes from 2 to 1 to 0, and this third call must stay at 0. Nothing is stored up
    // below it, so one step slower afterwards gives 1 at once.
    controller.speedUpAnimations();
    EXPECT_EQ(currentSettings().animationSlowdown, 0);
    EXPECT_EQ(flipSteps, 5);
    controller.slowDownAnimations();
    EXPECT_EQ(currentSettings().animationSlowdown, 1);
    // The settings live in globals shared by the whole test program, so putting the defaults back
    // also keeps this test from changing those that run after it.
    applySettings(SavedSettings{});
    EXPECT_EQ(flipSteps, 5);
    EXPECT_EQ(spinSteps, 5);
    EXPECT_EQ(shrinkSteps, 10);
    EXPECT_EQ(fallRate, 25);
    EXPECT_TRUE(soundOn && roomScenery && !playFullScreen && pauseWhenAway && !blockSymbols);
}

}  // namespace
