// The entry point: the process-wide Game and Controller, the main window with its menu bar,
// and the notices of the window handed to them.
#include <string>

#include "app/commands.h"
#include "app/controller.h"
#include "app/projection.h"
#include "game/game.h"
#include "platform/platform.h"
#include "render/room.h"

Game theGame;
Controller theController{theGame};

namespace {

platform::Menu mainMenu() {
    return {
        {"&File", {{cmd::NewGame, "&New Game\tF2"}, {cmd::Exit, "&Exit\tAlt-F4"}}},
        {"&Game",
         {{cmd::Pause, "&Pause\tP"},
          {cmd::Sound, "&Sound\tS"},
          {cmd::Room, "&Room\tR"},
          {cmd::ViewHighScores, "&View High Scores..."}}},
        {"&Help", {{cmd::Rules, "&Rules..."}, {cmd::About, "&About..."}}},
    };
}

platform::WindowHandlers handlers() {
    platform::WindowHandlers h;
    h.onCreate = [] {
        platform::startTimer(animationTimer, tickMs);
        roomScenery = true;
        theGame.initGraphics();
    };
    h.onDestroy = [] { platform::stopTimer(animationTimer); };
    h.onSize = [](int width, int height) { setProjection(width, height); };
    h.onPaint = [] { theGame.draw(); };
    h.onKeyDown = [](int key) { theController.onKeyDown(key); };
    h.onKeyRepeat = [](int key) { theController.onKeyRepeat(key); };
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
    return h;
}

}  // namespace

int main() {
    const platform::WindowLayout wanted{"Spindrel!", 100, 100, 700, 600, iconId, mainMenu()};
    int result = platform::runWindow(wanted, handlers());
    if (result != 0)
        platform::messageBox("Spindrel could not start. " + platform::windowFailure(), "Spindrel");
    return result;
}
