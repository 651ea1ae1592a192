// The golden runs: every built-in stage, in each mode it is played in, played by
// bugstage-sim from its start with a fixed input script and seed, and the hash of
// its run compared with the one pinned in tests/golden/stages.pins; and the same
// for what chosen screens draw (tests/golden/screens.*). A change to play or to
// what is drawn fails here with the run's name.
//
// A change meant to change a stage, a rule or a look re-pins in the same commit
// (tools/golden-runs.sh --pin) and says why; a change meant to keep the game that
// fails here has altered what players see.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "support/sim_run.h"

namespace bs::testing {
namespace {

const std::string kRepin = "tools/golden-runs.sh --pin";

struct GoldenRun {
    std::string kind;  // "stages" or "screens", the files it comes from
    std::string name;
    std::string args;  // of bugstage-sim, paths from the repository's top
};

// A failing run is named by its name, not by its bytes.
void PrintTo(const GoldenRun& run, std::ostream* os) {
    *os << run.name;
}

std::string goldenFile(const std::string& file) {
    return std::string(BUGSTAGE_SOURCE_DIR) + "/tests/golden/" + file;
}

// The `name rest-of-line` lines of a runs or pins file, comments and blank
// lines left out, in the file's order.
std::vector<std::pair<std::string, std::string>> namedLines(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name, rest;
        if (!(words >> name) || name[0] == '#') continue;
        std::getline(words >> std::ws, rest);
        out.emplace_back(name, rest);
    }
    return out;
}

std::vector<GoldenRun> runsOf(const std::string& kind) {
    std::vector<GoldenRun> runs;
    for (const auto& [name, args] : namedLines(goldenFile(kind + ".runs")))
        runs.push_back({kind, name, args});
    return runs;
}

std::map<std::string, std::string> pinsOf(const std::string& kind) {
    std::map<std::string, std::string> pins;
    for (const auto& [name, hash] : namedLines(goldenFile(kind + ".pins"))) pins[name] = hash;
    return pins;
}

// The last line of the run that holds `field`, read as JSON.
nlohmann::json lastWith(const SimRun& run, const std::string& field) {
    for (auto it = run.lines.rbegin(); it != run.lines.rend(); ++it) {
        const nlohmann::json line = nlohmann::json::parse(*it, nullptr, false);
        if (line.is_object() && line.contains(field)) return line;
    }
    return nullptr;
}

class Golden : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(Golden, RunsAsPinned) {
    const GoldenRun& run = GetParam();
    const std::map<std::string, std::string> pins = pinsOf(run.kind);
    TempDir storage("golden");
    const SimRun r = runCommand("cd " + std::string(BUGSTAGE_SOURCE_DIR) + " && " + BUGSTAGE_SIM +
                                " " + run.args + " --data " + storage.path());
    ASSERT_EQ(r.code, 0) << run.name << ": " << r.err;
    const std::string field = run.kind == "stages" ? "state_hash" : "draw_hash";
    const nlohmann::json line = lastWith(r, field);
    ASSERT_TRUE(line.is_object()) << run.name << ": the runner printed no " << field;
    const std::string now = line[field];
    const auto pinned = pins.find(run.name);
    ASSERT_NE(pinned, pins.end()) << run.name << " has no pin in tests/golden/" << run.kind
                                  << ".pins (its hash now " << now << "); pin it with " << kRepin;
    // The runs of the endless series play with their bugs armed most of the way, so
    // that the bug engine's rules are in their hashes; the other modes never arm.
    if (run.name.rfind("r_nb", 0) == 0) {
        const long armed = line["armed_ticks"], ticks = line["tick"];
        if (run.name.find(".normal2") != std::string::npos) {
            EXPECT_EQ(armed, 0) << run.name << ": the second normal series arms no bugs";
        } else {
            EXPECT_GT(armed, ticks / 2) << run.name << ": the run no longer arms the bugs";
        }
    }
    EXPECT_EQ(now, pinned->second)
        << run.name << (run.kind == "stages" ? " plays" : " draws")
        << " otherwise than pinned. If that is meant, re-pin with " << kRepin
        << " and say why in the commit; if not, the change altered what players see.";
}

std::string testName(const ::testing::TestParamInfo<GoldenRun>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Stages, Golden, ::testing::ValuesIn(runsOf("stages")), testName);
INSTANTIATE_TEST_SUITE_P(Screens, Golden, ::testing::ValuesIn(runsOf("screens")), testName);

// Every stage file has its run, and every layout of the endless series a second
// one as the second normal series; the pins name exactly the runs.
TEST(GoldenRuns, EveryBuiltInStageIsPlayedAndEveryRunPinned) {
    std::set<std::string> runs;
    for (const GoldenRun& run : runsOf("stages")) runs.insert(run.name);
    int stages = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(BUGSTAGE_SOURCE_DIR) +
                                                                "/content/stages")) {
        if (file.path().extension() != ".stage") continue;
        const std::string stage = file.path().stem().string();
        ++stages;
        EXPECT_TRUE(runs.count(stage)) << stage << " has no golden run";
        if (stage.rfind("r_nb", 0) == 0) {
            EXPECT_TRUE(runs.count(stage + ".normal2")) << stage << " has no run as normal2";
        }
    }
    EXPECT_EQ(stages, 44);
    std::set<std::string> pinned;
    for (const auto& [name, hash] : pinsOf("stages")) pinned.insert(name);
    EXPECT_EQ(pinned, runs) << "re-pin with " << kRepin;
}

// Every screen is pinned, and no pin is left of a screen no longer taken.
TEST(GoldenRuns, EveryScreenIsPinned) {
    std::set<std::string> runs, pinned;
    for (const GoldenRun& run : runsOf("screens")) runs.insert(run.name);
    for (const auto& [name, hash] : pinsOf("screens")) pinned.insert(name);
    EXPECT_FALSE(runs.empty());
    EXPECT_EQ(pinned, runs) << "re-pin with " << kRepin;
}

}  // namespace
}  // namespace bs::testing
