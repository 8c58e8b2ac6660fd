// The five best scores: their 80-byte stored record, loading and saving it through the
// per-user value store, and the entry of a new score. Each entry lives in the cube word and
// cube number that show it; there is no second copy to keep in step.
#include "scores/high_score_table.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "platform/value_store.h"
#include "scores/name_entry.h"

namespace {

using Entries = std::array<HighScoreEntry, highScoreCount>;

const char* const storeKey = "Software\\Quillon\\Spindrel";
const char* const storeValue = "highscores";

constexpr int entrySize = 16;
constexpr int nameFieldSize = 12;
constexpr int nameLetters = 10;
// How long an entry waits for another program to let go of the record's lock.
constexpr int lockPatienceMs = 2000;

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

// Where a score goes: before the first entry it beats; equal scores stay above it.
// highScoreCount when it does not enter.
int placeFor(const Entries& entries, std::int32_t score) {
    int place = 0;
    while (place < highScoreCount && !(score > entries[place].score)) ++place;
    return place;
}

void insertEntry(Entries& entries, const HighScoreEntry& entry) {
    const int place = placeFor(entries, entry.score);
    if (place == highScoreCount) return;
    for (int i = highScoreCount - 1; i > place; --i) entries[i] = entries[i - 1];
    entries[place] = entry;
}

// A damaged record may hold its scores out of order or below zero: read as it stands, a
// zero-point game could push the best one out.
void putInOrder(Entries& entries) {
    for (HighScoreEntry& e : entries) e.score = std::max(e.score, 0);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
}

std::string recordPlace() {
    const std::string folder = store::keyFolder(storeKey);
    if (folder.empty()) return "the data folder (neither XDG_DATA_HOME nor HOME is set)";
    return folder + "/" + storeValue;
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

Entries HighScoreTable::stored(const Entries& held) const {
    // Without a folder there is nothing to compare with: what this run holds stays.
    if (!store::openKey(storeKey)) return held;
    std::vector<unsigned char> data;
    Entries entries;
    // One byte past the record, so that a longer value shows as damaged.
    if (store::readValue(storeKey, storeValue, highScoreRecordSize + 1, data) &&
        decodeHighScores(data.data(), data.size(), entries)) {
        putInOrder(entries);
    } else {
        entries = defaultEntries();
    }
    for (const HighScoreEntry& e : unsaved_) insertEntry(entries, e);
    return entries;
}

void HighScoreTable::load() { setEntries(*this, stored(entriesOf(*this))); }

bool HighScoreTable::save() const {
    if (!store::openKey(storeKey)) return false;
    HighScoreRecord record = encodeHighScores(entriesOf(*this));
    return store::writeValue(storeKey, storeValue, record.data(), record.size());
}

void HighScoreTable::submitScore(std::int32_t score) {
    load();
    const Entries before = entriesOf(*this);
    const int place = placeFor(before, score);
    if (place == highScoreCount) return;

    for (int i = highScoreCount - 1; i > place; --i) {
        scores[i]->setValue(this->score(i - 1));
        names[i]->setText(name(i - 1));
    }
    // A dialog torn down unanswered (the program ending under it) names no one.
    if (!showNameEntry()) {
        setEntries(*this, before);
        return;
    }
    if (enteredName.size() > typedNameLimit) enteredName.resize(typedNameLimit);
    const HighScoreEntry entry{enteredName, score};

    // Another game on the same folder may have saved while the dialog was open: the entry
    // goes into the record as it is now, under the lock, so neither game's entry is lost.
    bool ending = false;
    const int lock = store::lockValue(storeKey, storeValue, lockPatienceMs, [&ending](int ms) {
        ending = !platform::keepRunning(ms);
        return !ending;
    });
    const bool lockHeld = lock < 0 && errno == EWOULDBLOCK;
    Entries merged = stored(before);
    insertEntry(merged, entry);
    setEntries(*this, merged);
    // Under another's lock a save could drop that game's entry: this one waits in memory.
    const bool saved = !lockHeld && save();
    const int error = lockHeld ? EWOULDBLOCK : errno;
    store::unlockValue(lock);
    if (ending) {
        unsaved_.push_back(entry);
        return;
    }

    if (saved) {
        unsaved_.clear();
    } else {
        unsaved_.push_back(entry);
        tellUnsaved(error);
    }
    ownerShowHighScores(game);
}

void HighScoreTable::tellUnsaved(int error) {
    if (toldUnsaved_) return;
    toldUnsaved_ = true;
    const std::string why = error == EWOULDBLOCK ? "another program holds its lock (" +
                                                       recordPlace() + ".lock)"
                                                 : std::strerror(error);
    platform::messageBox("High scores cannot be saved to " + recordPlace() + ": " + why +
                             ".\n\nThis run's scores are kept until the game is closed.",
                         "Spindrel");
}
