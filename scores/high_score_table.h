// The five best scores of all runs with their names: the stored 80-byte record, the entry
// of a new score (with the name dialog) and the 3D view.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hud/cube_number.h"
#include "hud/cube_word.h"

class Game;

// The table's call to its owner once a name is entered: the Game's showHighScores, defined
// beside it in game/game.cpp and declared here so that the table sees nothing else of it.
void ownerShowHighScores(Game* game);

constexpr int highScoreCount = 5;
constexpr int highScoreRecordSize = 80;

struct HighScoreEntry {
    std::string name;
    std::int32_t score;
};

using HighScoreRecord = std::array<unsigned char, highScoreRecordSize>;

// The record's byte layout: five 16-byte entries, a 12-byte name with its zero, then the
// score little-endian. decode() refuses a record that is damaged.
HighScoreRecord encodeHighScores(const std::array<HighScoreEntry, highScoreCount>& entries);
bool decodeHighScores(const unsigned char* data, std::size_t size,
                      std::array<HighScoreEntry, highScoreCount>& entries);

class HighScoreTable {
public:
    explicit HighScoreTable(Game* game);

    void initGraphics();
    // The stored table, with this run's entries that the store could not take.
    void load();
    // False with errno saying why when the record could not be written.
    bool save() const;
    void submitScore(std::int32_t score);
    void draw() const;   // scores/high_score_table_draw.cpp

    int score(int i) const { return scores[i]->value(); }
    const std::string& name(int i) const { return names[i]->text(); }

    Game* game;
    std::array<std::unique_ptr<CubeNumber>, highScoreCount> scores;
    std::array<std::unique_ptr<CubeWord>, highScoreCount> names;
    std::unique_ptr<CubeWord> title;

private:
    std::array<HighScoreEntry, highScoreCount> stored(
        const std::array<HighScoreEntry, highScoreCount>& held) const;
    void tellUnsaved(int error);

    // Entered in this run but not yet in the store: they stay in the table until it ends.
    std::vector<HighScoreEntry> unsaved_;
    bool toldUnsaved_ = false;
};
