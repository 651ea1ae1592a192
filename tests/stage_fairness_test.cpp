// The fairness checks on small layouts whose fault is plain, and on the stages
// that have been laid out to them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/stage_layout.h"
#include "shell/kind_catalogue.h"
#include "support/built_in_stages.h"
#include "support/game_kinds.h"
#include "support/stage_fairness.h"

namespace bs::testing {
namespace {

// Writes the picture rows out as layout text and sends them through the real parser, so a small
// case obeys the same format as a stage file. The size is taken from the first row at 32 pixels a
// cell: six rows of 14 cells give "size 448 192". There must be at least one row, since rows[0] is
// read unchecked, and no later row may place a piece past the first row's width.
StageLayout layoutOf(const std::vector<std::string>& rows) {
    std::string text = "size " + std::to_string(32 * rows[0].size()) + " " +
                       std::to_string(32 * rows.size()) + "\ngrid\n";
    for (const std::string& r : rows) text += r + "\n";
    text += "end\n";
    Legend legend;
    std::string error;
    // EXPECT is used because an ASSERT can only stand in a function that returns void. A faulty
    // legend or layout therefore marks the test as failed, and the function still returns whatever
    // the parser left in the layout.
    EXPECT_TRUE(
        parseLegend("legend # dirt\nlegend ^ gasi2\nlegend L lava\nlegend 1 mob1\n"
                    "legend 9 mob9\nlegend @ hero\n",
                    "test.legend", gameKinds(), &legend, &error))
        << error;
    StageLayout l;
    EXPECT_TRUE(parseStageLayout(text, "case", legend, gameKinds(), &l, &error)) << error;
    return l;
}

enum class Check { Island, Landing, Close, NewKind };

// Runs one check alone, so a layout drawn for one fault cannot fail its case through another
// check. The new-kind check gets an empty set of known kinds, which makes each hazard in the
// layout a first meeting.
std::vector<std::string> run(Check check, const StageLayout& l) {
    const StageFairness f(l, gameKinds());
    switch (check) {
        case Check::Island:
            return f.walkersOnNarrowIslands();
        case Check::Landing:
            return f.monstersByLandings();
        case Check::Close:
            return f.hazardsTooClose();
        case Check::NewKind:
            return f.newKindsByPits({});
    }
    // The four enumerators have all returned above; this covers any other value the enum's type
    // can hold.
    return {};
}

TEST(StageFairnessChecks, EachCatchesItsFaultAndPassesTheFairLayout) {
    struct Case {
        Check check;
        std::vector<std::string> rows;
        bool fair;
        const char* why;
    };
    // Several cases stand just on either side of a limit. The three-wide hole covers columns 5 to
    // 7, so the landing starts at column 8: a mushroom in column 12 is a fault, one in column 13
    // is not. Between spikes, four free cells (columns 7 to 10) are too few and five (columns 8 to
    // 12) are enough.
    const Case cases[] = {
        {Check::Island,
         {"..............", "......1.......", ".....#####....", "..............", "@.............",
          "##############"},
         false,
         "a mushroom on a five-wide island"},
        {Check::Island,
         {"..............", "......1.......", ".....######...", "..............", "@.............",
          "##############"},
         true,
         "six wide is wide enough"},
        {Check::Island,
         {"..............", "..............", "..............", "..1...........", "@####.........",
          "##############"},
         true,
         "narrow ground with ground under it does not float"},
        {Check::Landing,
         {"....................", "....................", "....................",
          "@...........1.......", "#####...############", "#####...############"},
         false,
         "a mushroom four cells past the landing over a three-wide hole"},
        {Check::Landing,
         {"....................", "....................", "....................",
          "@............1......", "#####...############", "#####...############"},
         true,
         "one that stands five cells back"},
        {Check::Close,
         {"....................", "....................", "....................",
          "@.....^....^........", "####################"},
         false,
         "two spikes with a gap of four between them"},
        {Check::Close,
         {"....................", "....................", "....................",
          "@....^^^.....^......", "####################"},
         true,
         "a row of spikes is one hazard; the next is six cells on"},
        {Check::Close,
         {"....................", "....................", "......9.............",
          "@....LLL............", "####################"},
         false,
         "a bee over a lava pool"},
        {Check::NewKind,
         {"....................", "....................", "....................",
          "@..........^........", "#####..#############", "#####..#############"},
         false,
         "the first spike five cells from a hole"},
        {Check::NewKind,
         {"....................", "....................", "....................",
          "@.......^...........", "####################", "####################"},
         true,
         "the first spike on whole ground"},
        {Check::NewKind,
         {"....................", "....................", "....................",
          "@.......LL..........", "########LL##########", "####################"},
         true,
         "a shallow lava pool is not a pit"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = run(c.check, layoutOf(c.rows));
        // Only whether there are faults is compared, not their number or wording. The first one is
        // printed when a fair layout is blamed; the empty test before it keeps faults[0] from
        // being read on an empty list.
        EXPECT_EQ(faults.empty(), c.fair) << c.why << (faults.empty() ? "" : ": " + faults[0]);
    }
}

// The spike in column 8 is two cells past the hole in columns 5 and 6, nearer than the spike the
// table above counts as a fault. What clears it is the known set, which holds gasi2, the kind the
// legend gives to '^'.
TEST(StageFairnessChecks, AKindMetBeforeIsNotNewAgain) {
    const StageLayout l =
        layoutOf({"....................", "....................", "....................",
                  "@.......^...........", "#####..#############", "#####..#############"});
    EXPECT_TRUE(StageFairness(l, gameKinds()).newKindsByPits({"gasi2"}).empty());
}

// Every stage of the two series is held to these rules, in the order they are
// played; a kind counts as known once a stage before has shown it.
TEST(StageFairnessChecks, TheHandMadeStagesAreFair) {
    std::set<std::string> known;
    for (const StagePlay& play : builtInStages()) {
        const std::string& name = play.scene;
        SCOPED_TRACE(name);
        StageLayout layout;
        std::string error;
        // A stage that does not load ends the whole test, because the later stages would otherwise
        // be judged without the kinds this one teaches.
        ASSERT_TRUE(loadStageLayout(BUGSTAGE_CONTENT_DIR, name, gameKinds(), &layout, &error))
            << error;
        const StageFairness f(layout, gameKinds());
        // The four lists are gathered first and each fault is added as a failure of its own, so
        // one run shows all the faults of all the stages. The known set here still holds only the
        // kinds of earlier stages.
        for (const auto& faults : {f.walkersOnNarrowIslands(), f.monstersByLandings(),
                                   f.hazardsTooClose(), f.newKindsByPits(known)})
            for (const std::string& fault : faults) ADD_FAILURE() << fault;
        const std::set<std::string> kinds = f.hazardKinds();
        // This must come after the checks: added earlier, the stage's own kinds would count as
        // known and newKindsByPits would have nothing new to judge.
        known.insert(kinds.begin(), kinds.end());
    }
}

// Prints today's faults of every stage; run by hand with --gtest_also_run_disabled_tests.
TEST(StageFairnessChecks, DISABLED_ReportEveryStage) {
    std::set<std::string> known;
    for (const StagePlay& play : builtInStages()) {
        const std::string& name = play.scene;
        StageLayout layout;
        std::string error;
        ASSERT_TRUE(loadStageLayout(BUGSTAGE_CONTENT_DIR, name, gameKinds(), &layout, &error));
        const StageFairness f(layout, gameKinds());
        const auto a = f.walkersOnNarrowIslands(), b = f.monstersByLandings(),
                   c = f.hazardsTooClose(), d = f.newKindsByPits(known);
        printf("%s islands %zu landings %zu close %zu newkinds %zu\n", name.c_str(), a.size(),
               b.size(), c.size(), d.size());
        // At most two faults of each check are printed as samples; the line before gives the full
        // counts.
        for (const auto& v : {a, b, c, d})
            for (size_t i = 0; i < v.size() && i < 2; ++i) printf("    %s\n", v[i].c_str());
        const std::set<std::string> kinds = f.hazardKinds();
        known.insert(kinds.begin(), kinds.end());
    }
}

}  // namespace
}  // namespace bs::testing
