// The bug engine and its arming: the schedule, the switch, the checkpoint
// restart, and what each of the ten types does to a small running stage.
#include <algorithm>
#include <map>
#include <set>

#include "bugs/bug_schedule.h"
#include "core/controls.h"
#include "core/stage_controller.h"
#include "platform/sound/silent_audio.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

class Bugs : public StageFixture {
protected:
    // Builds the rows in the endless bug series at `stage`, whose schedule
    // decides the types, with the stage controller made last.
    void buildAt(int stage, std::vector<std::string> map, int mode = MODE_BUG2) {
        state().mode = mode;
        state().stage = stage;
        withController = true;
        build(std::move(map));
    }

    StageController& controller() { return as<StageController>(*scene().all("sys").front()); }
    SilentAudio& audio() { return dynamic_cast<SilentAudio&>(g().audio()); }

    // Arms the bugs so that the next tick is a working one.
    void armNow() {
        state().bug = 1;
        controller().delay = 1;
    }
    // Only these types on (the sprite pool follows, as at a stage start).
    void onlyTypes(std::initializer_list<int> types) {
        BugTypes on{};
        for (int t : types) on[t] = 1;
        int delay = 0;
        readyBugs(state(), delay, on, g().sprites());
    }

    std::vector<Entity*> allOf(const char* kind) { return scene().all(kind); }
    int spriteOf(const char* name) { return g().sprites().numberOf(name); }
};

TEST(BugSchedule, TypesFollowTheStageNumber) {
    struct Case {
        int stage;
        std::set<int> on;
    };
    const Case cases[] = {{1, {1}},
                          {2, {2}},
                          {10, {10}},
                          {11, {1}},
                          {30, {10}},
                          {31, {2}},
                          {61, {3}},
                          {300, {9}},
                          {301, {1, 2}},
                          {330, {10, 1}},
                          {601, {1, 2, 3}},
                          {2701, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                          // The last stages the endless list reaches: every type, and no overflow
                          // on the way (the sanitizers run this too).
                          {2147483646, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                          {2147483647, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    for (const Case& c : cases) {
        const BugTypes on = bugTypesOfStage(c.stage);
        std::set<int> got;
        for (int t = 1; t <= kBugTypes; ++t)
            if (on[t]) got.insert(t);
        EXPECT_EQ(got, c.on) << "stage " << c.stage;
        EXPECT_EQ(on[0], 0);
    }
}

TEST_F(Bugs, OnlySwappingStagesHoldASpritePoolOfTheFirstTwoHundred) {
    for (int stage : {1, 2, 3, 4}) {
        buildAt(stage, {"....", ".@..", "####"});
        const bool swaps = stage == 2 || stage == 3;
        EXPECT_EQ(state().sprlist.empty(), !swaps) << stage;
        if (!swaps) continue;
        EXPECT_TRUE(std::is_sorted(state().sprlist.begin(), state().sprlist.end()));
        EXPECT_EQ(state().sprlist.front(), 0);
        EXPECT_EQ(static_cast<int>(state().sprlist.size()), std::min(200, g().sprites().size()));
    }
}

TEST_F(Bugs, OutsideTheEndlessSeriesTheSwitchAndBlocksAreGone) {
    for (int mode : {MODE_NORMAL, MODE_NORMAL2, MODE_BUG2}) {
        buildAt(1, {".........", ".@..b..X.", "#########"}, mode);
        const int kept = mode == MODE_BUG2 ? 1 : 0;
        EXPECT_EQ(scene().count("bugbutton"), kept) << mode;
        EXPECT_EQ(scene().count("bugblock"), kept) << mode;
        for (int i = 0; i < 30; ++i) tick(keys({Key::D}));
        EXPECT_EQ(state().bug, kept) << mode;
        EXPECT_EQ(state().bugtype[1], kept) << mode;
    }
}

TEST_F(Bugs, SteppingOnTheSwitchArmsTheBugsAfterItsDelay) {
    // Stage 7 has only the invisible hero, which acts every working tick.
    buildAt(7, {"..........", ".@..b..X..", "##########"});
    ASSERT_EQ(scene().count("bugblock"), 1);
    const int bgm = state().bgm;
    sounds.clear();
    for (int i = 1; i <= 60 && state().bug == 0; ++i) tick(keys({Key::D}));
    ASSERT_EQ(state().bug, 1);
    Entity* sw = first("bugbutton");
    EXPECT_EQ(sw->sprite(), spriteOf("bug") + 1);
    EXPECT_EQ(state().bug2, 89);  // the banner's first frame is drawn at 89/90
    EXPECT_TRUE(std::count(canvas.texts.begin(), canvas.texts.end(), "버그가 가동됩니다!!") > 0);
    EXPECT_EQ(state().pausebgm, 1);
    EXPECT_TRUE(audio().isPaused(bgm));
    EXPECT_TRUE(played("bug"));
    EXPECT_EQ(scene().count("bugblock"), 0);
    // The press tick counts as the first armed tick; the bugs act on the fifteenth.
    for (int i = 1; i <= 13; ++i) {
        tick();
        EXPECT_EQ(hero()->alpha, 1) << "armed tick " << i + 1;
    }
    tick();
    EXPECT_EQ(hero()->alpha, 0);
    // The music comes back when the alarm has ended.
    for (int i = 0; i < 600 && state().pausebgm == 1; ++i) tick();
    EXPECT_EQ(state().pausebgm, 0);
    EXPECT_FALSE(audio().isPlaying("bug"));
    EXPECT_FALSE(audio().isPaused(bgm));
    EXPECT_TRUE(audio().isPlaying(bgm));
}

// The block under the switch grows its grass tuft a tick after the stage starts;
// the switch takes that one away a tick later and leaves the others.
TEST_F(Bugs, TheSwitchClearsTheGrassGrownUnderIt) {
    buildAt(1, {"..........", ".@....b...", "##########"});
    Entity* sw = first("bugbutton");
    auto tuftOnSwitch = [&] { return scene().firstMeeting(*sw, 0, 0, scene().kindId("grass")); };
    tick();
    ASSERT_NE(tuftOnSwitch(), nullptr);
    const int tufts = scene().count("grass");
    tick();
    EXPECT_EQ(tuftOnSwitch(), nullptr);
    EXPECT_EQ(scene().count("grass"), tufts - 1);
}

TEST_F(Bugs, ASecondSwitchPressedLaterRepeatsThePress) {
    buildAt(1, {"..............", ".@..b.....b.X.", "##############"});
    for (int i = 0; i < 60 && state().bug == 0; ++i) tick(keys({Key::D}));
    ASSERT_EQ(state().bug, 1);
    // A block put back after the first press stands until the second.
    scene().create("bugblock", 32 * 12 + 16, 48);
    for (int i = 0; i < 200 && state().pausebgm == 1; ++i) tick();
    ASSERT_EQ(state().pausebgm, 0);
    sounds.clear();
    for (int i = 0; i < 60 && state().pausebgm == 0; ++i) tick(keys({Key::D}));
    EXPECT_EQ(state().pausebgm, 1);
    EXPECT_EQ(state().bug2, 89);
    EXPECT_TRUE(played("bug"));
    EXPECT_EQ(scene().count("bugblock"), 0);
    for (Entity* sw : allOf("bugbutton")) EXPECT_EQ(sw->sprite(), spriteOf("bug") + 1);
}

TEST_F(Bugs, ACheckpointRestartIsArmedOnlyIfTakenWhileArmed) {
    struct Case {
        const char* why;
        std::string row;
        int armed;
    };
    const Case cases[] = {{"checkpoint after the switch", ".@.b...S....", 1},
                          {"checkpoint before the switch", ".@.S...b....", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        state().savezone = 0;
        state().bug = 0;
        const std::vector<std::string> map = {"............", c.row, "############"};
        buildAt(7, map);
        for (int i = 0; i < 60 && state().savezone == 0; ++i) tick(keys({Key::D}));
        ASSERT_EQ(state().savezone, 1);
        for (int i = 0; i < 200 && state().pausebgm == 1; ++i) tick();
        buildAt(7, map);  // the stage rebuilt after a death
        EXPECT_EQ(state().bug, c.armed);
        EXPECT_EQ(state().bug2, c.armed ? 90 : 0);
        EXPECT_EQ(state().pausebgm, 0);
        EXPECT_FALSE(audio().isPaused(state().bgm));
        EXPECT_EQ(first("bugbutton")->sprite(), spriteOf("bug"));  // unpressed again
        ticks(14);
        EXPECT_EQ(hero()->alpha, 1);
        tick();
        EXPECT_EQ(hero()->alpha, c.armed ? 0 : 1);
    }
}

TEST_F(Bugs, OnSlowTicksNoTypeActsAndNoCountdownMoves) {
    struct Case {
        double fps;
        bool acts;
    };
    for (const Case& c : {Case{40, false}, Case{41, true}, Case{20, false}}) {
        buildAt(1, {"..........", ".@........", "##########"});
        armNow();
        g().setRealFps(c.fps);
        g().tick({}, canvas);
        const std::vector<Entity*> dirt = allOf("dirt");
        const bool blinked =
            std::any_of(dirt.begin(), dirt.end(), [](Entity* e) { return e->alpha == 0; });
        EXPECT_EQ(blinked, c.acts) << c.fps;
        EXPECT_EQ(state().bugtype1delay, c.acts ? 7 : 0) << c.fps;
        EXPECT_LE(controller().delay, 0);  // the start delay runs down all the same
    }
}

// ---- the types, one by one ---------------------------------------------------

TEST_F(Bugs, BlinkingSparesTheHeroControlsPopupsAndPuffsAndKeepsLavaDim) {
    buildAt(1, {"....................", ".@..................", "####################",
                "LLLLLLLLLLLLLLLLLLLL"});
    for (int i = 0; i < 12; ++i) {
        scene().create("save2", 40.0 + 30 * i, 20);
        scene().create("effect", 40.0 + 30 * i, 70);
    }
    armNow();
    tick();
    int dark = 0, lit = 0;
    for (Entity* e : allOf("dirt")) (e->alpha == 0 ? dark : lit) += e->alpha == 0 || e->alpha == 1;
    EXPECT_GT(dark, 2);  // about a third of twenty
    EXPECT_GT(lit, 8);
    EXPECT_EQ(dark + lit, 20);
    int dimLava = 0;
    for (Entity* e : allOf("lava")) {
        EXPECT_TRUE(e->alpha == 0 || e->alpha == 0.85) << e->alpha;
        dimLava += e->alpha == 0.85;
    }
    EXPECT_GT(dimLava, 0);
    // A blink puts out about a third; the popups fade on their own, the puffs not yet.
    for (const char* spared : {"save2", "effect"})
        for (Entity* e : allOf(spared)) EXPECT_GT(e->alpha, 0.9) << spared;
    // Seven blinks more: the hero and the controls never change.
    for (int i = 0; i < 50; ++i) {
        tick();
        EXPECT_EQ(hero()->alpha, 1);
        for (Entity* c : allOf("button")) EXPECT_EQ(c->alpha, 0.5);
    }
}

TEST_F(Bugs, WithSightOnTheBlinkingShowsNoEffect) {
    buildAt(1, {"....................", ".@..................", "####################"});
    onlyTypes({1, 6});
    armNow();
    for (int i = 0; i < 30; ++i) {
        tick();
        for (Entity* e : allOf("dirt")) {
            const double d = distance(e->x(), e->y(), hero()->x(), hero()->y());
            EXPECT_EQ(e->alpha, d < 140 ? 1 : 0) << e->x();
        }
    }
}

TEST_F(Bugs, SightShowsMovingThingsFartherThanTheRest) {
    struct Case {
        const char* kind;
        double dx;
        double alpha;
    };
    const Case cases[] = {{"mob1", 150, 1},    {"dirt", 150, 0}, {"dirt", 130, 1},
                          {"lava", 130, 0.85}, {"mob1", 195, 0}, {"moveLR", 185, 1},
                          {"ladder", 141, 0}};
    buildAt(6, {"..........", ".@........", "##########"});
    std::vector<Entity*> made;
    for (const Case& c : cases) made.push_back(scene().create(c.kind, hero()->x() + c.dx, 21));
    armNow();
    tick();
    for (size_t i = 0; i < made.size(); ++i) {
        const double d = distance(made[i]->x(), made[i]->y(), hero()->x(), hero()->y());
        EXPECT_EQ(made[i]->alpha, cases[i].alpha) << cases[i].kind << " at " << d;
    }
}

TEST_F(Bugs, CharacterLooksSwapUnlessAStoneIsBesideTheHero) {
    struct Case {
        const char* why;
        std::vector<std::string> map;
        bool swaps;
    };
    const Case cases[] = {{"a stone beside", {"..........", ".@o.......", "##########"}, false},
                          {"no stone near", {"..........", ".@..o.....", "##########"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        buildAt(2, c.map);
        Entity* heart = scene().create("heart2", 250.5, 20.5);
        const int heroLook = hero()->sprite(), heartLook = heart->sprite();
        armNow();
        bool swapped = false, heartSwapped = false;
        for (int i = 0; i < 600; ++i) {
            tick();
            swapped |= hero()->sprite() != heroLook;
            const Sprite& look = g().sprites().at(hero()->sprite());
            EXPECT_TRUE(look.width <= 32 && look.height <= 32) << look.name;
            if (heart->sprite() != heartLook) {
                heartSwapped = true;
                EXPECT_EQ(heart->xscale(), 1);  // drawn at 1.5 until its first swap
            }
        }
        EXPECT_EQ(swapped, c.swaps);
        EXPECT_TRUE(heartSwapped);
    }
}

TEST_F(Bugs, RandomWallsWidenPlatformsAndSpareWhatIsNearAStone) {
    std::string floor(40, '#'), sky(40, '.'), planks(40, '=');
    buildAt(3, {planks, sky, sky, ".@.....", floor});
    Entity* stone = scene().create("stone", 100.5, 80.5);
    tick();  // the ground takes its surface look
    std::map<Entity*, int> looks;
    for (Entity* e : scene().all("wall")) looks[e] = e->sprite();
    armNow();
    ticks(600);
    int widened = 0, farChanged = 0;
    for (auto [e, look] : looks) {
        if (e == stone) {
            EXPECT_EQ(e->sprite(), look);
            continue;
        }
        if (e->sprite() == look) continue;
        const Sprite& s = g().sprites().at(e->sprite());
        if (e->kind() == scene().kindId("moveLR")) {
            ++widened;
            EXPECT_EQ(std::abs(e->xscale()), 2);
            EXPECT_TRUE(s.width <= 64 && s.height <= 32) << s.name;
        } else {
            EXPECT_GE(distance(e->x(), e->y(), stone->x(), stone->y()), 250) << e->x();
            EXPECT_TRUE(s.width <= 32 && s.height <= 32) << s.name;
            ++farChanged;
        }
    }
    EXPECT_GT(widened, 0);
    EXPECT_GT(farChanged, 0);
}

// Random looks spare what is within reach of a spinning spike (180 px) or a
// pulsing one (80 px), and a liquid that takes another look is half see-through.
TEST_F(Bugs, RandomWallsKeepClearOfSpikesAndHalveTheLiquids) {
    struct Case {
        const char* spike;
        double reach;
    };
    for (const Case& c : {Case{"gasi4", 180}, Case{"gasi3", 80}}) {
        SCOPED_TRACE(c.spike);
        const std::string sky(15, '.'), floor(15, '#');
        buildAt(3, {sky, sky, sky, sky, sky, sky, sky, floor, floor});
        onlyTypes({3});
        const double sx = 240, sy = 100;
        scene().create(c.spike, sx, sy);
        Entity* inside = scene().create("dirt", sx - (c.reach - 8), sy);
        Entity* outside = scene().create("dirt", sx + c.reach + 8, sy);
        std::vector<Entity*> pool;
        for (int i = 0; i < 6; ++i) pool.push_back(scene().create("waters", 48 + 32 * i, 180));
        tick();  // the blocks take their surface look
        const int dirtLook = inside->sprite();
        const double waterAlpha = pool[0]->alpha;
        armNow();
        bool outsideChanged = false;
        for (int t = 0; t < 6000; ++t) {
            tick();
            ASSERT_EQ(inside->sprite(), dirtLook) << "within " << c.reach << " on tick " << t;
            outsideChanged |= outside->sprite() != dirtLook;
        }
        EXPECT_TRUE(outsideChanged) << "beyond " << c.reach;
        // A new look (which may come out as the old one) leaves it half see-through.
        int changed = 0;
        for (Entity* w : pool) {
            EXPECT_TRUE(w->alpha == waterAlpha || w->alpha == 0.5) << w->alpha;
            changed += w->alpha == 0.5;
        }
        EXPECT_GT(changed, 0);
    }
}

TEST_F(Bugs, StrongerJumpsOnLandAndInWater) {
    struct Case {
        const char* why;
        std::vector<std::string> map;
        double jumpspeed;
    };
    const Case cases[] = {{"on land", {".....", ".@...", "#####"}, 30},
                          {"in water", {"~~~~~", "~a~~~", "#####"}, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        buildAt(4, c.map);
        ticks(3);
        armNow();
        tick();
        EXPECT_EQ(hero()->jumpspeed, c.jumpspeed);
    }
    // On land the hero never rises faster than 30 a tick.
    buildAt(4, {".....", ".@...", "#####"});
    armNow();
    tick();
    hero()->vsp = -45;
    tick();
    EXPECT_EQ(hero()->vsp, -30);
    tick(keys({Key::Space}));
    EXPECT_GE(hero()->vsp, -30);
    EXPECT_LT(hero()->vsp, -20);
}

TEST_F(Bugs, WaterSwapsNeverTakeWhatTheHeroOrAMonsterStandsOnOrSwimsIn) {
    std::string floor(30, '#'), sky(30, '.');
    std::string row = sky, pool = "~~~~~~~~~~" + std::string(20, '#');
    row[20] = '1';
    buildAt(5, {sky, row, floor, floor, pool, "~~~a~~~~~~" + std::string(20, '#'), floor});
    // The hero swims in the pool; one stands on the top floor as well.
    Entity* stander = scene().create("hero2", 32 * 5 + 16, 48);
    armNow();
    std::set<uint64_t> seen;
    int waters = 0, walls = 0, plain = 0, back = 0;
    for (Entity* e : scene().everyEntity()) seen.insert(e->serial());
    for (int i = 0; i < 900; ++i) {
        tick();
        for (Entity* e : scene().everyEntity()) {
            if (!seen.insert(e->serial()).second) continue;
            const std::string& kind = e->kindName();
            if (kind == "bugwater") {
                ++waters;
                EXPECT_FALSE(scene().meets(*e, 0, -1, g().kindIds.hero)) << "under the hero";
                EXPECT_FALSE(scene().meets(*e, 0, -1, g().kindIds.mob)) << "under a monster";
                EXPECT_EQ(e->tint, (Color{192, 192, 192}));
            } else if (kind == "bugwall") {
                ++walls;
                EXPECT_FALSE(scene().meets(*e, 0, 0, g().kindIds.hero)) << "round the hero";
                EXPECT_EQ(e->tint, (Color{64, 64, 64}));
            } else if (kind == "plainwall") {
                ++plain;
                // The old look, ground or a column's top, as a plain wall.
                EXPECT_TRUE(e->sprite() == spriteOf("dirt") || e->sprite() == spriteOf("dirt2"));
            } else if (kind == "waters") {
                ++back;
            }
        }
    }
    EXPECT_GT(waters, 0);
    EXPECT_GT(walls, 0);
    EXPECT_GT(plain, 0);
    EXPECT_GT(back, 0);
    (void)stander;
}

// The walls and the water trade places every thirty working ticks, never between;
// bug water with a monster in it stays water while the rest comes back.
TEST_F(Bugs, WaterSwapsComeEveryThirtyTicksAndSpareAMonstersWater) {
    const std::string sky(15, '.'), floor(15, '#'), pool = "~~~~~~~" + std::string(8, '#');
    buildAt(5, {sky, sky, sky, floor, pool, floor});
    onlyTypes({5});
    // Two cells of the floor as the swap leaves them, a monster in the first.
    auto bugWaterAt = [&](double x, double y) {
        Entity* wall = scene().atPoint(x, y, g().kindIds.wall).front();
        return scene().replace(*wall, scene().kindId("bugwater"), Scene::Carry::SpriteAndScales);
    };
    Entity* held = bugWaterAt(48, 112);
    Entity* mob = scene().create("mob1", 48, 112);
    Entity* free = bugWaterAt(400, 112);
    const EntityRef heldRef = held->ref(), freeRef = free->ref();
    armNow();
    std::set<uint64_t> seen;
    for (Entity* e : scene().everyEntity()) seen.insert(e->serial());
    std::vector<int> swapTicks;
    for (int t = 1; t <= 300; ++t) {
        mob->setPosition(48, 112);  // kept in its water
        tick();
        bool swapped = false;
        for (Entity* e : scene().everyEntity()) swapped |= seen.insert(e->serial()).second;
        if (swapped) swapTicks.push_back(t);
    }
    ASSERT_GE(swapTicks.size(), 5u);
    for (size_t i = 1; i < swapTicks.size(); ++i)
        EXPECT_EQ(swapTicks[i] - swapTicks[i - 1], 30) << "after tick " << swapTicks[i - 1];
    EXPECT_NE(scene().find(heldRef), nullptr) << "the monster's water came back as a wall";
    EXPECT_EQ(scene().find(freeRef), nullptr) << "the other bug water never came back";
}

TEST_F(Bugs, GroundBackFromBugWaterIsFloorForAStone) {
    const std::string sky(15, '.'), floor(15, '#');
    buildAt(5, {sky, sky, "@" + sky.substr(1), floor});
    onlyTypes({5});
    armNow();
    // Wait for a cell of the floor to turn to water and come back as a wall.
    Entity* back = nullptr;
    for (int i = 0; i < 1200 && !back; ++i) {
        tick();
        for (Entity* e : scene().all("plainwall"))
            if (e->x() > 64) back = e;
    }
    ASSERT_NE(back, nullptr) << "no ground came back from bug water";
    // A stone dropped onto it lands there instead of falling out of the stage.
    const EntityRef wall = back->ref();
    const double floorY = back->y();
    Entity* stone = scene().create("stone", back->x(), floorY - 64);
    const EntityRef ref = stone->ref();
    ticks(60);
    ASSERT_NE(scene().find(wall), nullptr);
    ASSERT_NE(scene().find(ref), nullptr) << "the stone fell through";
    EXPECT_EQ(scene().find(ref)->y(), floorY - 32);
}

TEST_F(Bugs, AfterimagesAreFrozenAndLastTheirLifetime) {
    buildAt(7, {"..........", ".@........", "##########"});
    armNow();
    std::map<uint64_t, int> madeAt;
    std::map<uint64_t, EntityRef> refs;
    int tickNo = 0, goneRight = 0;
    for (; tickNo < 1900; ++tickNo) {
        tick();
        EXPECT_EQ(hero()->alpha, 0);
        for (Entity* e : allOf("shadow")) {
            if (madeAt.emplace(e->serial(), tickNo).second) {
                refs[e->serial()] = e->ref();
                EXPECT_EQ(e->frameSpeed, 0);
                EXPECT_EQ(e->alpha, 1);
                EXPECT_EQ(e->sprite(), hero()->sprite());
            }
        }
        for (auto& [serial, at] : madeAt) {
            const bool alive = scene().find(refs[serial]) != nullptr;
            if (tickNo - at < 1801) {
                EXPECT_TRUE(alive) << serial;
            }
            if (tickNo - at == 1801) {
                EXPECT_FALSE(alive) << serial;
                ++goneRight;
            }
        }
    }
    const int early =
        std::count_if(madeAt.begin(), madeAt.end(), [](auto& m) { return m.second < 1500; });
    EXPECT_GT(early, 60);  // about one every fifteen ticks
    EXPECT_LT(early, 140);
    EXPECT_GT(goneRight, 0);
}

TEST_F(Bugs, HopsSpareWhatIsNearACheckpointOrASpinningSpike) {
    std::string floor(40, '#'), sky(40, '.');
    std::vector<std::string> map = {sky, sky, sky, sky, sky, sky, floor, floor, floor};
    map[5][2] = '@';
    map[5][12] = 'S';
    map[3][28] = '*';
    map[2][12] = '~';  // water near the checkpoint hops all the same
    buildAt(8, map);
    Entity* save = first("save");
    Entity* spike = first("gasi4");
    Entity* water = first("waters");
    std::map<Entity*, Vec> start;
    for (Entity* e : scene().all("dirt")) start[e] = {e->x(), e->y()};
    const Vec waterAt{water->x(), water->y()};
    const Vec underHero{hero()->x(), hero()->y() + 32};
    armNow();
    ticks(900);  // ten hops
    int hopped = 0;
    for (auto [e, at] : start) {
        if (e->removed()) continue;
        const bool moved = e->x() != at.x || e->y() != at.y;
        hopped += moved;
        const bool spared = distance(at.x, at.y, save->x(), save->y()) < 80 ||
                            distance(at.x, at.y, spike->x(), spike->y()) < 180 ||
                            (at.x == underHero.x && at.y == underHero.y);
        if (spared) {
            EXPECT_FALSE(moved) << at.x << "," << at.y;
        }
    }
    EXPECT_GT(hopped, 10);
    EXPECT_TRUE(water->x() != waterAt.x || water->y() != waterAt.y);
}

TEST_F(Bugs, WanderingControlsMoveOnlyWhileTheHeroStandsOrSwims) {
    struct Case {
        const char* why;
        bool jumping;
        bool moves;
    };
    for (const Case& c :
         {Case{"standing", false, true}, Case{"jumping all the while", true, false}}) {
        SCOPED_TRACE(c.why);
        buildAt(9, {"..........", "..........", "..........", "..........", ".@........",
                    "##########"});
        armNow();
        tick();
        ASSERT_EQ(scene().count("btn1") + scene().count("btn2"), 0);
        ASSERT_EQ(allOf("btn11").size(), 1u);
        ASSERT_EQ(allOf("btn21").size(), 1u);
        auto& stick = as<WanderingJoystick>(*first("btn11"));
        auto& jump = as<WanderingJumpButton>(*first("btn21"));
        const Vec place{stick.xx, stick.yy}, jumpPlace{jump.xx, jump.yy};
        EXPECT_EQ(stick.x(), scene().camera.left + stick.xx);  // in place at once
        bool moved = false;
        for (int i = 0; i < 320; ++i) {
            tick(c.jumping && i % 2 == 0 ? keys({Key::Space}) : RawInput{});
            moved |= stick.xx != place.x || stick.yy != place.y || jump.xx != jumpPlace.x;
        }
        EXPECT_EQ(moved, c.moves);
    }
}

TEST_F(Bugs, WanderingControlsKeepOutOfTheMiddleOnTheirOwnSides) {
    buildAt(9, {"..........", ".@........", "##########"});
    armNow();
    tick();
    auto& stick = as<WanderingJoystick>(*first("btn11"));
    auto& jump = as<WanderingJumpButton>(*first("btn21"));
    for (int i = 0; i < 300; ++i) {
        stick.wander();
        EXPECT_TRUE(stick.xx >= 70 && stick.xx <= 190) << stick.xx;
        EXPECT_TRUE(stick.yy >= 60 && stick.yy <= 210) << stick.yy;
        EXPECT_TRUE(jump.xx >= 290 && jump.xx <= 420) << jump.xx;
        EXPECT_TRUE(jump.yy >= 50 && jump.yy <= 220) << jump.yy;
        EXPECT_GE(distance(stick.xx, stick.yy, 240, 135), 70);
        EXPECT_GE(distance(jump.xx, jump.yy, 240, 135), 70);
        EXPECT_EQ(jump.x(), scene().camera.left + jump.xx);
    }
}

// The fixed controls stand in their places from the tick they are made: a thumb
// already on them when the stage starts works in its very first tick.
TEST_F(Bugs, ControlsCatchATouchInTheStagesFirstTick) {
    struct Case {
        const char* why;
        RawInput touch;
        bool runs, jumps;
    };
    const Case cases[] = {{"stick held right", touches({stickAt(0, 0)}), true, false},
                          {"jump button pressed", touches({{1, kJumpX, kJumpY}}), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        buildAt(1, {"..........", "..........", ".@........", "##########"}, MODE_NORMAL);
        tick(c.touch);
        EXPECT_EQ(hero()->hsp > 0, c.runs);
        EXPECT_EQ(hero()->vsp < 0, c.jumps);
    }
}

TEST_F(Bugs, AnOpenDialogStaysAsItIsDrawn) {
    buildAt(10, {"..........", ".@........", "##########"});
    RawInput back;
    back.back = true;
    tick(back);  // the leave prompt
    ASSERT_GT(scene().count("pop"), 0);
    onlyTypes({1, 6, 8, 10});
    armNow();
    struct Look {
        double x, y, xs, ys, alpha;
        Color tint;
    };
    std::map<Entity*, Look> before;
    for (Entity* e : scene().everyEntity())
        if (e->is("pop") || e->is("pop2") || e->is("pop3"))
            before[e] = {e->x(), e->y(), e->xscale(), e->yscale(), e->alpha, e->tint};
    ticks(100);
    ASSERT_GT(scene().count("pop"), 0);
    for (auto& [e, look] : before) {
        if (e->removed()) continue;
        EXPECT_EQ(e->alpha, look.alpha) << e->kindName();
        EXPECT_EQ(e->tint, look.tint) << e->kindName();
        EXPECT_EQ(e->xscale(), look.xs) << e->kindName();
        EXPECT_EQ(e->x(), look.x) << e->kindName();
    }
}

// The wandering twins need no half of the screen: the joystick is caught on the
// right and let go only when the touch is lifted, the button pressed on the left.
TEST_F(Bugs, WanderingControlsWorkOnEitherSideAndLetGoOnlyWhenLifted) {
    buildAt(9,
            {"..........", "..........", "..........", "..........", ".@........", "##########"});
    armNow();
    tick();
    auto& stick = as<WanderingJoystick>(*first("btn11"));
    auto& jump = as<WanderingJumpButton>(*first("btn21"));
    // Swap sides: the joystick on the right half, the button on the left.
    stick.xx = 400, stick.yy = 200;
    jump.xx = 80, jump.yy = 200;
    tick();
    auto screen = [](double xx, double yy) { return Vec{xx * 1280 / 480, yy * 720 / 270}; };
    const Vec s = screen(stick.xx, stick.yy), j = screen(jump.xx, jump.yy);
    tick(touches({{2, s.x + 40, s.y}}));
    EXPECT_EQ(stick.di, 2);
    EXPECT_GT(hero()->hsp, 0);
    // Held far off to the left, beyond the base: still held, now steering left.
    ticks(5, touches({{2, 100, 100}}));
    EXPECT_EQ(stick.di, 2);
    EXPECT_LT(hero()->hsp, 0);
    tick();
    EXPECT_EQ(stick.di, -1);
    ticks(5);
    tick(touches({{3, j.x, j.y}}));
    EXPECT_LT(hero()->vsp, 0);
}

TEST_F(Bugs, WanderingControlsAreGoneForGoodAtTheFlag) {
    buildAt(9, {"..........", ".@.....F..", "##########"});
    armNow();
    tick();
    ASSERT_EQ(scene().count("button"), 2);
    for (int i = 0; i < 60 && state().goal == 0; ++i) tick(keys({Key::D}));
    ASSERT_EQ(state().goal, 1);
    ticks(30);
    EXPECT_EQ(scene().count("button"), 0);
}

// The rainbow marks what is then on the stage, every 120 ticks: what is made after
// a marking stays calm until the next one, and what lies within 50 px of a
// ladder is never marked.
TEST_F(Bugs, RainbowMarksEvery120TicksAndSparesWhatIsBesideALadder) {
    const std::string sky(15, '.'), floor(15, '#');
    buildAt(30, {sky, sky, sky, sky, sky, floor});
    onlyTypes({10});
    scene().create("ladder", 240, 48);
    Entity* nearLadder = scene().create("dirt", 240 - 45, 48);
    Entity* pastLadder = scene().create("dirt", 240 + 55, 48);
    armNow();
    tick();  // the first working tick marks
    Entity* late = scene().create("dirt", 400, 112);
    // Marked things swell and drift far more in a tick than calm ones ever do.
    auto calm = [](double dx, double ratio) {
        return std::abs(dx) <= 0.025 && std::abs(ratio - 1) <= 0.000125;
    };
    struct Seen {
        Entity* e;
        double x, scale;
        int firstMarked = 0;
    };
    std::vector<Seen> seen;
    for (Entity* e : {nearLadder, pastLadder, late}) seen.push_back({e, e->x(), e->xscale()});
    for (int t = 1; t <= 130; ++t) {
        tick();
        for (Seen& s : seen) {
            if (!s.firstMarked && !calm(s.e->x() - s.x, s.e->xscale() / s.scale)) s.firstMarked = t;
            s.x = s.e->x(), s.scale = s.e->xscale();
        }
    }
    EXPECT_EQ(seen[0].firstMarked, 0) << "within 50 px of the ladder";
    EXPECT_EQ(seen[1].firstMarked, 1) << "beyond 50 px of the ladder";
    EXPECT_EQ(seen[2].firstMarked, 120) << "made after the first marking";
}

TEST_F(Bugs, RainbowScalesNeverFlipAndStayNearStonesSteady) {
    std::string floor(30, '#'), sky(30, '.');
    std::vector<std::string> map = {sky, sky, ".@.....o......~~~~..", floor};
    buildAt(10, map);
    std::map<Entity*, std::pair<int, int>> signs;
    // Entities that go (the clouds) are freed once the scene tidies up: they are
    // looked up by reference, never touched through an old pointer.
    std::map<Entity*, EntityRef> refs;
    auto alive = [&](Entity* e) { return scene().find(refs[e]) == e; };
    // The hero turns by itself and the controls are spared: the rest is the stage.
    for (Entity* e : scene().everyEntity())
        if (!e->is("hero") && !e->is("button")) {
            signs[e] = {e->xscale() < 0 ? -1 : 1, e->yscale() < 0 ? -1 : 1};
            refs[e] = e->ref();
        }
    Entity* stone = first("stone");
    armNow();
    double fastestWater = 0;
    for (int i = 0; i < 600; ++i) {
        std::map<Entity*, std::pair<double, double>> before;
        for (auto& [e, sign] : signs)
            if (alive(e)) before[e] = {e->x(), e->xscale()};
        tick();
        for (auto& [e, was] : before) {
            if (!alive(e)) continue;
            EXPECT_EQ(e->xscale() < 0 ? -1 : 1, signs[e].first) << e->kindName();
            EXPECT_EQ(e->yscale() < 0 ? -1 : 1, signs[e].second) << e->kindName();
            const double step = std::abs(e->x() - was.first);
            if (e->kindName() == "waters") fastestWater = std::max(fastestWater, step);
            const bool nearStone = distance(e->x(), e->y(), stone->x(), stone->y()) < 250;
            if (e->kindName() == "dirt" && nearStone) {
                EXPECT_LE(step, 0.025);
                EXPECT_LE(std::abs(e->xscale() / was.second), 1.000125 + 1e-12);
            }
            if (e->kindName() == "waters") {
                EXPECT_LE(step, 3);
            }
        }
    }
    EXPECT_GT(fastestWater, 1);
}

}  // namespace
}  // namespace bs::testing
