// The five best scores: their 80-byte stored record, loading and saving it through the
// per-user value store, and the entry of a new score. Each entry lives in the cube word and
// cube number that show it; there is no second copy to keep in step.
#include "scores/high_score_table.h"

#include <vector>

#include "game/game.h"
#include "platform/value_store.h"
#include "scores/name_entry.h"

namespace {

using Entries = std::array<HighScoreEntry, highScoreCount>;

const char* const storeKey = "Software\\Quillon\\Spindrel";
const char* const storeValue = "highscores";

constexpr int entrySize = 16;
constexpr int nameFieldSize = 12;
constexpr int nameLetters = 10;
constexpr std::size_t typedNameLimit = 9;

bool letterOrSpace(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

Entries defaultEntries() {
    Entries entries;
    entries.fill(HighScoreEntry{"empty", 0});
    return entries;
}

Entries entriesOf(const HighScoreTable& table) {
    Entries entries;
    for (int i = 0; i < highScoreCount; ++i) entries[i] = {table.name(i), table.score(i)};
    return entries;
}

// At once, without the digit roll: the view shows the stored table, not a count-up.
void setEntries(HighScoreTable& table, const Entries& entries) {
    for (int i = 0; i < highScoreCount; ++i) {
        table.scores[i]->setValue(entries[i].score);
        table.names[i]->setText(entries[i].name);
    }
}

}  // namespace

HighScoreRecord encodeHighScores(const std::array<HighScoreEntry, highScoreCount>& entries) {
    HighScoreRecord record{};
    for (int i = 0; i < highScoreCount; ++i) {
        unsigned char* entry = record.data() + entrySize * i;
        // Room for the zero is kept even if a caller hands over a longer name.
        std::string name = entries[i].name.substr(0, nameFieldSize - 1);
        for (std::size_t c = 0; c < name.size(); ++c) entry[c] = static_cast<unsigned char>(name[c]);
        auto score = static_cast<std::uint32_t>(entries[i].score);
        for (int b = 0; b < 4; ++b) entry[nameFieldSize + b] = (score >> (8 * b)) & 0xFF;
    }
    return record;
}

bool decodeHighScores(const unsigned char* data, std::size_t size,
                      std::array<HighScoreEntry, highScoreCount>& entries) {
    if (data == nullptr || size != highScoreRecordSize) return false;
    std::array<HighScoreEntry, highScoreCount> decoded;
    for (int i = 0; i < highScoreCount; ++i) {
        const unsigned char* entry = data + entrySize * i;
        int length = 0;
        while (length < nameFieldSize && entry[length] != 0) {
            if (!letterOrSpace(entry[length])) return false;
            ++length;
        }
        if (length == nameFieldSize) return false;
        decoded[i].name.assign(reinterpret_cast<const char*>(entry), length);
        std::uint32_t score = 0;
        for (int b = 0; b < 4; ++b) score |= std::uint32_t(entry[nameFieldSize + b]) << (8 * b);
        decoded[i].score = static_cast<std::int32_t>(score);
    }
    entries = decoded;
    return true;
}

HighScoreTable::HighScoreTable(Game* game) : game(game) {
    // This order draws the cubes' random top and bottom letters in a fixed sequence.
    for (int i = 0; i < highScoreCount; ++i) {
        scores[i] = std::make_unique<CubeNumber>(5, 0.125);
        names[i] = std::make_unique<CubeWord>(nameLetters, 0.125, "");
    }
    title = std::make_unique<CubeWord>(12, 0.18, "High Scores");
}

void HighScoreTable::initGraphics() {
    CubeWord::loadTextures();
    CubeNumber::loadTextures();
    load();
}

void HighScoreTable::load() {
    // Without a folder there is nothing to compare with: what this run holds stays.
    if (!store::openKey(storeKey)) return;
    std::vector<unsigned char> data;
    Entries entries;
    // One byte past the record, so that a longer value shows as damaged.
    if (!store::readValue(storeKey, storeValue, highScoreRecordSize + 1, data) ||
        !decodeHighScores(data.data(), data.size(), entries)) {
        entries = defaultEntries();
    }
    setEntries(*this, entries);
}

void HighScoreTable::save() const {
    if (!store::openKey(storeKey)) return;
    HighScoreRecord record = encodeHighScores(entriesOf(*this));
    store::writeValue(storeKey, storeValue, record.data(), record.size());
}

void HighScoreTable::submitScore(std::int32_t score) {
    load();
    int place = 0;
    while (place < highScoreCount && !(score > this->score(place))) ++place;
    if (place == highScoreCount) return;

    Entries before = entriesOf(*this);
    for (int i = highScoreCount - 1; i > place; --i) {
        scores[i]->setValue(this->score(i - 1));
        names[i]->setText(name(i - 1));
    }
    showNameEntry();
    // A dialog torn down without a good name (the window closing under it) must not store
    // a name the record cannot hold: that would cost every score on the next load.
    if (nameProblem(enteredName) != nullptr) {
        setEntries(*this, before);
        return;
    }
    if (enteredName.size() > typedNameLimit) enteredName.resize(typedNameLimit);
    scores[place]->setValue(score);
    names[place]->setText(enteredName);
    save();
    game->showHighScores();
}
