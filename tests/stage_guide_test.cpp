// Every stage is laid out by hand and its file opens with its one idea and what it
// teaches first; the stage guide (docs/stage-guide.md, written by
// tools/stage-guide.sh) says the same, with a picture of the stage drawn whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/built_in_stages.h"

namespace bs::testing {
namespace {

// A file that cannot be opened gives an empty string and no error, which is what the test's check
// for a missing guide relies on.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the rest of the line, or an empty string when the line does not start with the prefix. A
// line that ends right after its prefix gives an empty string too, so the test rejects a missing
// text and an empty one alike.
std::string afterPrefix(const std::string& line, const std::string& prefix) {
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : "";
}

std::string escapeBars(std::string text) {
    // The search goes on two characters later because the bar has moved one place behind its new
    // backslash. In "a|b" the bar at 1 moves to 2 and the search resumes at 3; resuming at 1 or 2
    // would find the same bar for ever.
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2))
        text.replace(at, 1, "\\|");
    return text;
}

TEST(StageGuide, EveryStageOpensWithItsIdeaAndTheGuideShowsIt) {
    std::vector<std::string> names;
    for (const StagePlay& p : builtInStages()) names.push_back(p.scene);
    for (int i = 1; i <= 4; ++i) names.push_back("r_b" + std::to_string(i));
    const std::string guide = readAll(std::string(BUGSTAGE_SOURCE_DIR) + "/docs/stage-guide.md");
    ASSERT_FALSE(guide.empty()) << "docs/stage-guide.md is missing: run tools/stage-guide.sh";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(BUGSTAGE_SOURCE_DIR) + "/content/stages/" + name + ".stage");
        // If the stage file is missing or too short these stay empty, and the checks on the idea
        // and the teaching line then fail.
        std::string first, second;
        std::getline(in, first);
        std::getline(in, second);
        const std::string idea = afterPrefix(first, "# " + name + ": ");
        EXPECT_FALSE(idea.empty()) << "the first line names the stage and its idea: " << first;
        EXPECT_TRUE(laidOutByHand(name)) << "still a generator draft";
        const std::string teaches = afterPrefix(second, "# new: ");
        EXPECT_FALSE(teaches.empty()) << "the second line says what it teaches first: " << second;
        const std::string row = "| [`" + name + "`](#" + name + ") | " + escapeBars(idea) + " | " +
                                escapeBars(teaches) + " |";
        // The row is sought letter for letter, so any edit to a stage's first two lines needs the
        // guide written anew.
        EXPECT_NE(guide.find(row), std::string::npos)
            << "the guide's row differs from the stage file: run tools/stage-guide.sh\n  " << row;
        EXPECT_TRUE(std::filesystem::exists(std::string(BUGSTAGE_SOURCE_DIR) +
                                            "/docs/stage-guide/" + name + ".png"));
    }
}

}  // namespace
}  // namespace bs::testing
