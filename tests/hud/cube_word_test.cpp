// Cube words: letter indices, the cut to the word's capacity, text replacement, and the
// random top and bottom letters.
#include <gtest/gtest.h>

#include <string>

#include "game/random.h"
#include "hud/cube_word.h"

// Checks the text side of CubeWord without a GL context. Letters of either case map to 0 to 25 and
// other characters to blankLetter, and a word's front letters hold these same indices. The text is
// cut to the number of cubes, shownCount is its length after the cut, and text() gives it back
// with its case kept. Top and bottom letters come from the shared gameRandom() at construction and
// stay when setText runs.
TEST(CubeWord, LetterIndexCoversTheAlphabetAndBlanksTheRest) {
    // The neighbours of both letter ranges, @ and [ as well as ` and {, catch a bound that is off
    // by one; 0xE9 is negative where char is signed.
    const struct {
        char c;
        int index;
    } cases[] = {{'A', 0}, {'a', 0}, {'Z', 25}, {'z', 25}, {'M', 12}, {' ', blankLetter},
                 {'0', blankLetter}, {'@', blankLetter}, {'[', blankLetter}, {'`', blankLetter},
                 {'{', blankLetter}, {'\0', blankLetter}, {static_cast<char>(0xE9), blankLetter}};
    for (const auto& c : cases) EXPECT_EQ(letterIndex(c.c), c.index) << int(c.c);
}

TEST(CubeWord, KeepsTheTextAsGivenAndFillsTheRestWithBlanks) {
    CubeWord title(12, 0.18, "High Scores");
    EXPECT_EQ(title.text(), "High Scores");
    EXPECT_EQ(title.shownCount, 11);
    ASSERT_EQ(title.cubes.size(), 12u);
    // Entry 4 is the space inside the text and entry 11 the cube past its end; both are blank.
    const int expected[12] = {7, 8, 6, 7, blankLetter, 18, 2, 14, 17, 4, 18, blankLetter};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(title.cubes[i].letter(), expected[i]) << i;
        EXPECT_EQ(title.cubes[i].word, &title);
        EXPECT_DOUBLE_EQ(title.cubes[i].size, 0.18);
    }
}

TEST(CubeWord, EmptyTextGivesAllBlankCubes) {
    CubeWord name(10, 0.125, "");
    EXPECT_EQ(name.shownCount, 0);
    ASSERT_EQ(name.cubes.size(), 10u);
    for (const LetterCube& cube : name.cubes) EXPECT_EQ(cube.letter(), blankLetter);
}

TEST(CubeWord, LongTextsAreCut) {
    CubeWord word(5, 0.1, "Spindrel");
    EXPECT_EQ(word.text(), "Spind");
    EXPECT_EQ(word.shownCount, 5);
    word.setText("ABCDEFGH");
    EXPECT_EQ(word.text(), "ABCDE");
    EXPECT_EQ(word.shownCount, 5);
    EXPECT_EQ(word.cubes[4].letter(), 4);
}

TEST(CubeWord, SetTextReplacesOnlyTheFrontLettersOfTheNewText) {
    CubeWord word(5, 0.1, "LEVEL");
    int tops[5], bottoms[5];
    for (int i = 0; i < 5; ++i) {
        tops[i] = word.cubes[i].topLetter;
        bottoms[i] = word.cubes[i].bottomLetter;
    }
    word.setText("ab");
    EXPECT_EQ(word.text(), "ab");
    EXPECT_EQ(word.shownCount, 2);
    EXPECT_EQ(word.cubes[0].letter(), 0);
    EXPECT_EQ(word.cubes[1].letter(), 1);
    EXPECT_EQ(word.cubes[2].letter(), letterIndex('V'));   // kept, not drawn
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(word.cubes[i].topLetter, tops[i]);
        EXPECT_EQ(word.cubes[i].bottomLetter, bottoms[i]);
    }
}

TEST(CubeWord, TopAndBottomLettersComeFromTheGameRandomTopFirst) {
    gameRandom().seed(4242);
    CubeWord word(6, 0.1, "SCORES");
    // A second generator with the same seed repeats the sequence, so it predicts the letters as
    // long as both sides ask in the same order.
    Random replay;
    replay.seed(4242);
    for (const LetterCube& cube : word.cubes) {
        EXPECT_EQ(cube.topLetter, replay.below(26));
        EXPECT_EQ(cube.bottomLetter, replay.below(26));
    }
    CubeWord again(6, 0.1, "SCORES");
    // The shared generator has moved on since the first word. One differing cube is enough, as
    // single letters may coincide by chance.
    int differing = 0;
    for (int i = 0; i < 6; ++i)
        differing += again.cubes[i].topLetter != word.cubes[i].topLetter ||
                     again.cubes[i].bottomLetter != word.cubes[i].bottomLetter;
    EXPECT_GT(differing, 0);
}
