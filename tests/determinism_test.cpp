// The same input script and seed always end in the same state, and in the same
// state as on the machine that wrote the numbers below: the generator's draws, the
// angles and a played stage are pinned to fixed bits, not only compared with a
// second run of themselves.
//
// When a pinned number fails after a change meant to change the game (a stage, a
// rule, the generator), the message gives the new value: check that the change
// explains it, then write it here (the armed layouts' values in
// tests/golden/armed.pins). When it fails after a change meant to keep the
// game, that change altered what players see.
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/rng.h"
#include "platform/engine/steady_trig.h"
#include "shell/input_script.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

uint64_t bitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// ---- the generator -----------------------------------------------------------

// below(2^31 - 1) shows every bit of a draw: no single flipped bit of a 64-bit
// number leaves its remainder by that prime unchanged.
TEST(Determinism, TheGeneratorsFirstNumbersAreFixed) {
    constexpr int kPrime = 2147483647;
    Rng rng(1);
    std::vector<int> first;
    for (int i = 0; i < 6; ++i) first.push_back(rng.below(kPrime));
    EXPECT_EQ(first, (std::vector<int>{1869114882, 2009998995, 1085708675, 1433003918, 1795093432,
                                       1648568791}));
    // uniform() uses the top 53 bits of a draw, as a double's fraction.
    EXPECT_EQ(rng.uniform(0, 1), 0x1.da05dabd70afcp-2);
    EXPECT_EQ(rng.uniform(-90, 90), 0x1.17598403d4804p+6);
    // The run's second seed: what the game takes at the title and each stage start.
    rng.reseed();
    EXPECT_EQ(rng.below(kPrime), 538397632);
    // Another run seed starts another sequence.
    EXPECT_EQ(Rng(2).below(kPrime), 545130157);
}

// The tints' byte() is below(256) without its bookkeeping: the same numbers from
// the same draws, interleaved with draws against other bounds as the bugs make them.
TEST(Determinism, AByteIsWhatBelowTwoHundredFiftySixWouldHaveGiven) {
    Rng bytes(7), belows(7);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(bytes.byte(), belows.below(256)) << "draw " << i;
        if (i % 3 == 0) {
            ASSERT_EQ(bytes.below(601), belows.below(601)) << "draw " << i;
        }
    }
}

// ---- angles ------------------------------------------------------------------

// Exact comparisons of doubles written in hexadecimal: every bit counts.
TEST(Determinism, AnglesGiveFixedBits) {
    const double turns[][3] = {
        // degrees, sine, cosine
        {17.25, 0x1.2fa89839b2985p-2, 0x1.e8f85fc8f1553p-1},
        {45, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1},
        {123.4, 0x1.ab712ddbb4208p-1, -0x1.19d89c8f7c61bp-1},
        {-200.5, 0x1.669cc3854f11bp-2, -0x1.df937f47ca07cp-1},
        {359.999, -0x1.24d1521135b06p-16, 0x1.fffffffeb111dp-1},
        {1000.125, -0x1.f806c25684ea8p-1, 0x1.6807e1489cb32p-3},
    };
    for (const auto& [d, sine, cosine] : turns) {
        EXPECT_EQ(sinDegrees(d), sine) << d << ": " << std::hexfloat << sinDegrees(d);
        EXPECT_EQ(cosDegrees(d), cosine) << d << ": " << std::hexfloat << cosDegrees(d);
    }
    const double vectors[][3] = {
        // y, x, degrees
        {3, 4, 0x1.26f58ce59e23cp+5},     {-1, 7, -0x1.0429cc698770fp+3},
        {5, -0.25, 0x1.73731a5b0832ap+6}, {-60, -11, -0x1.918e30be40f1ap+6},
        {1e-9, 1, 0x1.ec2ac0687b0a8p-25},
    };
    for (const auto& [y, x, d] : vectors)
        EXPECT_EQ(atan2Degrees(y, x), d)
            << y << ", " << x << ": " << std::hexfloat << atan2Degrees(y, x);
}

// Whole and half right angles come out exact, so a body sent straight up moves
// straight up and a stick held at 45 degrees reads 45.
TEST(Determinism, RightAnglesAreExact) {
    const double sines[][2] = {{0, 0}, {90, 1}, {180, 0}, {270, -1}, {360, 0}, {-90, -1}, {450, 1}};
    for (const auto& [d, s] : sines) {
        EXPECT_EQ(sinDegrees(d), s) << d;
        EXPECT_EQ(cosDegrees(d - 90), s) << d;
    }
    EXPECT_FALSE(std::signbit(cosDegrees(90)));  // +0, never -0
    const double vectors[][3] = {{0, 1, 0},      {1, 1, 45},     {1, 0, 90},   {1, -1, 135},
                                 {0, -1, 180},   {-1, -1, -135}, {-1, 0, -90}, {-1, 1, -45},
                                 {2.5, 2.5, 45}, {0, 0, 0}};
    for (const auto& [y, x, d] : vectors) EXPECT_EQ(atan2Degrees(y, x), d) << y << ", " << x;
}

// Our own angles stay within a few units in the last place of the true ones.
TEST(Determinism, AnglesAreAccurate) {
    for (double d = -720; d <= 720; d += 0.37) {
        const double r = d * 3.14159265358979323846 / 180;
        EXPECT_NEAR(sinDegrees(d), std::sin(r), 1e-13) << d;
        EXPECT_NEAR(cosDegrees(d), std::cos(r), 1e-13) << d;
        const double y = std::sin(r) * 300, x = std::cos(r) * 200;
        EXPECT_NEAR(atan2Degrees(y, x), std::atan2(y, x) * 180 / 3.14159265358979323846, 1e-11)
            << d;
    }
}

// ---- a played stage ----------------------------------------------------------

// A hash of everything an entity shows of its state. Sprites count by name, so
// that a sprite added to the catalogue does not move the hash.
uint64_t hashScene(BugstageGame& game) {
    uint64_t h = 1469598103934665603ull;
    auto mixBits = [&](uint64_t bits) { h = (h ^ bits) * 1099511628211ull; };
    auto mix = [&](double v) { mixBits(bitsOf(v)); };
    Scene& scene = game.scene();
    for (Entity* e : scene.everyEntity()) {
        for (char c : e->kindName()) mixBits(static_cast<uint8_t>(c));
        if (e->sprite() >= 0)
            for (char c : game.sprites().at(e->sprite()).name) mixBits(static_cast<uint8_t>(c));
        for (double v :
             {e->x(), e->y(), e->frame, e->frameSpeed, e->xscale(), e->yscale(), e->rotation(),
              e->alpha, e->depth, e->speed, e->direction, double(e->active()), double(e->visible)})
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
    EXPECT_TRUE(openTestGame(app, storage.path(), &error, seed)) << error;
    GameState& s = app.game().state;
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
    return hashScene(app.game()) ^ static_cast<uint64_t>(s.hp * 4) ^
           (static_cast<uint64_t>(s.dead) << 40);
}

// Runs and jumps into the deep pit, holds the stick straight and the jump button
// while the stage starts again, then, alive once more, holds the stick at three
// slants: the hero keeps the last one's angle, which comes from the game's own
// trigonometry, so the end state sees it.
const char* kScript =
    "1 d\n40 d space\n41 d\n90 d space\n91 d\n150 touch:0:190:560 touch:1:1120:586\n"
    "151 touch:0:190:560\n300 a\n340 d space\n341 d\n400 touch:0:230:530\n"
    "460 touch:0:217:508\n520 touch:0:150:530\n600\n";

TEST(Determinism, SameScriptAndSeedSameEndState) {
    const uint64_t a = playR_n1(3, kScript);
    EXPECT_EQ(a, playR_n1(3, kScript));
    // The script changes where things end up, so the hash does see the play.
    EXPECT_NE(a, playR_n1(3, "1 a\n"));
    // And so does the seed (the clouds are placed at random).
    EXPECT_NE(a, playR_n1(4, kScript));
}

TEST(Determinism, AFixedRunOfTheFirstStageEndsInAFixedState) {
    EXPECT_EQ(playR_n1(3, kScript), 0xc8b876671e7f87caull) << std::hex << playR_n1(3, kScript);
}

// ---- the bug engine with every type armed -------------------------------------

// Everything hashScene sees, the tints and the sprites' numbers too: the rainbow
// and the swaps change little else on some layouts.
uint64_t hashArmedScene(BugstageGame& game) {
    uint64_t h = hashScene(game);
    auto mixBits = [&](uint64_t bits) { h = (h ^ bits) * 1099511628211ull; };
    for (Entity* e : game.scene().everyEntity()) {
        mixBits(static_cast<uint64_t>(e->tint.r) << 16 | e->tint.g << 8 | e->tint.b);
        mixBits(static_cast<uint64_t>(e->sprite() + 1));
    }
    mixBits(static_cast<uint64_t>(game.scene().entityCount()));
    // The generator's next draw shows that every draw came in the same order.
    mixBits(static_cast<uint64_t>(game.rng().below(2147483647)));
    return h;
}

// Stage 2700 + n plays endless layout n with all ten types on; the hero paces to
// and fro with a jump now and then, through blinks, swaps, hops and markings. A
// hero that falls (a wall turned to water under it) is put back into the armed
// stage at once, as the benchmark does.
uint64_t playArmed(int layout) {
    TempDir storage;
    App app;
    std::string error;
    EXPECT_TRUE(openTestGame(app, storage.path(), &error, 5)) << error;
    BugstageGame& g = app.game();
    const std::string scene = "r_nb" + std::to_string(layout);
    auto enter = [&] {
        g.state.mode = MODE_BUG2;
        g.state.stage = g.state.load = 2700 + layout;
        g.state.savezone = 0;
        EXPECT_TRUE(app.start(scene));
        g.state.bug = 1;  // as if the switch had just been pressed
    };
    enter();
    InputScript input;
    EXPECT_TRUE(input.parse(
        "1 d\n30\n60 a\n90\n120 d space\n121 d\n150\n200 a space\n201 a\n230\n300 d\n320\n",
        &error))
        << error;
    RecordingCanvas canvas;
    for (long t = 1; t <= 400; ++t) {
        g.setRealFps(60);
        g.tick(input.at(t), canvas);
        if (g.scene().name() != scene) enter();
    }
    return hashArmedScene(g);
}

// The pins of tests/golden/armed.pins, by layout name; one line a layout, so that
// a change to one layout touches its own line.
std::map<std::string, uint64_t> armedPins() {
    std::map<std::string, uint64_t> pins;
    std::ifstream in(std::string(BUGSTAGE_SOURCE_DIR) + "/tests/golden/armed.pins");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, hash;
        if (words >> name >> hash) pins[name] = std::stoull(hash, nullptr, 16);
    }
    return pins;
}

TEST(Determinism, EveryEndlessLayoutArmedWithAllTenTypesEndsInAFixedState) {
    const std::map<std::string, uint64_t> pinned = armedPins();
    ASSERT_EQ(pinned.size(), 30u) << "tests/golden/armed.pins holds a line for each layout";
    for (int layout = 1; layout <= 30; ++layout) {
        const std::string name = "r_nb" + std::to_string(layout);
        const uint64_t h = playArmed(layout);
        ASSERT_TRUE(pinned.count(name)) << name << " has no line in tests/golden/armed.pins";
        EXPECT_EQ(h, pinned.at(name))
            << name << ": 0x" << std::hex << std::setw(16) << std::setfill('0') << h;
    }
}

}  // namespace
}  // namespace bs::testing
