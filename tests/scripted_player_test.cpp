// The scripted player of the clear test and the stage tool, on hints of its own:
// it stands where a hint says to wait and jumps where one says to jump.
#include <gtest/gtest.h>

#include <fstream>

#include "support/scripted_player.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

using ScriptedPlayerHints = StageFixture;

TEST_F(ScriptedPlayerHints, WaitsAndJumpsWhereTheHintsSay) {
    TempDir dir;
    std::ofstream(dir.file("hints")) << "wait 100 30\nnonsense 5\njump 300\nhold\n";
    const std::string sky(40, '.');
    build({sky, "." + std::string("@") + sky.substr(2), std::string(40, '#')});
    ScriptedPlayer player(g(), PlayerHints::read(dir.file("hints")));
    int stood = 0;
    double jumpedAt = -1;
    for (int t = 0; t < 600 && hero()->x() < 400; ++t) {
        const RawInput raw = player.next();
        const bool right = raw.key[static_cast<int>(Key::D)];
        const bool jump = raw.key[static_cast<int>(Key::Space)];
        if (!right && !jump && hero()->x() >= 100) ++stood;
        if (jump && jumpedAt < 0) jumpedAt = hero()->x();
        tick(raw);
    }
    EXPECT_EQ(stood, 30);
    // On flat ground only the hint makes it jump: on the first tick past x 300.
    EXPECT_GE(jumpedAt, 300);
    EXPECT_LT(jumpedAt, 310);
}

}  // namespace
}  // namespace bs::testing
