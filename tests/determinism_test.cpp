// The same input script and seed always end in the same state.
#include <cstring>
#include <functional>

#include "shell/input_script.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

// A hash of everything an entity shows of its state.
uint64_t hashScene(Scene& scene) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (Entity* e : scene.everyEntity()) {
        for (char c : e->kindName()) mix(c);
        for (double v :
             {e->x(), e->y(), e->frame, e->frameSpeed, e->xscale(), e->yscale(), e->rotation(),
              e->alpha, e->depth, double(e->sprite()), double(e->active()), double(e->visible)})
            mix(v);
    }
    const Camera& c = scene.camera;
    for (double v : {c.left, c.top, c.width, c.height}) mix(v);
    return h;
}

uint64_t playR_n1(uint64_t seed, const std::string& script) {
    TempDir storage;
    App app;
    std::string error;
    EXPECT_TRUE(app.open({.contentDir = BUGSTAGE_CONTENT_DIR,
                          .storageDir = storage.path(),
                          .seed = seed,
                          .audioDevice = false},
                         &error))
        << error;
    GameState& s = app.game().gs;
    s.mode = MODE_NORMAL;
    s.stage = s.load = 1;
    EXPECT_TRUE(app.start("r_n1"));
    InputScript input;
    EXPECT_TRUE(input.parse(script, &error)) << error;
    RecordingCanvas canvas;
    for (long t = 1; t <= 900; ++t) {
        app.game().setRealFps(60);
        app.game().tick(input.at(t), canvas);
    }
    return hashScene(app.game().scene()) ^ static_cast<uint64_t>(s.hp * 4) ^
           (static_cast<uint64_t>(s.dead) << 40);
}

TEST(Determinism, SameScriptAndSeedSameEndState) {
    const std::string script =
        "1 d\n40 d space\n41 d\n90 d space\n91 d\n150 touch:0:190:560 touch:1:1120:586\n"
        "151 touch:0:190:560\n300 a\n340 d space\n341 d\n600\n";
    const uint64_t a = playR_n1(3, script);
    EXPECT_EQ(a, playR_n1(3, script));
    // The script changes where things end up, so the hash does see the play.
    EXPECT_NE(a, playR_n1(3, "1 a\n"));
}

}  // namespace
}  // namespace bs::testing
