// The scene's answers of several entities (all, inBox, ... and forEach): in
// creation order, in lists the game lends, so that rules run every tick need no
// fresh list; answers held at once never share one.
#include <gtest/gtest.h>

#include <optional>

#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

TEST_F(StageFixture, ForEachVisitsAGroupInCreationOrderAndNestsSafely) {
    build({"..........", ".1.2..@...", "##########"});
    std::vector<std::string> outer;
    int inner = 0;
    scene().forEach(g().kindIds.mob, [&](Entity* e) {
        outer.push_back(e->kindName());
        scene().forEach(g().kindIds.wall, [&](Entity*) { ++inner; });
        scene().create("mob3", 100, 16);  // made during the visit: not in this list
    });
    EXPECT_EQ(outer, (std::vector<std::string>{"mob1", "mob2"}));
    EXPECT_EQ(inner, 2 * scene().count(g().kindIds.wall));
}

// Two answers held side by side, the first given back before the second: a third
// asked then takes the first one's list, never the one still held.
TEST_F(StageFixture, AnswersHeldAtOnceKeepTheirOwnLists) {
    origin = {8, 8};
    build({"..........", ".1.2..@...", "##########"});
    std::optional<EntityList> mobs(scene().all(g().kindIds.mob));
    const EntityList walls = scene().inBox({0, 0, 328, 104}, g().kindIds.wall);
    const std::vector<Entity*> wallsSeen = walls;
    ASSERT_EQ(mobs->size(), 2u);
    ASSERT_FALSE(walls.empty());
    mobs.reset();
    const Entity* h = hero();
    const EntityList there = scene().atPoint(h->x(), h->y(), g().kindIds.hero);
    EXPECT_EQ(there.size(), 1u);
    EXPECT_EQ(walls, wallsSeen);
    // Lists given back are lent again: asking over and over makes no more of them.
    EXPECT_EQ(scene().all(g().kindIds.mob).size(), 2u);
    const std::size_t lists = g().lists().size();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(scene().all(g().kindIds.mob).size(), 2u);
    EXPECT_EQ(g().lists().size(), lists);
}

}  // namespace
}  // namespace bs::testing
