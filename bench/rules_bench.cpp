// The rules on a full column of 150 blocks (15 stacks of 10, the grey row included): one
// Column::tick while a cascade runs, the line search and the gravity pass. Each must stay far
// inside the 33 ms tick; the budget is 20 µs a call. Only the call itself is timed: the
// board is put back before each one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/random.h"
#include "game/settings.h"

namespace {

// A copied Column's blocks still point at the original; they must call back into the copy.
void adopt(Column& c) {
    for (auto& stack : c.stacks)
        for (Block& b : stack) b.column = &c;
}

void restore(Column& into, const Column& from) {
    into = from;
    adopt(into);
}

bool busy(const Column& c) {
    if (!c.flipLeftAngles.empty()) return true;
    for (const auto& stack : c.stacks)
        for (const Block& b : stack)
            if (!b.shrinkQueue.empty() || !b.fallQueue.empty()) return true;
    return false;
}

struct Board {
    Game game;
    Column& column = *game.column;
    Column full{nullptr};                // the repeatable full board, no animation running
    std::vector<Column> cascade;         // the board before each tick of the best cascade
    int passes = 0;                      // match passes of that cascade

    Board() {
        soundOn = false;                 // the fake platform would record every sound
        gameRandom().clock = [] { return 20261222u; };
        game.newGame();                  // only a game in play scores its cascades
        column.reset(9, 9);              // nine rows and the grey one: 150 blocks
        full = column;
        adopt(full);
        findCascade();
    }

    // Tries every flip of the board and keeps the one whose matches chain the longest.
    void findCascade() {
        for (int row = 1; row < 9; ++row)
            for (int stack = 0; stack < stackCount; ++stack) {
                std::vector<Column> ticks;
                restore(column, full);
                column.cursor = GridPos{stack, row};
                game.flip();
                while (busy(column) && ticks.size() < 400) {
                    ticks.push_back(column);
                    column.tick();
                }
                const int chained = game.scorePanel->cascade - 1;
                if (chained > passes) {
                    passes = chained;
                    cascade = std::move(ticks);
                }
            }
        game.scorePanel->reset();
    }
};

Board& board() {
    static std::unique_ptr<Board> b = std::make_unique<Board>();
    return *b;
}

template <class F>
void timeEach(benchmark::State& state, F&& call) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// Every tick from the flip's last frame until the board is still, in turn.
void BM_TickCascade(benchmark::State& state) {
    Board& b = board();
    if (b.passes < 2) {
        state.SkipWithError("no flip of the board starts a cascade");
        return;
    }
    // The few ticks that end a flip, a shrink or a fall do the work; the best time of each
    // tick over the run shows the dearest of them beside the mean.
    std::vector<double> best(b.cascade.size(), 1e9);
    std::size_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restore(b.column, b.cascade[k]);
        b.game.scorePanel->cascade = 1;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        b.column.tick();
        const auto end = std::chrono::steady_clock::now();
        const double t = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(t);
        if (t < best[k]) best[k] = t;
        k = (k + 1) % b.cascade.size();
    }
    double dearest = 0;
    for (double t : best)
        if (t < 1e9 && t > dearest) dearest = t;
    state.counters["dearest_us"] = dearest * 1e6;
    state.counters["passes"] = b.passes;
    state.counters["ticks"] = static_cast<double>(b.cascade.size());
}

// A full board without a line: the search every landing runs.
void BM_FindMatches(benchmark::State& state) {
    Board& b = board();
    restore(b.column, b.full);
    timeEach(state, [&] { b.column.findMatches(); });
}

// A full board with no gap: the pass after every explosion that turns out to move nothing.
void BM_ApplyGravity(benchmark::State& state) {
    Board& b = board();
    restore(b.column, b.full);
    timeEach(state, [&] { b.column.applyGravity(); });
}

// A full board with one horizontal line of five gone from the middle row: all above fall.
void BM_ApplyGravityAfterLine(benchmark::State& state) {
    Board& b = board();
    Column holed = b.full;
    adopt(holed);
    for (int s = 3; s < 8; ++s) holed.at(s, 4).setColour(EmptyColour);
    for (auto _ : state) {
        state.PauseTiming();
        restore(b.column, holed);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        b.column.applyGravity();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

#define RULES_BENCHMARK(name)                                                          \
    BENCHMARK(name)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->  \
        ReportAggregatesOnly(true)

RULES_BENCHMARK(BM_TickCascade);
RULES_BENCHMARK(BM_FindMatches);
RULES_BENCHMARK(BM_ApplyGravity);
RULES_BENCHMARK(BM_ApplyGravityAfterLine);

}  // namespace

BENCHMARK_MAIN();
