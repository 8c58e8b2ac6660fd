// One full frame of the scene on the software renderer, offscreen at the game's viewport
// size: the room, a full column of 150 blocks with a flip running, the cursor and the
// spikes, under the game's camera and lights. A frame must stay well inside the 33 ms tick.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "game/column.h"
#include "render/room.h"
#include "tests/support/gl_context.h"

namespace {

void setUpLights() {
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 1}, diffuse[] = {0.6f, 0.6f, 0.6f, 1};
    const GLfloat specular[] = {0.2f, 0.2f, 0.2f, 1}, position[] = {0, 0, 0.5f, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
}

void setProjection(int w, int h) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(65, static_cast<double>(w) / h, 1, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -5);
}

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

void drawFrame(const Room& room, const Column& column) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(0.2f, 0.2f, 1, 1);
    glPushMatrix();
    glRotatef(-90, 1, 0, 0);   // the start view: upright, cursor facing us
    glRotatef(282, 0, 0, 1);
    glTranslatef(0, 0, -1.5f);
    room.draw();
    column.draw();
    glPopMatrix();
}

struct Scene {
    OffscreenGl gl{700, 581};
    Room room;
    Column column{nullptr};

    Scene() {
        setUpLights();
        room.initTextures();
        setProjection(gl.width(), gl.height());
        fillColumn(column);
    }
};

void frame(benchmark::State& state, bool scenery) {
    static std::unique_ptr<Scene> scene;
    if (!scene) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        setenv("EGL_PLATFORM", "surfaceless", 0);
        scene = std::make_unique<Scene>();
    }
    if (!scene->gl.ok()) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    roomScenery = scenery;
    for (auto _ : state) {
        drawFrame(scene->room, scene->column);
        glFinish();   // the software renderer works when the frame is flushed
    }
    roomScenery = true;
}

void BM_Frame(benchmark::State& state) { frame(state, true); }
void BM_FramePlainRoom(benchmark::State& state) { frame(state, false); }

// Repetitions give the median the README quotes.
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FramePlainRoom)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
