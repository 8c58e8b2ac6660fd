// Whole frames as the game draws them, offscreen on the software renderer at the game's
// viewport size: a game just over, so everything shows at once (the room with its spikes, a
// full column of 150 blocks with a flip, an explosion and a fall running, the cursor, the
// score panel and the game-over banner). Budget: median 4 ms, 99th percentile 8 ms. The
// welcome screen is timed as the game draws it there, the banner's box over the room's copy.
// With SPINDREL_FRAME_SHOTS=<folder> it writes each scene as a PPM instead, so a change to
// the drawing code can be checked against the picture it drew before (bench/compare_shots.py):
// play in each of the ten rooms with and without scenery, the spikes warning, a spin and a
// tilt under way. SPINDREL_FRAME_SIZE=WxH times another viewport: 1920x1061 is full screen
// on a 1920 x 1080 display, under the menu bar.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_graphics.h"
#include "app/projection.h"
#include "game/game.h"
#include "game/random.h"
#include "game/room.h"
#include "game/settings.h"
#include "tests/support/fake_platform.h"
#include "tests/support/gl_context.h"

namespace {

// Ten rows in every stack, the most a stack holds, a flip under way and a block exploding.
void fillColumn(Column& column) {
    column.stacks.assign(stackCount, std::deque<Block>());
    for (int i = 0; i < stackCount; ++i)
        for (int j = 0; j < 10; ++j)
            column.stacks[i].emplace_back(&column, j == 0 ? GreyColour : (i + 2 * j) % 6);
    column.riseProgress = 400;
    column.risePeriod = 1000;
    column.cursor = GridPos{3, 4};
    column.flipLeft = GridPos{3, 4};
    column.flipRight = GridPos{4, 4};
    column.flipLeftAngles = {-108};
    column.flipRightAngles = {108};
    column.at(9, 6).shrinkQueue = {0.5};
    column.at(10, 7).fallQueue = {FallFrame{0.2f, 0.95f, 1.05f}};
}

enum Scene { FullFrame, Welcome, HighScores, Play };

// The viewport asked for by SPINDREL_FRAME_SIZE, else the window's.
int frameSize(int which) {
    int size[2] = {700, 581};
    int w = 0, h = 0;
    const char* wanted = std::getenv("SPINDREL_FRAME_SIZE");
    if (wanted && std::sscanf(wanted, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) size[0] = w, size[1] = h;
    return size[which];
}

struct Bench {
    OffscreenGl gl{frameSize(0), frameSize(1)};
    std::unique_ptr<Game> game;
    std::unique_ptr<GameGraphics> graphics;

    // The same state every time it is asked for, down to the cubes' random letters and the
    // banner's wobble. Set up as the window does: graphics under the identity modelview (the
    // light's position is given in eye space), then the lens.
    void set(Scene scene, int room = 3) {
        soundOn = false;
        fake::recorder().frameKept = false;
        gameRandom().clock = [] { return 20261222u; };
        gameRandom().seedFromClock();
        game = std::make_unique<Game>();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        graphics = std::make_unique<GameGraphics>();
        graphics->init(*game);   // a new Game holds new texture names
        setProjection(gl.width(), gl.height());
        theSettings.scenery = true;
        for (int i = 0; i < 20; ++i) game->banner.tick();
        if (scene == Welcome) return;
        game->newGame();
        fillColumn(*game->column);
        game->room.index = room;
        if (scene != Play) game->gameOver();   // a score of 0 enters no table: no dialog
        for (int i = 0; i < 50; ++i) game->banner.tick();   // past the fade-in
        game->scorePanel->scoreDigits->setValue(4705);
        game->scorePanel->scoreDigits->rollTo(4725);       // the tens wheel mid-roll
        for (int i = 0; i < 7; ++i) game->scorePanel->tick();
        game->scorePanel->levelDigits->setValue(4);
        game->tiltAngles = {-85};
        game->spinAngles = {258};
        if (scene == HighScores) game->showHighScores();
    }

    void draw() {
        graphics->draw(*game);
        glFinish();   // the software renderer works when the frame is flushed
    }
};

Bench& bench() {
    static std::unique_ptr<Bench> b;
    if (!b) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("EGL_PLATFORM", "surfaceless", 0);
        // Loading the high scores must never read the player's own.
        setenv("XDG_DATA_HOME", "/nonexistent/spindrel-bench", 1);
        b = std::make_unique<Bench>();
    }
    return *b;
}

// CPU time of the whole process, every renderer thread with it, in seconds.
double processCpu() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(p * (v.size() - 1) + 0.5);
    return v[i];
}

// With kept, the buffer holds the last frame as the window's does, and a tick passes between
// frames: the banner wobbles at a still screen; in play the column rises and the spikes
// pulse, with the camera at rest, so only the column's box is drawn.
void frame(benchmark::State& state, Scene scene, bool scenery, int room = 3, bool kept = false) {
    Bench& b = bench();
    if (!b.gl.ok()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    b.set(scene, room);
    theSettings.scenery = scenery;
    fake::recorder().frameKept = kept;
    b.draw();   // first use records the display lists (and, kept, the room's copy)
    std::vector<double> times;
    const double cpu0 = processCpu();
    for (auto _ : state) {
        if (kept && scene == Play) {
            b.game->tickAnimation();
            b.game->tickRules();
        } else if (kept) {
            b.game->banner.tick();
        }
        const auto start = std::chrono::steady_clock::now();
        b.draw();
        const auto end = std::chrono::steady_clock::now();
        const double t = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(t);
        times.push_back(t);
    }
    // What a frame costs the machine, all the renderer's threads together.
    state.counters["cpu_ms"] = (processCpu() - cpu0) * 1e3 / static_cast<double>(times.size());
    theSettings.scenery = true;
    fake::recorder().frameKept = false;
    state.counters["median_ms"] = percentile(times, 0.5) * 1e3;
    state.counters["p99_ms"] = percentile(times, 0.99) * 1e3;
}

void BM_Frame(benchmark::State& state) { frame(state, FullFrame, true); }
void BM_FramePlainRoom(benchmark::State& state) { frame(state, FullFrame, false); }
void BM_FrameRoom0(benchmark::State& state) { frame(state, FullFrame, true, 0); }
void BM_FrameWelcome(benchmark::State& state) { frame(state, Welcome, true, 3, true); }
void BM_FrameWelcomeWhole(benchmark::State& state) { frame(state, Welcome, true); }
void BM_FramePlay(benchmark::State& state) { frame(state, Play, true, 0, true); }

// 600 frames a run is 20 s of play; three runs show the spread.
BENCHMARK(BM_Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600)->Repetitions(3);
BENCHMARK(BM_FramePlainRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
BENCHMARK(BM_FrameRoom0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
BENCHMARK(BM_FrameWelcome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
BENCHMARK(BM_FrameWelcomeWhole)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);
// Under 600 ticks: the rise brings in no new row, which would end this full column's game.
BENCHMARK(BM_FramePlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(3);

void writeShot(const std::string& path, const OffscreenGl& gl) {
    const std::vector<unsigned char> rgb = gl.readPixels();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", gl.width(), gl.height());
    // PPM rows run top down, OpenGL's bottom up.
    for (int y = gl.height() - 1; y >= 0; --y)
        std::fwrite(rgb.data() + static_cast<std::size_t>(y) * gl.width() * 3, 1,
                    static_cast<std::size_t>(gl.width()) * 3, f);
    std::fclose(f);
}

int writeShots(const std::string& folder) {
    Bench& b = bench();
    if (!b.gl.ok()) {
        std::fprintf(stderr, "no offscreen OpenGL context\n");
        return 1;
    }
    const struct {
        Scene scene;
        bool scenery;
        const char* name;
    } shots[] = {{FullFrame, true, "full"}, {FullFrame, false, "plain"},
                 {Welcome, true, "welcome"}, {HighScores, true, "high_scores"}};
    for (const auto& s : shots) {
        b.set(s.scene);
        theSettings.scenery = s.scenery;
        // Twice: the second frame replays what the first recorded.
        b.draw();
        writeShot(folder + "/" + s.name + "_first.ppm", b.gl);
        b.draw();
        writeShot(folder + "/" + s.name + ".ppm", b.gl);
    }
    // Play in every room, scenery on and off; then a spin and a tilt two ticks in.
    for (int room = 0; room < 10; ++room)
        for (bool scenery : {true, false}) {
            b.set(Play, room);
            theSettings.scenery = scenery;
            b.draw();
            writeShot(folder + "/play_room" + std::to_string(room) + (scenery ? "" : "_plain") +
                          ".ppm", b.gl);
        }
    theSettings.scenery = true;
    // The spikes warning, in sight over a lower column: stacks up to row 7, up to row 6 and
    // lower take turns round the ring, a few ticks into their pulse.
    b.set(Play, 0);
    const std::size_t heights[3] = {8, 7, 5};
    for (int i = 0; i < stackCount; ++i)
        b.game->column->stacks[i].resize(heights[i % 3], Block(nullptr, GreyColour));
    b.game->column->flipLeftAngles.clear();
    b.game->column->flipRightAngles.clear();
    b.game->tiltAngles = {-90};
    b.game->spinAngles = {282};
    for (int i = 0; i < 3; ++i) b.game->tickAnimation();
    b.draw();
    writeShot(folder + "/play_danger.ppm", b.gl);
    const struct {
        void (Game::*turn)(int);
        int degrees;
        const char* name;
    } turns[] = {{&Game::spin, 30, "spin"}, {&Game::tilt, 10, "tilt"}};
    for (const auto& t : turns) {
        b.set(Play, 0);
        b.game->tiltTotal = b.game->tiltAngles.front();
        (b.game.get()->*t.turn)(t.degrees);
        for (int i = 0; i < 2; ++i) b.game->tickAnimation();
        b.draw();
        writeShot(folder + "/play_" + t.name + ".ppm", b.gl);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* folder = std::getenv("SPINDREL_FRAME_SHOTS")) return writeShots(folder);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (bench().gl.ok())
        benchmark::AddCustomContext(
            "renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
