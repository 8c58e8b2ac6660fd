// The Rules box and the About box, laid out in dialog units; the About box's link opens the
// manual installed with the game's data (not under /usr/share/doc, which minimal installs
// may leave out), and says where it is when the desktop cannot open it.
#include "app/help_dialogs.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/version.h"
#include "platform/dialog_template_builder.h"
#include "platform/platform.h"

#ifndef SPINDREL_MANUAL_DIR
#define SPINDREL_MANUAL_DIR "/usr/local/share/spindrel/manual"
#endif

namespace {

bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Percent-encodes everything but unreserved characters and the slashes of the path.
std::string fileUrl(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' ||
                           c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

// The manual a build leaves beside its executable, a link into its source tree; empty when
// there is none, as for an installed game.
std::string manualBesideExecutable() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    exe[n] = '\0';
    std::string path(exe);
    path.erase(path.rfind('/') + 1);
    path += "manual.html";
    char real[PATH_MAX];
    return realpath(path.c_str(), real) ? std::string(real) : std::string();
}

}  // namespace

std::string manualPath() {
    const std::string installed = std::string(SPINDREL_MANUAL_DIR) + "/manual.html";
    const std::string beside = manualBesideExecutable();
    // A build that was never installed shows the manual of its source tree.
    return isFile(installed) || beside.empty() || !isFile(beside) ? installed : beside;
}

std::string manualUrl() { return fileUrl(manualPath()); }

void showRulesBox() {
    platform::DialogTemplateBuilder box("HelpBox", "Spindrel Rules", "Microsoft Sans Serif", 10);
    box.place(0, 0, 357, 230);
    box.okButton(300, 209, 50, 14);
    box.icon(166, 7, 20, 20);
    box.text("Rules:", 7, 21, 21, 8);
    box.text("-The goal of spindrel is to destroy as many blocks as possible by arranging "
             "same-colored blocks into rows of three or more (vertically or horizontally).",
             20, 35, 334, 17);
    box.text("-Arrange the blocks quickly because the column rises from the floor faster and "
             "faster as the levels progress! The game ends when  the column hits the spikes on "
             "the ceiling. ",
             20, 56, 334, 18);
    box.text("-Arrange the blocks in the column by flipping the two blocks marked by the cursor.",
             20, 78, 334, 9);
    box.text("-Move the cursor using the Arrow Keys.", 20, 91, 333, 8);
    box.text("-Flip two blocks by pressing the Space Bar.  (You can only flip blocks "
             "horizontally, not vertically)",
             20, 103, 334, 8);
    box.text("-Request new rows to rise from the ground by pressing SHIFT.", 20, 115, 317, 8);
    box.text("Scoring:", 7, 129, 26, 8);
    box.text("-The more blocks you destroy at once (with a single flip) the more points you get."
             "\n\n"
             "-Your score for each match is multiplied by the number of times falling blocks "
             "cascaded to cause that match."
             "\n\n"
             "-Your score for each match is multiplied by the current level.",
             20, 141, 332, 45);
    platform::runDialog(box.dialog(), [](int command, const platform::DialogTexts&) {
        return command == 1 || command == 2;
    });
}

void showAboutBox() {
    const std::string url = manualUrl();
    const std::string title = std::string("Spindrel v") + spindrelVersion;
    platform::DialogTemplateBuilder box("AboutBox", title, "MS Shell Dlg", 8);
    box.place(0, 0, 186, 111);
    box.okButton(64, 90, 50, 14);
    box.icon(6, 7, 20, 20);
    // Wide enough for a three-part version beside the icon.
    box.text(title, 67, 7, 80, 8);
    // Our credit lines are longer than the boxes they replace: centred across the box.
    box.centredText("Created by the Spindrel developers", 6, 20, 174, 10);
    box.centredText("Game idea: the classic panel-swapping puzzle", 6, 35, 174, 8);
    box.centredText("Block design: the Spindrel developers", 6, 48, 174, 8);
    box.link(aboutLinkId, url, 23, 74, 146, 8);
    platform::runDialog(box.dialog(), [url](int command, const platform::DialogTexts&) {
        if (command == aboutLinkId) {
            // The answer may come after the box has closed; it is told then.
            platform::openUrl(url, [](const std::string& why) {
                platform::messageBox("The desktop could not open the manual (" + why +
                                         "). Open this file in a web browser:\n" + manualPath(),
                                     "Spindrel");
            });
            return false;
        }
        return command == 1 || command == 2;
    });
}
