// The pad's letters: a place runs through the set and round again. A new place, or a letter
// typed from the keyboard that is not in the set, counts as the set's last letter, so up
// gives the first.
#include "platform/pad_typing.h"

namespace platform {

void PadTyping::turn(std::string& text, int step) {
    if (letters_.empty()) return;
    const int count = static_cast<int>(letters_.size());
    int index = count - 1;
    if (place_ < text.size()) {
        const std::size_t found = letters_.find(text[place_]);
        if (found != std::string::npos) index = static_cast<int>(found);
    }
    index = ((index + step) % count + count) % count;
    if (place_ < text.size())
        text[place_] = letters_[static_cast<std::size_t>(index)];
    else
        text += letters_[static_cast<std::size_t>(index)];
}

void PadTyping::erase(std::string& text) {
    if (place_ < text.size()) {
        text.erase(place_, 1);
    } else if (!text.empty()) {
        text.pop_back();
        place_ = text.size();
    }
}

}  // namespace platform
