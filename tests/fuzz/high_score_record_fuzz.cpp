// Fuzzes the stored high-score record. Any bytes load either as five valid entries or as
// the defaults, through the decoder and through the table's load from the store; what a
// table saves always reloads equal, whether it came from the store or from valid entries.
#include <cstddef>
#include <cstdint>

#include "platform/value_store.h"
#include "scores/high_score_table.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Entries = std::array<HighScoreEntry, highScoreCount>;
using fuzz::require;

const char* const key = "Software\\Quillon\\Spindrel";

bool validName(const std::string& name, std::size_t limit) {
    if (name.size() > limit) return false;
    for (char c : name)
        if (!fuzz::letterOrSpace(static_cast<unsigned char>(c))) return false;
    return true;
}

bool same(const Entries& a, const Entries& b) {
    for (int i = 0; i < highScoreCount; ++i)
        if (a[i].name != b[i].name || a[i].score != b[i].score) return false;
    return true;
}

Entries entriesOf(const HighScoreTable& t) {
    Entries e;
    for (int i = 0; i < highScoreCount; ++i) e[i] = {t.name(i), t.score(i)};
    return e;
}

// The input read as a table a player could have made: names of letters and spaces up to
// ten long, any scores.
Entries madeFrom(const std::uint8_t* data, std::size_t size) {
    auto byte = [&](std::size_t i) -> std::uint8_t { return size ? data[i % size] : 0; };
    Entries e;
    std::size_t at = 0;
    for (int i = 0; i < highScoreCount; ++i) {
        std::string name;
        for (int n = byte(at++) % 11; n > 0; --n) {
            const int c = byte(at++) % 53;
            name += c == 52 ? ' ' : c < 26 ? char('A' + c) : char('a' + c - 26);
        }
        std::uint32_t score = 0;
        for (int b = 0; b < 4; ++b) score |= std::uint32_t(byte(at++)) << (8 * b);
        e[i] = {name, static_cast<std::int32_t>(score)};
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useOwnStore();
    require(store::openKey(key), "the store folder can be made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Entries decoded;
    const bool good = decodeHighScores(data, size, decoded);
    if (good) {
        for (const HighScoreEntry& e : decoded) require(validName(e.name, 11), "decoded names are letters and spaces");
        HighScoreRecord again = encodeHighScores(decoded);
        Entries twice;
        require(decodeHighScores(again.data(), again.size(), twice) && same(twice, decoded),
                "a decoded record encodes back to itself");
    }

    // The same bytes as the stored value, read by the table.
    require(store::writeValue(key, "highscores", data, size), "the store takes any bytes");
    HighScoreTable table(nullptr);
    table.load();
    for (int i = 0; i < highScoreCount; ++i) {
        const std::string name = good ? decoded[i].name.substr(0, 10) : "empty";
        const std::int32_t score = good ? decoded[i].score : 0;
        require(table.name(i) == name && table.score(i) == score,
                "a record loads as its five entries or as the defaults");
    }
    table.save();
    HighScoreTable reloaded(nullptr);
    reloaded.load();
    require(same(entriesOf(reloaded), entriesOf(table)), "a saved table reloads equal");

    const Entries made = madeFrom(data, size);
    HighScoreRecord record = encodeHighScores(made);
    Entries back;
    require(decodeHighScores(record.data(), record.size(), back) && same(back, made),
            "any table of valid entries reloads equal");
    return 0;
}
