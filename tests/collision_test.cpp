// Bodies that move into a wall: the hero, stones, monsters and bodies all step up
// to it one pixel at a time, at most 30 pixels, and lose their speed along it.
#include "state/collision.h"
#include "pieces/stone.h"
#include "state/motion_steps.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

using StopAtWall = StageFixture;

TEST_F(StopAtWall, StepsUpToTheWallAtMostThirtyPixelsAndStops) {
    struct Case {
        const char* what;
        Axis axis;
        double speed;
        double gap;  // free pixels between the body and the wall ahead of it
        int steps;
        double speedAfter;
    };
    const Case cases[] = {
        {"free way", Axis::X, 5, 12, 0, 5},
        {"just free", Axis::X, 5, 5, 0, 5},
        {"wall ahead on the right", Axis::X, 8, 3, 3, 0},
        {"wall ahead on the left", Axis::X, -8, 3, 3, 0},
        {"already flush", Axis::X, 6, 0, 0, 0},
        {"a fall onto a floor", Axis::Y, 10, 4, 4, 0},
        {"a head bump", Axis::Y, -10, 2, 2, 0},
        {"at most thirty pixels", Axis::X, 40, 35, 30, 0},
        {"thirty fill the gap", Axis::Y, 45, 30, 30, 0},
        {"whole pixels only", Axis::X, 4, 2.5, 2, 0},
        {"a part-pixel speed", Axis::Y, 2.5, 2, 2, 0},
    };
    build(std::vector<std::string>(10, std::string(10, '.')));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The body's box, 32 pixels wide, spans start .. start + 32 along the axis;
        // the wall stands `gap` pixels beyond it in the way it moves. Both stay off
        // the 64-pixel cells of the index.
        const double start = 100.5, across = 150.5;
        const double bodyCentre = start + 16;
        const double wallCentre = c.speed > 0 ? start + 32 + c.gap + 16 : start - c.gap - 16;
        const bool x = c.axis == Axis::X;
        Entity* wall = scene().create("dirt", x ? wallCentre : across, x ? across : wallCentre);
        auto* body =
            scene().create<Stone>("stone", x ? bodyCentre : across, x ? across : bodyCentre);
        ASSERT_TRUE(wall && body);
        double speed = c.speed;
        EXPECT_EQ(stopAtWall(*body, c.axis, speed), c.steps);
        EXPECT_EQ(speed, c.speedAfter);
        const double moved = (x ? body->x() : body->y()) - bodyCentre;
        EXPECT_EQ(moved, c.steps * signOf(c.speed));
        EXPECT_EQ(x ? body->y() : body->x(), across);  // never off the axis
        wall->remove();
        body->remove();
    }
}

// Every falling body shares one step: gravity in the open up to 60 pixels a tick,
// a fortieth of it in a liquid up to 2.5. The hero and monsters stay within that
// cap; stones, crumbling blocks and bodies take the tick's sinking past it.
TEST(FallOrSink, FallsInTheOpenAndSinksInALiquidEachVariantAtItsCap) {
    struct Case {
        const char* what;
        double vsp;
        bool inLiquid;
        Sinking sinking;
        double after;
    };
    const Case cases[] = {
        {"falling", 10, false, Sinking::WithinCap, 12},
        {"falling the same either way", 10, false, Sinking::PastCap, 12},
        {"rising slows", -20, false, Sinking::WithinCap, -18},
        {"at most 60 a tick", 59, false, Sinking::PastCap, 60},
        {"sinking", 0, true, Sinking::WithinCap, 0.05},
        {"sinking, dropped", 0, true, Sinking::PastCap, 0.05},
        {"a swimmer held at the cap", 2.49, true, Sinking::WithinCap, 2.5},
        {"a dropped thing slowed to the cap, then sinking on", 30, true, Sinking::PastCap, 2.55},
        {"a jump into a liquid keeps rising", -10, true, Sinking::WithinCap, -9.95},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fallOrSink(c.vsp, 2, c.inLiquid, c.sinking), c.after) << c.what;
}

}  // namespace
}  // namespace bs::testing
