// Texts shown as rows of wooden letter cubes, one per character, with random letters on the
// top and bottom faces. Letter cubes never move.
#pragma once

#include <string>
#include <vector>

#include "render/pixel_box.h"

class CubeWord;

constexpr int blankLetter = 26;

// A character's letter index: A..Z (either case) 0..25, everything else a blank.
int letterIndex(char c);

class LetterCube {
public:
    LetterCube(double size, CubeWord* word, int letter);

    int letter() const { return letter_; }
    void setLetter(int letter) { letter_ = letter; }
    void draw() const;   // hud/cube_word_draw.cpp

    int topLetter;
    int bottomLetter;
    CubeWord* word;
    double size;

private:
    int letter_;
};

class CubeWord {
public:
    CubeWord(int maxLetters, double size, const std::string& text);
    CubeWord(const CubeWord&) = delete;
    CubeWord& operator=(const CubeWord&) = delete;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // Only the cubes that may reach into within, if given.
    void draw(const PixelBox* within = nullptr) const;   // hud/cube_word_draw.cpp

    static void loadTextures();
    static unsigned letterTexture(int letter);

    int shownCount = 0;
    int maxLetters;
    std::vector<LetterCube> cubes;
    double size;

private:
    std::string text_;
};
