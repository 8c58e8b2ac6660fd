// Opening a web address with the desktop's browser. SDL starts the opener directly, without
// a shell, so the address is never parsed as a command.
#include "platform/shell.h"

namespace platform {

void openUrl(const std::string& url) {
    if (url.empty()) return;
    SDL_OpenURL(url.c_str());
}

}  // namespace platform
