// The five best scores of all runs with their names: the stored 80-byte record, the entry
// of a new score (with the name dialog) and the 3D view.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "hud/cube_number.h"
#include "hud/cube_word.h"

class Game;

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
    void load();
    void save() const;
    void submitScore(std::int32_t score);
    void draw() const;   // scores/high_score_table_draw.cpp

    int score(int i) const { return scores[i]->value(); }
    const std::string& name(int i) const { return names[i]->text(); }

    Game* game;
    std::array<std::unique_ptr<CubeNumber>, highScoreCount> scores;
    std::array<std::unique_ptr<CubeWord>, highScoreCount> names;
    std::unique_ptr<CubeWord> title;
};
