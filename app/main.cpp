// The entry point: the command line, the saved settings, the process-wide Game and
// Controller, the main window with its menu bar, and the notices of the window handed to them.
#include <cstdio>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/controller.h"
#include "app/game_graphics.h"
#include "app/key_map.h"
#include "app/projection.h"
#include "app/settings_file.h"
#include "app/version.h"
#include "game/game.h"
#include "platform/platform.h"
#include "platform/value_store.h"

// Joins the platform's window to one Game and one Controller. main reads the command line, lays
// its options over the saved settings, puts the outcome into the game's globals, and then hands
// the window layout and the handlers to runWindow, whose result becomes the exit code. Keys, pad
// buttons and menu commands go to theController and are each followed by keepSettings; painting,
// resizing and the animation tick go to the drawing side.
Game theGame;
// Objects in one source file are constructed in the order they are defined, so theGame has to stay
// above this line to be complete when the Controller receives it.
Controller theController{theGame};

namespace {

GameGraphics theGraphics;
std::optional<SceneInputs> paintInputs;

SettingsFile settingsFile{SettingsFile::defaultFolder()};

platform::Menu mainMenu() {
    return {
        {"&File", {{cmd::NewGame, "&New Game\tF2"}, {cmd::Exit, "&Exit\tAlt-F4"}}},
        {"&Game",
         {{cmd::Pause, "&Pause\tP"},
          {cmd::Sound, "&Sound\tS"},
          {cmd::Room, "&Room\tR"},
          {cmd::ViewHighScores, "&View High Scores..."},
          {cmd::FullScreen, "&Full Screen\tF11"},
          {cmd::Symbols, "S&ymbols"},
          {cmd::Options, "&Options..."}}},
        {"&Help", {{cmd::Rules, "&Rules..."}, {cmd::About, "&About..."}}},
    };
}

// The keyboard's layout is known once the window is up: a key kept for an action that it no
// longer has, or one that clashes with another's (a file written by hand), goes back to its
// default for this run; the file keeps what it says.
void keepKeysOnLayout() {
    Settings now = theSettings;
    for (const std::string& line : keysOffLayout(now, platform::keyName))
        std::fprintf(stderr, "%s\n", line.c_str());
    for (const std::string& line : keysInClash(now, platform::keyName, platform::keyCodeAt))
        std::fprintf(stderr, "%s\n", line.c_str());
    if (now == theSettings) return;
    applySettings(now);
    settingsFile.startRun(now);
}

platform::WindowHandlers handlers() {
    platform::WindowHandlers h;
    h.onCreate = [] {
        keepKeysOnLayout();
        platform::startTimer(animationTimer, tickMs);
        theGraphics.init(theGame);
    };
    h.onDestroy = [] { platform::stopTimer(animationTimer); };
    h.onSize = [](int width, int height) { setProjection(width, height); };
    // A paint's inputs are built once: asked whether the frame is unchanged, the paint that
    // follows at once draws from the same ones.
    h.frameUnchanged = [] {
        paintInputs = sceneInputs(theGame);
        const bool same = theGraphics.unchanged(*paintInputs);
        if (same) paintInputs.reset();
        return same;
    };
    h.onPaint = [] {
        theGraphics.draw(theGame, paintInputs ? *paintInputs : sceneInputs(theGame));
        paintInputs.reset();
    };
    h.onKeyDown = [](int key, int scancode) { theController.onKeyDown(key, scancode); };
    h.onKeyRepeat = [](int key, int scancode) { theController.onKeyRepeat(key, scancode); };
    h.onPadButton = [](int button) { theController.onPadButton(button); };
    h.onPadRepeat = [](int button) { theController.onPadRepeat(button); };
    h.onTimer = [](int id) {
        if (id == animationTimer) {
            theGame.tickAnimation();
            platform::invalidate();
        } else if (id == rulesTimer) {
            theController.onRulesTimer();
        }
    };
    h.onInitMenu = [] { theController.onInitMenu(); };
    h.onCommand = [](int id) { theController.onCommand(id); };
    h.onAway = [] { theController.onAway(); };
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine options = parseCommandLine(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "spindrel: %s\n%s", options.error.c_str(), usageText().c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs(options.help ? usageText().c_str()
                                : ("spindrel " + std::string(spindrelVersion) + "\n").c_str(),
                   stdout);
        return 0;
    }
    if (!options.dataDir.empty()) store::useFolder(options.dataDir);

    // This run's options hold for the run; the file keeps only what the player changes.
    Settings settings = settingsFile.load();
    if (options.noSound) settings.sound = false;
    if (options.fullScreen) settings.fullScreen = *options.fullScreen;
    applySettings(settings);
    settingsFile.startRun(settings);
    theController.settingsChanged = [](const Settings& now) { settingsFile.keepChanges(now); };

    platform::WindowLayout wanted{"Spindrel!", 100, 100, 700, 600, iconId, mainMenu()};
    wanted.fullScreen = theSettings.fullScreen;
    int result = platform::runWindow(wanted, handlers());
    if (result != 0)
        platform::messageBox("Spindrel could not start. " + platform::windowFailure(), "Spindrel");
    return result;
}
