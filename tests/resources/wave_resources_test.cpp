// The six embedded sounds against their stored forms: format, channels, bits, rate and
// length, found by resource name; none clips and none is silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

// Checks six waves, found by resource name, against a table of expected forms. The chunk finder
// walks the RIFF layout and hands back pointers into the embedded bytes, which the little-endian
// readers decode. One test compares headers and lengths; the others turn the data into samples in
// -1..1, decoding ADPCM where needed, to judge peaks, relative loudness and the closing fade. The
// table's order matters, because later tests pick sounds from it by index.
std::uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned first: as a plain int, a byte of 0x80 or more shifted by
    // 24 would run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

struct Chunk {
    const unsigned char* data = nullptr;
    std::uint32_t size = 0;
};

// Finds a chunk of a RIFF WAVE file, checking that every chunk lies inside the file.
Chunk findChunk(const EmbeddedResource& r, const char* id) {
    if (r.size < 12 || std::memcmp(r.data, "RIFF", 4) || std::memcmp(r.data + 8, "WAVE", 4))
        return {};
    std::size_t at = 12;
    while (at + 8 <= r.size) {
        std::uint32_t size = le32(r.data + at + 4);
        // The loop condition guarantees at + 8 <= r.size, so this subtraction cannot wrap; writing
        // it as a sum could.
        if (size > r.size - at - 8) return {};
        if (std::memcmp(r.data + at, id, 4) == 0) return {r.data + at + 8, size};
        // Chunks start on even offsets, so an odd size is followed by a pad byte it does not
        // count: size 5 advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

struct Form {
    const char* name;
    int format;  // 1 PCM, 2 Microsoft ADPCM
    int bits;
    int rate;
    double seconds;
};

// Index 3 is the reference for the mix and index 5 is the ADPCM sound; reordering the rows means
// changing those indices too.
const Form forms[] = {
    {"IDR_WELCOME", 1, 16, 8000, 3.26},  {"IDR_SWITCH", 1, 8, 11025, 0.49},
    {"IDR_CLICK", 1, 8, 8000, 0.06},     {"IDR_EXPLODE", 1, 8, 8000, 0.64},
    {"IDR_LEVELUP", 1, 8, 22050, 1.03},  {"IDR_GAMEOVER", 2, 4, 11025, 1.45},
};

TEST(WaveResources, EachHasItsStoredForm) {
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        EmbeddedResource r = findWaveResource(f.name);
        ASSERT_NE(r.data, nullptr);
        // The RIFF size field leaves out its own four bytes and the four of the tag before it.
        EXPECT_EQ(le32(r.data + 4) + 8, r.size) << "RIFF size";
        Chunk fmt = findChunk(r, "fmt ");
        Chunk data = findChunk(r, "data");
        // Guards the reads below, which reach byte 15; a missing chunk has size 0 and stops here
        // as well.
        ASSERT_GE(fmt.size, 16u);
        ASSERT_NE(data.data, nullptr);
        EXPECT_EQ(le16(fmt.data), f.format);
        EXPECT_EQ(le16(fmt.data + 2), 1) << "mono";
        EXPECT_EQ(le32(fmt.data + 4), std::uint32_t(f.rate));
        EXPECT_EQ(le16(fmt.data + 14), f.bits);
        const int blockAlign = le16(fmt.data + 12);
        double samples;
        if (f.format == 1) {
            EXPECT_EQ(blockAlign, f.bits / 8);
            EXPECT_EQ(le32(fmt.data + 8), std::uint32_t(f.rate * blockAlign)) << "byte rate";
            samples = double(data.size) / blockAlign;
        } else {
            ASSERT_GE(fmt.size, 20u);
            const int perBlock = le16(fmt.data + 18);
            // A mono block opens with a 7-byte header that already holds two samples, and each
            // further byte holds two more: 256 bytes would give 249 * 2 + 2 = 500.
            EXPECT_EQ(perBlock, (blockAlign - 7) * 2 + 2) << "samples per block";
            EXPECT_EQ(data.size % blockAlign, 0u) << "whole blocks";
            Chunk fact = findChunk(r, "fact");
            ASSERT_EQ(fact.size, 4u);
            samples = le32(fact.data);
            // The last block may be padded, so the true count in the fact chunk can be lower than
            // what the blocks hold.
            EXPECT_LE(samples, double(data.size / blockAlign * perBlock));
        }
        EXPECT_NEAR(samples / f.rate, f.seconds, 0.005);
    }
}

TEST(WaveResources, PcmNeitherClipsNorIsSilent) {
    for (const Form& f : forms) {
        if (f.format != 1) continue;
        SCOPED_TRACE(f.name);
        EmbeddedResource r = findWaveResource(f.name);
        Chunk data = findChunk(r, "data");
        ASSERT_NE(data.data, nullptr);
        double peak = 0;
        for (std::uint32_t i = 0; i < data.size; i += f.bits / 8) {
            // 8-bit PCM is unsigned around 128, 16-bit is signed. A byte of 255 gives 127 / 128 =
            // 0.992 and counts as clipping, while 254 gives 0.984 and passes.
            double v = f.bits == 8 ? (data.data[i] - 128) / 128.0
                                   : std::int16_t(le16(data.data + i)) / 32768.0;
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LT(peak, 0.99) << "clips";
        EXPECT_GT(peak, 0.3) << "too quiet";
    }
}

// Decodes mono Microsoft ADPCM blocks; false if a block names a predictor outside the
// standard seven.
bool decodeAdpcm(const unsigned char* data, std::uint32_t size, int blockAlign, std::vector<double>* out) {
    static const int adapt[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                  768, 614, 512, 409, 307, 230, 230, 230};
    static const int coef[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                   {240, 0}, {460, -208}, {392, -232}};
    // Each block restarts from its own header, so no state carries over; a partial block at the
    // end is ignored.
    for (std::uint32_t b = 0; b + blockAlign <= size; b += blockAlign) {
        const unsigned char* p = data + b;
        int pred = p[0];
        if (pred > 6) return false;
        int delta = std::int16_t(le16(p + 1));
        int s1 = std::int16_t(le16(p + 3)), s2 = std::int16_t(le16(p + 5));
        // The header stores the newer sample first, so the older one, s2, has to go out before s1.
        out->push_back(s2 / 32768.0);
        out->push_back(s1 / 32768.0);
        for (int i = 7; i < blockAlign; ++i)
            for (int nib : {p[i] >> 4, p[i] & 15}) {
                int q = nib >= 8 ? nib - 16 : nib;
                // Prediction from the last two samples plus the signed code times the step. With
                // predictor 0, s1 = 100, delta = 16 and nibble 15, q is -1 and v = 100 - 16 = 84.
                int v = ((s1 * coef[pred][0] + s2 * coef[pred][1]) >> 8) + q * delta;
                v = std::min(32767, std::max(-32768, v));
                s2 = s1;
                s1 = v;
                // The table is indexed by the raw nibble, not by q, and its factors are in 256ths.
                // Continuing the example, 230 * 16 >> 8 is 14, which the floor lifts back to 16.
                delta = std::max(16, (adapt[nib] * delta) >> 8);
                out->push_back(v / 32768.0);
            }
    }
    return true;
}

// The samples of a wave in -1..1, whatever its stored form.
std::vector<double> samplesOf(const Form& f) {
    EmbeddedResource r = findWaveResource(f.name);
    Chunk fmt = findChunk(r, "fmt ");
    Chunk data = findChunk(r, "data");
    std::vector<double> x;
    if (!data.data || fmt.size < 16) return x;
    if (f.format == 2) {
        Chunk fact = findChunk(r, "fact");
        if (!decodeAdpcm(data.data, data.size, le16(fmt.data + 12), &x)) return {};
        // Drops the padding samples of the last block; a fact count larger than the decoded length
        // changes nothing.
        if (fact.size == 4 && le32(fact.data) < x.size()) x.resize(le32(fact.data));
        return x;
    }
    for (std::uint32_t i = 0; i + f.bits / 8 <= data.size; i += f.bits / 8)
        x.push_back(f.bits == 8 ? (data.data[i] - 128) / 128.0 : std::int16_t(le16(data.data + i)) / 32768.0);
    return x;
}

TEST(WaveResources, AdpcmGameOverNeitherClipsNorIsSilent) {
    const std::vector<double> x = samplesOf(forms[5]);
    // Without this check a failed decode would only show up as a peak of 0, reported as too quiet.
    ASSERT_FALSE(x.empty()) << "no blocks, or one names a predictor outside the standard seven";
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.99) << "clips";
    EXPECT_GT(peak, 0.3) << "too quiet";
}

// dB RMS below full scale of samples [from, from + n).
double rmsDb(const std::vector<double>& x, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) sum += x[i] * x[i];
    return 10 * std::log10(std::max(sum / n, 1e-12));
}

// The mix: the explosion is the loudest, the flip and the landing sit about 6 dB under it,
// the jingles within 2 dB of it, measured over the first 150 ms as over the loudest; and
// every sound ends with a fade, its last 20 ms far under its loudest.
TEST(WaveResources, TheMixIsBalancedAndEverySoundFadesOut) {
    struct Loudness {
        double first, loudest, last;
    };
    std::vector<Loudness> level;
    for (const Form& f : forms) {
        const std::vector<double> x = samplesOf(f);
        // A sound shorter than 150 ms is measured whole: the click, about 480 samples, is under
        // the 1200 that 8000 Hz asks for, so its first and loudest levels are the same.
        const std::size_t w = std::min<std::size_t>(x.size(), 0.15 * f.rate);
        const std::size_t end = 0.02 * f.rate;
        // The tail start is an unsigned subtraction, so each sound must last at least 20 ms. The
        // -200 lies below the silence floor, so the first window measured replaces it.
        Loudness l{rmsDb(x, 0, w), -200, rmsDb(x, x.size() - end, end)};
        // The window slides in steps of about 5 ms, 40 samples at 8000 Hz.
        for (std::size_t i = 0; i + w <= x.size(); i += f.rate / 200) l.loudest = std::max(l.loudest, rmsDb(x, i, w));
        level.push_back(l);
    }
    const Loudness explosion = level[3];
    struct Band {
        const char* name;
        int index;
        double lo, hi;   // dB against the explosion
    } bands[] = {{"IDR_WELCOME", 0, -2, 0}, {"IDR_SWITCH", 1, -8, -4}, {"IDR_CLICK", 2, -8, -4},
                 {"IDR_LEVELUP", 4, -2, 0}, {"IDR_GAMEOVER", 5, -2, 0}};
    // Differences of decibels are ratios: with the explosion at -10 dB, the switch must lie
    // between -18 and -14 dB.
    for (const Band& b : bands) {
        SCOPED_TRACE(b.name);
        const Loudness& l = level[b.index];
        EXPECT_GE(l.first - explosion.first, b.lo);
        EXPECT_LE(l.first - explosion.first, b.hi);
        EXPECT_GE(l.loudest - explosion.loudest, b.lo);
        EXPECT_LE(l.loudest - explosion.loudest, b.hi);
    }
    // 24 dB is roughly a sixteenth of the amplitude, so a sound cut off at full level fails.
    for (std::size_t i = 0; i < level.size(); ++i)
        EXPECT_LT(level[i].last, level[i].loudest - 24) << forms[i].name << " stops dead";
}

TEST(WaveResources, UnknownNamesAreAbsent) {
    EXPECT_EQ(findWaveResource("IDR_NOTHING").data, nullptr);
    // Lookup is case-sensitive: the same name in capitals is in the table.
    EXPECT_EQ(findWaveResource("idr_click").data, nullptr);
    EXPECT_EQ(findWaveResource("").data, nullptr);
    EXPECT_EQ(findWaveResource(nullptr).data, nullptr);
}

}  // namespace
