// The monsters: walkers that look ahead, swimmers, the flyer, the turtle's shell,
// bodies, the load guard and the activity window.
#include <cmath>
#include <set>

#include "monsters/monster.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

class Monsters : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        origin = {16, 16};  // every block edge off the index's 64-pixel lines
    }
    Monster* mob() { return as<Monster>(first("mob")); }
    double cellX(int col) const { return origin.x + 32.0 * col + 16; }
    double cellY(int row) const { return origin.y + 32.0 * row + 16; }
};

enum class Outcome { Turns, Leaps, WalksDown, JumpsThenTurns, Stays };

const char* name(Outcome o) {
    switch (o) {
        case Outcome::Turns:
            return "turns";
        case Outcome::Leaps:
            return "leaps";
        case Outcome::WalksDown:
            return "walks down";
        case Outcome::JumpsThenTurns:
            return "jumps, then turns";
        default:
            return "stays";
    }
}

struct WalkCase {
    const char* what;
    std::vector<std::string> rows;  // the monster faces right at the start
    int pastCol;                    // crossing means getting beyond this column
    Outcome expected;
};

// Plays a walker toward what lies ahead until it turns back or gets past it.
TEST_F(Monsters, WalkersLookAheadAtWallsAndGaps) {
    const std::vector<WalkCase> cases = {
        {"mob1, a single block with open air above",
         {"#.........#", "#.........#", "#.........#", "#1...#....#", "###########"},
         5,
         Outcome::Leaps},
        {"mob1, a wall two blocks high",
         {"#.........#", "#.........#", "#....#....#", "#1...#....#", "###########"},
         5,
         Outcome::Turns},
        {"mob1, a single block under a ceiling",
         {"#.........#", "#.........#", "#####.....#", "#1...#....#", "###########"},
         5,
         Outcome::Turns},
        {"mob1, a gap with no floor beyond it",
         {"#.........#", "#.........#", "#1........#", "####...####", "####...####", "###########"},
         4,
         Outcome::Turns},
        {"mob2, a one-cell gap two deep with floor beyond and clear air",
         {"#.........#", "#.........#", "#.........#", "#.........#", "#2........#", "####.######",
          "####.######", "###########"},
         4,
         Outcome::Leaps},
        {"mob2, the same gap under a ceiling lower than its leap",
         {"#.........#", "#..###....#", "#.........#", "#.........#", "#2........#", "####.######",
          "####.######", "###########"},
         4,
         Outcome::Turns},
        {"mob2, a step one cell down",
         {"#.........#", "#.........#", "#2........#", "#####.....#", "###########"},
         5,
         Outcome::WalksDown},
        {"mob7, a single block with open air above",
         {"#.........#", "#.........#", "#.........#", "#7...#....#", "###########"},
         5,
         Outcome::Turns},
        {"mob7, a one-cell gap with floor beyond",
         {"#.........#", "#.........#", "#.........#", "#.........#", "#7........#", "####.######",
          "####.######", "###########"},
         4,
         Outcome::Turns},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.rows);
        Monster* m = mob();
        m->turn = 1;
        const double startY = m->y();
        bool jumped = false, crossed = false, turned = false;
        for (int t = 0; t < 600 && !crossed && !turned; ++t) {
            tick();
            jumped |= m->vsp < 0;
            turned = m->turn == -1;
            crossed = m->x() > cellX(c.pastCol) + 16 + 12;
        }
        ticks(20);  // settle where it got to
        Outcome got = jumped ? Outcome::JumpsThenTurns : Outcome::Turns;
        if (!turned) got = Outcome::Stays;
        if (crossed) got = jumped ? Outcome::Leaps : Outcome::WalksDown;
        EXPECT_EQ(name(got), name(c.expected));
        if (c.expected == Outcome::WalksDown) {
            EXPECT_EQ(m->y(), startY + 32);
        }
    }
}

// The look-ahead inset: the slower and weaker a jumper, the closer to a wall it
// turns. Each walker starts at the same spot and walks right at a wall two high.
TEST_F(Monsters, EachWalkerTurnsAtItsOwnDistanceFromAWall) {
    const std::pair<const char*, double> cases[] = {
        {"1", 160}, {"2", 154}, {"3", 155}, {"4", 153}, {"7", 156.5}};
    for (auto [kind, nearest] : cases) {
        SCOPED_TRACE(kind);
        build({"#.........#", "#....#....#", std::string("#") + kind + "...#....#", "###########"});
        Monster* m = mob();
        m->turn = 1;
        double most = 0;
        for (int t = 0; t < 300 && m->turn == 1; ++t) {
            tick();
            most = std::max(most, m->x());
        }
        ticks(3);
        EXPECT_EQ(std::max(most, m->x()), nearest);  // the wall's face is at x 176
    }
}

// The turtle: the first stomp sends it into its shell (no heart lost, the hero
// bounces away from it), the second one kills it.
TEST_F(Monsters, TurtleHidesAtTheFirstStompAndDiesAtTheSecond) {
    for (double side : {-8.0, 8.0}) {
        SCOPED_TRACE(side);
        build({"#.......#", "#.......#", "#.......#", "#.......#", "#...7...#", "#########"});
        Monster* turtle = mob();
        const double floorY = turtle->box().bottom;
        scene().create("hero2", turtle->x() + side, turtle->y() - 100);
        sounds.clear();
        for (int i = 0; i < 40 && turtle->hp == 2; ++i) tick();
        ASSERT_EQ(turtle->hp, 1);
        EXPECT_EQ(state().hp, 2);
        EXPECT_NEAR(hero()->vsp, -20 / 1.4, 1e-12);
        EXPECT_EQ(hero()->hsp, side > 0 ? 5 : -5);  // away from the turtle
        EXPECT_TRUE(played("hit2"));
        tick();  // its shell step
        EXPECT_EQ(turtle->hide, 1);
        EXPECT_EQ(turtle->sprite(), g().sprites().numberOf("mob7_2"));
        EXPECT_EQ(turtle->box().bottom, floorY);  // the shell rests on the same floor
        const double hiddenX = turtle->x();
        ticks(5);
        EXPECT_EQ(turtle->x(), hiddenX);  // hidden, it does not walk
        // Over it again once the bounce is over: the second stomp kills.
        for (int i = 0; i < 30 && hero()->damaged > 0; ++i) tick();
        hero()->setPosition(turtle->x() + side, turtle->y() - 100);
        hero()->hsp = hero()->vsp = 0;
        sounds.clear();
        for (int i = 0; i < 40 && scene().count("mob") > 0; ++i) tick();
        EXPECT_EQ(scene().count("mob"), 0);
        EXPECT_EQ(scene().count("mob_dead"), 1);
        EXPECT_TRUE(played("dead") && played("dead2"));
        EXPECT_EQ(state().hp, 2);
    }
}

// A hidden turtle comes out of its shell on a chance of 1 in 150 each tick: over
// many turtles the wait averages about 150 ticks.
TEST_F(Monsters, AHiddenTurtleComesOutAfterAboutAHundredAndFiftyTicks) {
    const int n = 200;
    build({"#" + std::string(n, '.') + "#", "#" + std::string(n, '7') + "#",
           std::string(n + 2, '#')});
    std::vector<Monster*> turtles;
    for (Entity* e : scene().all("mob7")) {
        turtles.push_back(as<Monster>(e));
        turtles.back()->hp = 1;  // one stomp taken: it hides on its next step
    }
    ASSERT_EQ(turtles.size(), static_cast<size_t>(n));
    tick();
    std::vector<int> outAt(n, 0);
    for (int t = 1; t <= 3000; ++t) {
        tick();
        for (int i = 0; i < n; ++i)
            if (!outAt[i] && turtles[i]->hide == 0) outAt[i] = t;
    }
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        ASSERT_GT(outAt[i], 0) << "turtle " << i << " never came out";
        sum += outAt[i];
    }
    const double mean = sum / n;
    EXPECT_GT(mean, 135);
    EXPECT_LT(mean, 165);
}

// A monster's touch from the side throws the hero away from it; a spiky one hurts
// from above too; a hidden turtle never hurts.
TEST_F(Monsters, TouchesHurtTheHeroAwayFromTheMonster) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        double heroHsp;
        bool fromAbove = false;  // then the sideways throw depends on where it lands
    } cases[] = {
        {"a walker coming from the right",
         {"#..........#", "#.@....1...#", "############"},
         -20.0 / 3},
        {"a walker coming from the left",
         {"#..........#", "#...1....@.#", "############"},
         20.0 / 3},
        {"a spiky walker under a falling hero",
         {"#...@...#", "#.......#", "#.......#", "#...3...#", "#########"},
         0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.rows);
        Monster* m = mob();
        m->turn = m->x() > hero()->x() ? -1 : 1;  // toward the hero
        for (int i = 0; i < 200 && state().hp == 2; ++i) tick();
        ASSERT_EQ(state().hp, 1);
        EXPECT_NEAR(hero()->vsp, -20 / 1.2, 1e-12);
        if (!c.fromAbove) {
            EXPECT_NEAR(hero()->hsp, c.heroHsp, 1e-12);
        }
        EXPECT_EQ(m->hp, 1);  // a spiky top cannot be stomped
        EXPECT_TRUE(played("hit"));
    }
}

TEST_F(Monsters, AHiddenTurtleNeverHurts) {
    build({"#.........#", "#.@.....7.#", "###########"});
    Monster* turtle = mob();
    turtle->hp = 1;  // stomped once already
    tick();
    ASSERT_EQ(turtle->hide, 1);
    for (int i = 0; i < 150 && turtle->hide == 1; ++i) {
        hero()->setPosition(turtle->x() - 10, turtle->y());  // pressed against it
        tick(keys({Key::D}));
        if (turtle->hide == 1) {
            EXPECT_EQ(state().hp, 2);
        }
    }
}

// On a lagging tick no monster moves, turns, draws a number or dies; the death of
// a crushed monster waits for the next tick the device keeps up with.
TEST_F(Monsters, OnALaggingTickNoMonsterMovesTurnsOrDies) {
    build({"#..........#", "#.9.......~#", "#1.2.3.4..5#", "#..6....7.8#", "############"});
    ticks(40);
    for (double fps : {35.0, 20.0}) {
        struct Seen {
            double x, y, frame;
            int turn;
        };
        std::vector<Seen> before;
        for (Entity* e : scene().all("mob")) {
            auto* m = as<Monster>(e);
            before.push_back({m->x(), m->y(), m->frame, m->turn});
            m->hp = 0;  // crushed
        }
        const Rng rngBefore = g().rng();
        for (int i = 0; i < 10; ++i) tick({}, fps);
        ASSERT_EQ(scene().count("mob"), 9);
        EXPECT_EQ(scene().count("mob_dead"), 0);
        Rng a = g().rng(), b = rngBefore;
        EXPECT_EQ(a.below(1000000), b.below(1000000));  // nothing drawn
        auto mobs = scene().all("mob");
        for (size_t i = 0; i < mobs.size(); ++i) {
            auto* m = as<Monster>(mobs[i]);
            SCOPED_TRACE(m->kindName());
            EXPECT_EQ(m->x(), before[i].x);
            EXPECT_EQ(m->y(), before[i].y);
            EXPECT_EQ(m->turn, before[i].turn);
            m->hp = 1;
        }
    }
    for (Entity* e : scene().all("mob")) as<Monster>(e)->hp = 0;
    tick({}, 36);
    EXPECT_EQ(scene().count("mob"), 0);
    EXPECT_EQ(scene().count("mob_dead"), 9);
}

// A body hops up and falls through the floor, or drifts up in a liquid, and is
// gone after 30 ticks.
TEST_F(Monsters, BodiesHopAndFallOrDriftUpForTheirLifetime) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        double firstStep;  // the body's first move
    } cases[] = {
        {"on land", {"#.....#", "#..1..#", "#######", "#######"}, -18},
        {"in a liquid", {"#.....#", "#~~~~~#", "#~~~~~#", "#~~5~~#", "#######"}, -4 + 2.0 / 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.rows);
        ticks(3);
        Monster* m = mob();
        const double xscale = m->xscale();
        const int look = m->sprite();
        m->hp = 0;
        tick();
        ASSERT_EQ(scene().count("mob"), 0);
        Entity* body = first("mob_dead");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->sprite(), look);
        EXPECT_EQ(body->xscale(), xscale);
        const double y0 = body->y();  // where it died
        tick();
        EXPECT_NEAR(body->y(), y0 + c.firstStep, 1e-9);
        int lived = 1;
        double lowest = body->y();
        while (first("mob_dead") && lived < 100) {
            lowest = std::max(lowest, body->y());
            tick();
            ++lived;
        }
        EXPECT_EQ(lived, 30);
        if (c.firstStep < -10)
            EXPECT_GT(lowest, y0 + 64);  // through the floor below it
        else
            EXPECT_LT(lowest, y0);  // only ever up
    }
}

}  // namespace
}  // namespace bs::testing

namespace bs::testing {
namespace {

// A swimmer sinks slowly and strokes up only where liquid lies above it, so it
// stays in its pool; at the bottom of the stage it strokes up too, and does not
// fall out. It turns at the pool's sides now and then. (Resting on the pool's
// floor it is out of the liquid by its probe and hops off it.)
TEST_F(Monsters, SwimmersStayInTheirPool) {
    const std::vector<std::vector<std::string>> pools = {
        {"#.........#", "#~~~~~~~~~#", "#~~~~~~~~~#", "#~~~~q~~~~#", "#~~~~~~~~~#", "###########"},
        {"#.........#", "#~~~~~~~~~#", "#~~~~~~~~~#", "#~~~~q~~~~#", "#~~~~~~~~~#"},  // no floor
    };
    for (const auto& rows : pools) {
        SCOPED_TRACE(rows.size());
        build(rows);
        Monster* fish = mob();
        bool left = false, right = false;
        for (int t = 0; t < 3000; ++t) {
            tick();
            ASSERT_EQ(scene().count("mob"), 1) << t;
            ASSERT_GE(fish->y(), cellY(1) - 32) << t;  // never half a cell out of the water
            ASSERT_LE(fish->vsp, 2.5);
            left |= fish->turn == -1;
            right |= fish->turn == 1;
        }
        EXPECT_TRUE(left && right);
    }
}

// Away from the floor and the stage's bottom, a swimmer that faces a wall looks at
// it on a chance of 1 in 25 a tick (after its 1 in 50 chance of a stroke, which ends
// its decisions): fish in pools one cell wide, a wall at either hand, turn about on
// 49/50 × 1/25 of the ticks they start clear of the floor. The pools stand in the
// camera's reach (a swimmer's reach ends short of 800 px with the fixture's
// camera), since a monster out of it faces a random way every tick.
TEST_F(Monsters, ASwimmerFacingAWallTurnsOnAChanceOfOneInTwentyFive) {
    const int across = 11, layers = 32;
    std::string wall(2 * across + 1, '#'), pool = "#", fishes = "#";
    for (int i = 0; i < across; ++i) pool += "~#", fishes += "q#";
    std::vector<std::string> rows = {wall};
    for (int l = 0; l < layers; ++l) {
        rows.push_back(fishes);
        for (int r = 0; r < 7; ++r) rows.push_back(pool);
        rows.push_back(wall);
    }
    build(rows);
    std::vector<Monster*> fish;
    for (Entity* e : scene().all("mob5")) fish.push_back(as<Monster>(e));
    ASSERT_EQ(fish.size(), static_cast<size_t>(across * layers));
    long looks = 0, turns = 0;
    for (int t = 0; t < 150; ++t) {
        std::vector<int> before;
        std::vector<bool> clear;
        for (Monster* f : fish) {
            before.push_back(f->turn);
            clear.push_back(!scene().firstAtPoint(f->x(), f->y() + 17, "wall") &&
                            f->y() <= scene().height() - 24);
        }
        tick();
        for (size_t i = 0; i < fish.size(); ++i)
            if (clear[i]) {
                ++looks;
                turns += fish[i]->turn != before[i];
            }
    }
    ASSERT_GT(looks, 20000);
    const double share = static_cast<double>(turns) / looks;
    EXPECT_GT(share, 0.0352);  // 1 in 28 after the stroke's chance
    EXPECT_LT(share, 0.0436);  // 1 in 22.5
}

// The flyer is not pulled down, hangs still until its first heading, then drifts
// at up to its speed and never into a wall; it faces the way it drifts.
TEST_F(Monsters, TheFlyerDriftsAndNeverEntersAWall) {
    build({"#########", "#.......#", "#.......#", "#...9...#", "#.......#", "#.......#",
           "#########"});
    Monster* bee = mob();
    const double x0 = bee->x(), y0 = bee->y();
    double farthest = 0;
    for (int t = 0; t < 2000; ++t) {
        const double x = bee->x(), y = bee->y(), spd = bee->spd;
        tick();
        if (spd == 0 && bee->spd == 0) {
            ASSERT_EQ(bee->x(), x);  // hanging still, not falling
            ASSERT_EQ(bee->y(), y);
        }
        ASSERT_LE(distance(x, y, bee->x(), bee->y()), 2 + 1e-9);
        ASSERT_FALSE(bee->meetsWall(0, 0)) << t;
        const bool west = bee->direction > 90 && bee->direction <= 270;
        ASSERT_EQ(bee->turn, west ? -1 : 1);
        ASSERT_EQ(bee->xscale(), -bee->turn);  // the art faces left
        farthest = std::max(farthest, distance(x0, y0, bee->x(), bee->y()));
    }
    EXPECT_GT(farthest, 48);
}

// A monster acts only while its x lies strictly inside one camera width beyond
// the camera on each side, widened by its own `ranx`; outside, it only draws a
// new facing each tick.
TEST_F(Monsters, TheActivityWindowIsWidenedByEachMonstersOwnRanx) {
    struct Case {
        double ranx;
        double fromLeft;  // the monster's x minus the camera's left
        bool acts;
    } cases[] = {
        {100, 2 * 480 + 100, false}, {100, 2 * 480 + 99, true}, {-100, 2 * 480 - 100, false},
        {-100, 2 * 480 - 101, true}, {100, -480 - 100, false},  {100, -480 - 99, true},
        {-100, -480 + 100, false},   {-100, -480 + 101, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ranx << " " << c.fromLeft);
        build({"#...........#", "#.....2.....#", "#############"});
        Monster* m = mob();
        m->ranx = c.ranx;
        scene().camera.left = m->x() - c.fromLeft;
        const double x0 = m->x();
        std::set<int> facings;
        for (int t = 0; t < 20; ++t) {
            m->turn = c.fromLeft > 0 ? -1 : 1;  // back into the window, if it acts
            tick();
            facings.insert(m->turn);
        }
        EXPECT_EQ(m->x() != x0, c.acts);
        EXPECT_EQ(facings.size(), c.acts ? 1u : 2u);
    }
}

// A monster is tested for being inside a solid only every 30 ticks; once found
// inside it is pushed out, 6 pixels a tick.
TEST_F(Monsters, AMonsterInsideABlockIsFoundWithinThirtyTicksAndPushedOut) {
    build({"#.......#", "#.......#", "#...8...#", "#########"});
    Monster* m = mob();
    tick();                                  // its first check: free
    scene().create("dirt", m->x(), m->y());  // a block appears round it
    const double x0 = m->x(), y0 = m->y();
    int firstMove = 0;
    for (int t = 2; t <= 40 && !firstMove; ++t) {
        tick();
        if (m->x() != x0 || m->y() != y0) firstMove = t;
    }
    EXPECT_EQ(firstMove, 31);
    EXPECT_NEAR(distance(x0, y0, m->x(), m->y()), 6, 1e-9);
    for (int t = 0; t < 29 && m->meetsWall(0, 0); ++t) tick();
    EXPECT_FALSE(m->meetsWall(0, 0));
}

// The fire lizard never moves sideways; it falls to the floor, and in a liquid it
// sinks slowly.
TEST_F(Monsters, TheFireLizardOnlyFallsOrSinks) {
    const std::pair<std::vector<std::string>, double> cases[] = {
        {{"#.......#", "#...8...#", "#.......#", "#.......#", "#########"}, 60},
        {{"#~~~~~~~#", "#~~~8~~~#", "#~~~~~~~#", "#~~~~~~~#", "#########"}, 2.5},
    };
    for (const auto& [rows, fastest] : cases) {
        build(rows);
        Monster* m = mob();
        const double x0 = m->x(), y0 = m->y();
        double top = 0;
        for (int t = 0; t < 120; ++t) {
            tick();
            top = std::max(top, m->vsp);
            ASSERT_EQ(m->x(), x0);
        }
        EXPECT_GT(m->y(), y0 + 60);  // down to the floor, two cells below
        EXPECT_LE(top, fastest);
        EXPECT_EQ(m->vsp, 0);
    }
}

}  // namespace
}  // namespace bs::testing

namespace bs::testing {
namespace {

// A stomp beats every monster with one hit left, but a spiky top hurts the hero
// instead. Each falls into a notch on top of the monster, which cannot get away.
TEST_F(Monsters, AStompBeatsEveryMonsterButTheSpikyOnes) {
    const std::pair<char, bool> cases[] = {{'1', false}, {'2', false}, {'3', true},  {'4', false},
                                           {'5', false}, {'6', true},  {'8', false}, {'9', false}};
    for (auto [kind, spiky] : cases) {
        SCOPED_TRACE(kind);
        build({"#...#", "#.@.#", "#...#", "#...#", "##.##", std::string("##") + kind + "##",
               "#####"});
        for (int i = 0; i < 40 && state().hp == 2 && scene().count("mob") == 1; ++i) tick();
        EXPECT_EQ(scene().count("mob"), spiky ? 1 : 0);
        EXPECT_EQ(scene().count("mob_dead"), spiky ? 0 : 1);
        EXPECT_EQ(state().hp, spiky ? 1 : 2);
    }
}

}  // namespace
}  // namespace bs::testing
