// Fuzzes the stored high-score record against a decoder of its own, written from the
// record's layout alone: any bytes decode as that one does, and load as its five entries in
// order (negative scores as 0) or as the defaults. What a table saves always reloads equal,
// whether it came from the store or from valid entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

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

// The layout: exactly 80 bytes, five 16-byte entries; bytes 0..11 a name of letters and
// spaces ended by a zero within the field, bytes 12..15 a two's-complement score, low byte
// first. Anything else is damaged.
std::optional<Entries> referenceDecode(const std::uint8_t* data, std::size_t size) {
    if (size != 80) return std::nullopt;
    Entries e;
    for (int i = 0; i < 5; ++i) {
        const std::uint8_t* field = data + 16 * i;
        const std::uint8_t* zero = std::find(field, field + 12, 0);
        if (zero == field + 12) return std::nullopt;
        if (!std::all_of(field, zero, [](std::uint8_t c) { return fuzz::letterOrSpace(c); })) return std::nullopt;
        e[i].name.assign(field, zero);
        const std::int64_t raw = field[12] | field[13] << 8 | field[14] << 16 | std::int64_t(field[15]) << 24;
        e[i].score = static_cast<std::int32_t>(raw >= 0x80000000LL ? raw - 0x100000000LL : raw);
    }
    return e;
}

// What the table shows of a record: the names cut to the ten cubes, negative scores as 0,
// best first, equal scores in their stored order.
Entries referenceShown(std::optional<Entries> decoded) {
    Entries e;
    if (!decoded) {
        e.fill({"empty", 0});
        return e;
    }
    e = *decoded;
    for (HighScoreEntry& x : e) {
        x.name = x.name.substr(0, 10);
        x.score = std::max(x.score, 0);
    }
    for (int i = 1; i < highScoreCount; ++i)   // insertion sort: stable by construction
        for (int j = i; j > 0 && e[j].score > e[j - 1].score; --j) std::swap(e[j], e[j - 1]);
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
    const std::optional<Entries> reference = referenceDecode(data, size);
    require(good == reference.has_value(), "the decoder refuses exactly the damaged records");
    if (good) {
        require(same(decoded, *reference), "the decoder reads what the layout says");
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
    require(same(entriesOf(table), referenceShown(reference)),
            "a record loads as its five entries in order or as the defaults");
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
