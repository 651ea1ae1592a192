// The scene's forEach: the entities of a group in creation order, through lists the
// scene keeps, so that rules run every tick need no fresh list.
#include <gtest/gtest.h>

#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

TEST_F(StageFixture, ForEachVisitsAGroupInCreationOrderAndNestsSafely) {
    build({"..........", ".1.2..@...", "##########"});
    std::vector<std::string> outer;
    int inner = 0;
    scene().forEach(g().k.mob, [&](Entity* e) {
        outer.push_back(e->kindName());
        scene().forEach(g().k.wall, [&](Entity*) { ++inner; });
        scene().create("mob3", 100, 16);  // made during the visit: not in this list
    });
    EXPECT_EQ(outer, (std::vector<std::string>{"mob1", "mob2"}));
    EXPECT_EQ(inner, 2 * scene().count(g().k.wall));
}

}  // namespace
}  // namespace bs::testing
