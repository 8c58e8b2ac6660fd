// Typing with a gamepad into a dialog's edit box: up and down run the letter at the current
// place through a fixed set, left and right move between places, and one button deletes.
// Plain logic on the box's text, so the unit tests link it without SDL.
#pragma once

#include <string>

namespace platform {

class PadTyping {
public:
    // The letters up and down run through, in the order up takes them.
    explicit PadTyping(std::string letters) : letters_(std::move(letters)) {}

    // Each changes the text as the pad's button says; place() follows. A new place past the
    // end holds nothing until up or down gives it a letter.
    void up(std::string& text) { turn(text, 1); }
    void down(std::string& text) { turn(text, -1); }
    void left() { if (place_ > 0) --place_; }
    void right(const std::string& text) { if (place_ < text.size()) ++place_; }
    // Deletes the letter at the place, or at the new place the one before it.
    void erase(std::string& text);

    // 0 .. text.size(): the letter the pad works on, or the new place at the end.
    std::size_t place() const { return place_; }
    // Keeps the place inside a text changed by other means (the keyboard).
    void clampTo(const std::string& text) { if (place_ > text.size()) place_ = text.size(); }

private:
    void turn(std::string& text, int step);

    std::string letters_;
    std::size_t place_ = 0;
};

}  // namespace platform
