// What the hero touches: spikes, monsters, lava, hearts, checkpoints, the flag.
#include <fstream>
#include <sstream>

#include "monsters/monster.h"
#include "platform/storage/ini_file.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

using HeroContacts = StageFixture;

TEST_F(HeroContacts, SpikeInALiquidThrowsFarLeftAndBarelyUp) {
    build({"......", ".~~~~.", ".~a^~.", "######"});
    // The loop ends in the very tick that costs the heart. One tick more would fade hsp by 1.05
    // and count both timers down, so the exact values below would no longer hold.
    for (int i = 0; i < 20 && state().hp == 2; ++i) tick(keys({Key::D}));
    ASSERT_EQ(state().hp, 1);
    EXPECT_EQ(hero()->hsp, -25);
    // About -3.33: a fifth of the -20 / 1.2 that a spiky monster gives in the air, while hsp is
    // five times the -5 of dry spikes.
    EXPECT_NEAR(hero()->vsp, -20.0 / 1.2 / 5, 1e-12);
    EXPECT_EQ(hero()->damaged, 10);
    EXPECT_EQ(hero()->damaged2, 30);
    EXPECT_EQ(hero()->g, 50);
}

TEST_F(HeroContacts, TwoSpikesAtOnceCostOneHeart) {
    build({"......", "..^^..", "######"});
    // The map places no hero, so the one created here is the only one. Half a cell left of the
    // second spike it touches both in its first tick, which would cost two hearts if each spike
    // counted.
    Entity* s2 = scene().all("gasi").back();
    scene().create("hero2", s2->x() - 16, s2->y());  // overlapping both
    sounds.clear();
    tick();
    EXPECT_EQ(state().hp, 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hit"), 1);
    EXPECT_EQ(hero()->hsp, -5);  // always thrown left
}

TEST_F(HeroContacts, StompBouncesKillsOrHurts) {
    build({"....", ".@..", "....", "....", ".1..", "####"});
    auto* mob = as<Monster>(first("mob"));
    // Two hearts let the monster survive the first stomp, so the bounce and the kill can be told
    // apart.
    mob->hp = 2;
    for (int i = 0; i < 30 && mob->hp == 2; ++i) tick();
    ASSERT_EQ(mob->hp, 1);
    EXPECT_EQ(state().hp, 2);  // no heart lost, no red flash
    EXPECT_EQ(hero()->g, 255);
    EXPECT_NEAR(hero()->vsp, -20 / 1.4, 1e-12);
    // The hero drops straight onto the monster, so either side is accepted for the throw.
    EXPECT_EQ(std::fabs(hero()->hsp), 5);
    // High over it again once the bounce is over: the second stomp kills.
    for (int i = 0; i < 30 && hero()->damaged > 0; ++i) tick();
    // Both speeds are cleared so that the hero falls straight down onto the monster again instead
    // of drifting past it.
    hero()->setPosition(mob->x(), mob->y() - 100);
    hero()->hsp = 0;
    hero()->vsp = 0;
    sounds.clear();
    for (int i = 0; i < 30 && mob->hp == 1; ++i) tick();
    EXPECT_EQ(mob->hp, 0);
    EXPECT_TRUE(played("dead"));
    EXPECT_TRUE(played("dead2"));
    EXPECT_GE(hero()->vsp, 0);  // no bounce
}

// A falling hero stomps only when its origin ends the tick more than a pixel
// above the monster's; at a pixel or less it is hurt instead.
TEST_F(HeroContacts, AStompNeedsTheHeroMoreThanAPixelHigher) {
    struct Case {
        double above;
        bool stomps;
    };
    // These are exact binary fractions, so the positions compare without rounding. For 1.25 the
    // hero starts 1.75 above, falls 0.5 and ends 1.25 above, which stomps; for 1 it ends exactly
    // on the limit and is hurt.
    const Case cases[] = {{10, true}, {1.25, true}, {1, false}, {0.5, false}};
    for (const Case& c : cases) {
        build({"....", "....", "....", ".1..", "####"});
        auto* mob = static_cast<Monster*>(first("mob"));
        // With three hearts a stomp leaves 2 and a miss leaves 3, and the monster is alive either
        // way.
        mob->hp = 3;
        // From -1.5, gravity makes it fall by 0.5 in this tick: no landing, no ground.
        scene().create(heroKind, mob->x(), mob->y() - c.above - 0.5);
        hero()->vsp = -1.5;
        tick();
        EXPECT_EQ(hero()->y(), mob->y() - c.above);
        EXPECT_EQ(mob->hp, c.stomps ? 2 : 3) << c.above;
        EXPECT_EQ(state().hp, c.stomps ? 2 : 1) << c.above;
    }
}

TEST_F(HeroContacts, SpikyMonsterHurtsFromAboveHiddenOneNever) {
    for (int spiky : {1, 0}) {
        build({"....", ".@..", "....", ".1..", "####"});
        auto* mob = as<Monster>(first("mob"));
        mob->gasi = spiky;
        // Exactly one of the two properties is set in each round: first spiky and visible, then
        // plain and hidden.
        mob->hide = 1 - spiky;
        mob->hp = 5;
        // Stops at the first effect on either side, before gravity changes the vsp checked below.
        for (int i = 0; i < 30 && state().hp == 2 && mob->hp == 5; ++i) tick();
        if (spiky) {
            EXPECT_EQ(state().hp, 1);
            EXPECT_NEAR(hero()->vsp, -20 / 1.2, 1e-12);
            EXPECT_EQ(mob->hp, 5);
        } else {
            EXPECT_EQ(state().hp, 2);  // hidden: harmless, but stomped all the same
            EXPECT_EQ(mob->hp, 4);
        }
    }
}

TEST_F(HeroContacts, LavaBurnsAQuarterEveryFifteenTicks) {
    build({"......", ".LLLL.", ".LrLL.", "######"});
    std::vector<double> hp;
    for (int t = 1; t <= 31; ++t) {
        tick();
        hp.push_back(state().hp);
    }
    // hp[i] is the value after tick i + 1. The first burn comes at once, 2 to 1.75, and the next
    // ones in ticks 16 and 31, so hp[14] still shows the first.
    EXPECT_EQ(hp[0], 1.75);
    EXPECT_EQ(hp[14], 1.75);
    EXPECT_EQ(hp[15], 1.5);
    EXPECT_EQ(hp[30], 1.25);
    EXPECT_EQ(hero()->damaged, 0);  // no knock-back from lava
}

TEST_F(HeroContacts, HeartsAddWithoutLimit) {
    build({".......", ".@+++..", "#######"});
    for (int i = 0; i < 20; ++i) tick(keys({Key::D}));
    EXPECT_EQ(state().hp, 5);
}

TEST_F(HeroContacts, CheckpointRestartsCostAHeartButNeverBelowTwo) {
    struct Case {
        double takenAt;
        std::vector<double> restarts;
    };
    // A restart gives one heart less than at the checkpoint or the restart before, but at least 2:
    // from 5 come 4, 3, 2 and 2 again, and from 2 it stays 2.
    const Case cases[] = {{5, {4, 3, 2, 2}}, {2, {2, 2}}};
    for (const Case& c : cases) {
        // The game state outlives a build, so the previous case's checkpoint must be cleared or
        // this stage would start from it.
        state().savezone = 0;
        build({"......", ".@S...", "######"});
        // Set after the build, because building the stage sets the hearts itself.
        state().hp = c.takenAt;
        for (int i = 0; i < 10 && state().savezone == 0; ++i) tick(keys({Key::D}));
        ASSERT_EQ(state().savezone, 1);
        EXPECT_EQ(state().savehp, c.takenAt);
        EXPECT_EQ(scene().count("save"), 0);
        for (double want : c.restarts) {
            build({"......", ".@S...", "######"});  // the rebuilt stage after a death
            EXPECT_EQ(state().hp, want);
            EXPECT_EQ(hero()->x(), state().savezonex);
            EXPECT_EQ(scene().count("save"), 0);  // not taken twice
        }
    }
}

TEST_F(HeroContacts, FlagRecordsTheClearAndKeepsMapSlotKeys) {
    {
        // The inner block closes the stream, so the keys are on disk before the flag's save opens
        // the same file.
        std::ofstream f(storage.path() + "/save1");
        f << "[save1]\nanum=2\nax0=32\nay0=64\nglobal.loadnum=3\n";
    }
    state().mode = MODE_NORMAL;
    state().stage = 1;
    state().maxstage = 1;
    build({"......", ".@F...", "######"});
    sounds.clear();
    for (int i = 0; i < 10 && state().goal == 0; ++i) tick(keys({Key::D}));
    ASSERT_EQ(state().goal, 1);
    EXPECT_TRUE(played("win"));
    EXPECT_EQ(scene().count("button"), 0);
    EXPECT_EQ(state().stage, 2);
    EXPECT_EQ(state().maxstage, 2);
    EXPECT_EQ(state().rate2, 1);
    // Opened anew, so these values come from the disk. The seeded anum, ay0 and global.loadnum
    // must still be there beside the new progress keys.
    IniFile f = IniFile::open(storage.path(), "save1");
    EXPECT_EQ(f.number("save1", "global.maxstage2p", 0), 2);
    EXPECT_EQ(f.number("save1", "global.clearb1", 0), 1);
    EXPECT_EQ(f.number("save1", "anum", 0), 2);
    EXPECT_EQ(f.number("save1", "ay0", 0), 64);
    EXPECT_EQ(f.number("save1", "global.loadnum", 0), 3);
}

}  // namespace
}  // namespace bs::testing
