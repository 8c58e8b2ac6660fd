// Ten thousand characters of mixed UTF-8 pasted into the name box: the check refuses every
// character but letters and spaces, the dialog stays until a good name comes, and what the
// table stores is the first nine letters, which reload as they were saved.
#include <gtest/gtest.h>

#include <random>

#include "platform/value_store.h"
#include "scores/name_entry.h"
#include "tests/reliability/game_watch.h"

namespace {

using namespace reliability;

const std::string lettersMessage = "Name can only contain letters and spaces!";
const std::string emptyMessage = "Please Enter A Name!";

// What a paste can hold: letters, accented and foreign letters, emoji, combining marks,
// invisible characters, controls, zeros and broken sequences.
const std::vector<std::string> foreign = {
    "é", "ß", "Ω", "ж", "日", "本", "😀", "\xcc\x81", "\xe2\x80\x8d", "\xe2\x80\x8f", "\xc2\xa0",
    "\t", "\n", std::string(1, '\0'), "\x7f", "-", "1", "\xff", "\xc0\x80", "\x80", "\xe6\x97",
};

std::string paste(std::mt19937& rng, std::size_t characters, bool lettersOnly) {
    std::string text;
    for (std::size_t i = 0; i < characters; ++i) {
        const unsigned pick = rng() % 64;
        if (lettersOnly || pick < 40) text += pick % 9 == 0 ? ' ' : char((pick % 2 ? 'A' : 'a') + rng() % 26);
        else text += foreign[rng() % foreign.size()];
    }
    return text;
}

class InputName : public WatchedGame {};

TEST_F(InputName, TheCheckRefusesEveryCharacterButLettersAndSpaces) {
    std::mt19937 rng(10000);
    EXPECT_EQ(nameProblem(paste(rng, 10000, false)), lettersMessage);
    EXPECT_EQ(nameProblem(paste(rng, 10000, true)), nullptr);
    EXPECT_EQ(nameProblem(std::string(10000, ' ')), nullptr);
    EXPECT_EQ(nameProblem(""), emptyMessage);
    // One stray character anywhere in ten thousand letters is enough.
    for (const std::string& c : foreign)
        for (std::size_t at : {std::size_t(0), std::size_t(5000), std::size_t(10000)}) {
            std::string text = std::string(10000, 'A');
            text.insert(at, c);
            EXPECT_EQ(nameProblem(text), lettersMessage) << "character " << testing::PrintToString(c) << " at " << at;
        }
}

TEST_F(InputName, APasteIsRefusedUntilAGoodNameAndTheTableKeepsNineLetters) {
    std::mt19937 rng(20261222);
    const std::string good = paste(rng, 10000, true);
    fake::Recorder& r = fake::recorder();
    r.script = {{{{nameBoxId, paste(rng, 10000, false)}}, 1},
                {{{nameBoxId, paste(rng, 10000, false)}}, 2},
                {{{nameBoxId, ""}}, 2},
                {{{nameBoxId, good}}, 1}};
    Game game;
    Controller controller(game);
    game.newGame();
    game.addScore(3);
    game.gameOver();

    EXPECT_EQ(r.messageBoxes, (std::vector<std::string>{"Oops!: " + lettersMessage, "Oops!: " + lettersMessage,
                                                        "Oops!: " + emptyMessage}));
    EXPECT_EQ(r.abandonedDialogs, 0);
    EXPECT_EQ(enteredName, good.substr(0, 9));
    EXPECT_EQ(game.highScores.name(0), good.substr(0, 9));
    EXPECT_EQ(game.state(), GameState::ViewingHighScores);
    GameWatch watch;
    EXPECT_EQ(watch.check(game), "");

    // What was stored is what the next run shows.
    Game next;
    next.highScores.load();
    for (int i = 0; i < highScoreCount; ++i) {
        EXPECT_EQ(next.highScores.name(i), game.highScores.name(i)) << i;
        EXPECT_EQ(next.highScores.score(i), game.highScores.score(i)) << i;
    }
}

}  // namespace
