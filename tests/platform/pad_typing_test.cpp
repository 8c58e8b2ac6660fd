// Typing a name with the pad: the letters and places each button gives.
#include "platform/pad_typing.h"

#include <gtest/gtest.h>

namespace {

const char* const nameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";

// Presses given as u, d, l, r and x (delete), from a box holding `start` with the place at
// its end.
std::string typed(const std::string& start, const std::string& presses, std::size_t* place = nullptr) {
    platform::PadTyping pad(nameLetters);
    std::string text = start;
    for (std::size_t i = 0; i < start.size(); ++i) pad.right(text);
    for (char p : presses) {
        switch (p) {
        case 'u': pad.up(text); break;
        case 'd': pad.down(text); break;
        case 'l': pad.left(); break;
        case 'r': pad.right(text); break;
        case 'x': pad.erase(text); break;
        }
    }
    if (place) *place = pad.place();
    return text;
}

TEST(PadTyping, ButtonsPickLettersAndPlaces) {
    struct Case {
        const char* start;
        const char* presses;
        const char* text;
        std::size_t place;
    };
    const Case cases[] = {
        {"", "", "", 0},
        {"", "u", "A", 0},            // a new place starts from A going up
        {"", "d", "Z", 0},            // and from Z going down
        {"", "uuu", "C", 0},
        {"", "ud", " ", 0},           // below A: the space, then Z
        {"", "udd", "Z", 0},
        {"", "uurddrdu", "BY ", 2},   // right moves on; a new place is filled by up or down
        {"", "rrr", "", 0},           // no moving on past an empty place
        {"", "uurulu", "CA", 0},      // left goes back to change a letter
        {"", "ddddddddddddddddddddddddddd", " ", 0},   // 27 presses go once round
        {"AB", "x", "A", 1},          // at the new place, delete takes the last letter
        {"AB", "lx", "A", 1},         // on a letter, delete takes that one
        {"AB", "llx", "B", 0},
        {"", "x", "", 0},
        {"A1", "lu", "AA", 1},        // a typed letter outside the set counts as the space
    };
    for (const Case& c : cases) {
        std::size_t place = 99;
        EXPECT_EQ(typed(c.start, c.presses, &place), c.text) << c.start << " + " << c.presses;
        EXPECT_EQ(place, c.place) << c.start << " + " << c.presses;
    }
}

}  // namespace
