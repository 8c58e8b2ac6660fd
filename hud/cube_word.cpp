// Letter cubes and cube words: which letter each cube shows and how a text is cut to the
// word's capacity. Drawing and the letter textures live in cube_word_draw.cpp.
#include "hud/cube_word.h"

#include "game/random.h"

int letterIndex(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Anything outside the alphabet has no picture, so it shows as a blank cube.
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return blankLetter;
}

LetterCube::LetterCube(double size, CubeWord* word, int letter)
    : word(word), size(size), letter_(letter) {
    // Top before bottom, so a seeded run gives the same cubes every time.
    topLetter = gameRandom().below(26);
    bottomLetter = gameRandom().below(26);
}

CubeWord::CubeWord(int maxLetters, double size, const std::string& text)
    : maxLetters(maxLetters), size(size) {
    text_ = text.substr(0, maxLetters);
    shownCount = static_cast<int>(text_.size());
    cubes.reserve(maxLetters);
    for (int i = 0; i < maxLetters; ++i) {
        char c = i < shownCount ? text_[i] : ' ';
        cubes.emplace_back(size, this, letterIndex(c));
    }
}

void CubeWord::setText(const std::string& text) {
    text_ = text.substr(0, maxLetters);
    shownCount = static_cast<int>(text_.size());
    // Cubes past the new text keep their old letter; they are not drawn.
    for (int i = 0; i < shownCount; ++i)
        cubes[i].setLetter(letterIndex(text_[i]));
}
