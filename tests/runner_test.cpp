// bugstage-sim from the outside, as acceptance checks drive it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/ini_file.h"
#include "support/json_lines.h"
#include "support/sim_run.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

TEST(Runner, LaunchTracesOneJsonLinePerTick) {
    const SimRun r = runSim("--scene launch --ticks 120 --trace");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 120u);
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const Json line = parsed(r.lines[i]);
        ASSERT_TRUE(line.is_object()) << r.lines[i];
        EXPECT_EQ(line["tick"], i + 1);
        EXPECT_EQ(line["scene"], "logo") << r.lines[i];
        EXPECT_TRUE(line["hero"].is_null()) << r.lines[i];
    }
}

TEST(Runner, TapPromptLeadsToTheTitle) {
    TempDir dir;
    // The prompt answers only once 75 ticks have passed.
    const std::string script =
        writeFile(dir, "in", "70 touch:0:640:560\n71\n100 touch:0:640:560\n101\n");
    const SimRun r = runSim("--scene launch --ticks 102 --trace --input " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(traceAt(r, 72)["scene"], "logo");
    // Tick 100's press builds the title after that tick; its music starts with it.
    const Json title = traceAt(r, 100);
    EXPECT_EQ(title["scene"], "title") << r.tick(100);
    EXPECT_EQ(title["sounds"], Json::array({"title"})) << r.tick(100);
}

// The documented tour of r_n1 (docs/examples): it follows the stage's layout, so
// a change to r_n1 may need the script's ticks moved.
TEST(Runner, TourOfTheFirstStageShowsTheMotionNumbers) {
    const SimRun r = runSim("--scene r_n1 --ticks 600 --trace --input " +
                            std::string(BUGSTAGE_SOURCE_DIR) + "/docs/examples/r_n1-tour.input");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 600u);
    std::vector<Json> at(1);  // at[t]: the line of tick t
    for (const std::string& l : r.lines) at.push_back(parsed(l));
    EXPECT_EQ(at[5]["hero"]["x"], 147) << r.lines[4];
    EXPECT_EQ(at[5]["hero"]["hsp"], 7) << r.lines[4];
    EXPECT_EQ(at[24]["hero"]["vsp"], -20) << r.lines[23];
    EXPECT_EQ(at[24]["sounds"], Json::array({"jump"})) << r.lines[23];
    EXPECT_EQ(at[25]["hero"]["vsp"], -18) << r.lines[24];
    auto sounded = [](const Json& line, const std::string& sound) {
        for (const Json& s : line["sounds"])
            if (s == sound) return true;
        return false;
    };
    int fell = 0, lose = 0, intro = 0, again = 0, stroke = 0;
    for (int t = 1; t <= 600; ++t) {
        const Json& line = at[t];
        const Json& hero = line["hero"];
        if (!fell && hero.is_null() && line["gs"]["dead"] == 1) fell = t;
        if (!lose && sounded(line, "lose")) lose = t;
        if (!intro && line["scene"] == "intro") intro = t;
        if (intro && !again && line["scene"] == "r_n1") again = t;
        // A stroke in the water: a twentieth of the jump, less the water's drag.
        if (!stroke && !hero.is_null() && hero["inwater"] == 1 &&
            hero["vsp"] == -2.2222222222222223)
            stroke = t;
    }
    ASSERT_GT(fell, 0);
    EXPECT_EQ(lose, fell + 29);
    EXPECT_EQ(intro, fell + 120);
    EXPECT_EQ(again, fell + 180);
    EXPECT_GT(stroke, again);
}

// A gamepad in use hides the fixed on-screen controls, which changes what is
// drawn and nothing of the play: the same input with the gamepad held in use on
// every line plays the same run, in a plain stage and in an armed one.
TEST(Runner, AGamepadInUseChangesNothingOfThePlay) {
    TempDir dir;
    std::ifstream in(std::string(BUGSTAGE_SOURCE_DIR) + "/tests/golden/run-and-jump.input");
    std::string line, withPad;
    while (std::getline(in, line))
        withPad += line.empty() || line[0] == '#' ? line + "\n" : line + " pad\n";
    const std::string plain = std::string(BUGSTAGE_SOURCE_DIR) + "/tests/golden/run-and-jump.input";
    const std::string padded = writeFile(dir, "pad.input", withPad);
    for (const char* stage : {"--scene r_n1", "--scene r_nb9"}) {
        SCOPED_TRACE(stage);
        const std::string args = std::string(stage) + " --seed 1 --ticks 900 --state-hash --input ";
        const SimRun a = runSim(args + plain), b = runSim(args + padded);
        ASSERT_EQ(a.code, 0) << a.err;
        ASSERT_EQ(b.code, 0) << b.err;
        ASSERT_FALSE(a.lines.empty());
        EXPECT_EQ(a.lines.back(), b.lines.back());
    }
}

TEST(Runner, BadArgumentsGiveOneLineAndExitCode2) {
    TempDir dir;
    const std::string badScript = writeFile(dir, "bad", "5 d\n3 a\n");
    const std::string wrongToken = writeFile(dir, "bad2", "1 jump\n");
    const std::string nowhere = writeFile(dir, "bad3", "1 touch:0:inf:5\n");
    const std::string notANumber = writeFile(dir, "bad4", "1 touch:1:300:nan\n");
    const std::vector<std::string> cases = {
        "--ticks",
        "--ticks -3",
        "--ticks 1x",
        "--seed abc",
        "--fps-real 0",
        "--mode 9",
        "--frobnicate",
        "--scene nowhere",
        "--input /no/such/file",
        "--input " + badScript,
        "--input " + wrongToken,
        "--input " + nowhere,
        "--input " + notANumber,
        "--dump hero2",
        "--screenshot 5",
        "--map /no/such/map",
        "--map " + dir.path(),
        "--layout /no/such/layout",
        "--layout " + writeFile(dir, "bad5", "size 64 64\ngrid\n?\nend\n"),
        "--input " + dir.path()};
    for (const std::string& c : cases) {
        const SimRun r = runSim(c + " --ticks 2");
        EXPECT_EQ(r.code, 2) << c;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c << ": " << r.err;
        EXPECT_TRUE(r.lines.empty()) << c;
    }
}

// Numbers the runner reads are bounded where they are read: what would wrap, or
// overflow when a clear moves on to the next stage or slot, is refused.
TEST(Runner, NumbersOutOfRangeAreRefused) {
    const std::vector<std::string> cases = {
        "--stage 4294967298",  // would wrap round to stage 2
        "--stage 2147483647",  // the clear would move on past the largest number
        "--load 2147483647",
        "--load 0",
        "--mode 4294967298",  // would wrap round to mode 2
        "--mode 0",
        "--stage 99999999999999999999999",
        "--ticks 99999999999999999999999",
        "--seed -1",
        "--seed 18446744073709551616",
        "--stage 2.5",
        "--stage +3",
        "--stage ' 3'",
        "--fps-real nan",
        "--fps-real inf",
        "--fps-real 0x3c",
        "--fps-real 6e1",
        "--fps-real -60",
        "--dump hero@0",
        "--screenshot 99999999999999999999:x.png",
        "--scene r_n99999999999",
        "--scene r_nb2147483647",
    };
    for (const std::string& c : cases) {
        const SimRun r = runSim(c + " --ticks 2");
        EXPECT_EQ(r.code, 2) << c;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c << ": " << r.err;
        EXPECT_EQ(r.err.find("stoi"), std::string::npos) << c << ": " << r.err;
        EXPECT_TRUE(r.lines.empty()) << c;
    }
    // The largest ones that are taken.
    for (const std::string c : {"--mode 5", "--stage 2147483646 --scene r_nb1", "--load 2147483646",
                                "--seed 18446744073709551615", "--fps-real 29.5"}) {
        const SimRun r = runSim(c + " --ticks 1");
        EXPECT_EQ(r.code, 0) << c << ": " << r.err;
    }
}

// The largest stage and slot the runner takes survive a clear, which moves on to
// one more: a map whose hero starts on its flag clears on the first tick.
TEST(Runner, ClearOfTheHighestStageAndSlotMovesOnWithoutAWrap) {
    TempDir dir;
    const std::string map = writeFile(dir, "map",
                                      "[save2147483646]\nnnum=1\nnx0=208\nny0=592\nhnum=1\n"
                                      "hx0=208\nhy0=592\nanum=1\nax0=208\nay0=624\n");
    struct Case {
        std::string args;
        long load;  // after the clear
    };
    const Case cases[] = {
        {"--load 2147483646", 2147483647},
    };
    for (const Case& c : cases) {
        const SimRun r = runSim("--map " + map + " " + c.args + " --ticks 3 --trace");
        ASSERT_EQ(r.code, 0) << c.args << ": " << r.err;
        ASSERT_EQ(r.lines.size(), 3u);
        const Json gs = parsed(r.lines[2])["gs"];
        EXPECT_EQ(gs["goal"], 1) << r.lines[2];
        EXPECT_EQ(gs["load"], c.load) << r.lines[2];
    }
}

// --map saves the map into its slot the way the editor does: the map's own keys
// are set, slot 1's progress stays, and nothing else of the map file comes along.
TEST(Runner, MapIsSavedIntoTheSlotKeepingItsProgress) {
    TempDir dir;
    const std::string data = dir.path() + "/data";
    std::filesystem::create_directories(data);
    writeFile(dir, "data/save1",
              "[save1]\nglobal.maxstage=3\nglobal.cleara2=5\nglobal.loadnum=4\nanum=8\nax7=224\n");
    const std::string map =
        writeFile(dir, "map",
                  "[save1]\nglobal.maxstage=99\nglobal.loadnum=1\nbugtypesave=4\n"
                  "anum=2\nax0=96\nay0=640\nax1=128\nay1=640\nnnum=1\nnx0=96\n"
                  "ny0=600\n[other]\nanum=50\n");
    const SimRun r = runSim("--data " + data + " --map " + map + " --ticks 1");
    ASSERT_EQ(r.code, 0) << r.err;
    const IniFile slot = IniFile::open(data, "save1");
    const std::pair<const char*, double> want[] = {
        {"global.maxstage", 3}, {"global.cleara2", 5}, {"global.loadnum", 4},
        {"bugtypesave", 4},     {"viewx", 0},          {"anum", 2},
        {"ax1", 128},           {"ax7", 224},          {"nnum", 1},
        {"ny0", 600},           {"zbnum", 0},          {"eenum", 0}};
    for (const auto& [key, value] : want) EXPECT_EQ(slot.number("save1", key, -1), value) << key;
    EXPECT_FALSE(slot.has("other", "anum"));
}

// A run on a player's storage folder reads what launch reads, whatever scene it
// starts in: leaving the settings stores the volumes it found, not full volume.
TEST(Runner, StartingInTheSettingsAndLeavingKeepsTheStoredVolumes) {
    TempDir data;
    std::ofstream(data.file("save1.ini")) << "[save1]\nglobal.bgmv=0.25\nglobal.sfxv=0.5\n";
    const std::string script = writeFile(data, "in", "3 back\n");
    const SimRun r =
        runSim("--data " + data.path() + " --scene settings --ticks 6 --trace --input " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.tick(5).find("\"scene\":\"title\""), std::string::npos) << "Back did not leave";
    const IniFile stored = IniFile::open(data.path(), "save1.ini");
    EXPECT_EQ(stored.number("save1", "global.bgmv", -1), 0.25);
    EXPECT_EQ(stored.number("save1", "global.sfxv", -1), 0.5);
}

// What the runner cannot write is an error, not a quiet success.
TEST(Runner, ScreenshotThatCannotBeWrittenGivesOneLineAndExitCode2) {
    TempDir dir;
    for (const std::string& target :
         {std::string("/dev/full"), dir.path() + "/no/such/shot.png", dir.path()}) {
        const SimRun r = runSim("--scene r_n1 --ticks 3 --screenshot 2:" + target);
        EXPECT_EQ(r.code, 2) << target;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << target << ": " << r.err;
    }
}

// An input script saved by an editor that starts it with a byte-order mark, or
// with CRLF line ends, plays as the plain one does.
TEST(Runner, InputScriptWithAByteOrderMarkPlaysAsThePlainOne) {
    TempDir dir;
    const std::string plain = writeFile(dir, "plain", "1 d\n20 d space\n21 d\n");
    const std::string marked = writeFile(dir, "marked",
                                         "\xEF\xBB\xBF"
                                         "1 d\r\n20 d space\r\n21 d\r\n");
    const SimRun a = runSim("--scene r_n1 --ticks 40 --trace --input " + plain);
    const SimRun b = runSim("--scene r_n1 --ticks 40 --trace --input " + marked);
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(a.lines, b.lines);
}

// --health, which the soak watches: every N ticks the scene's entities, those at
// no finite place, and the memory the run holds.
TEST(Runner, HealthLinesEveryNTicks) {
    const SimRun r = runSim("--scene r_n1 --ticks 5 --health 2");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const Json line = parsed(r.lines[i]);
        EXPECT_EQ(line["tick"], 2 * (i + 1)) << r.lines[i];
        const Json& health = line["health"];
        EXPECT_EQ(health["scene"], "r_n1") << r.lines[i];
        EXPECT_GT(health["entities"], 0) << r.lines[i];
        EXPECT_EQ(health["nonfinite"], 0) << r.lines[i];
        EXPECT_EQ(health["bug"], 0) << r.lines[i];
        EXPECT_TRUE(health["rss_kib"].is_number_integer()) << r.lines[i];
    }
}

TEST(Runner, ScreenshotWritesARealPng) {
    TempDir dir;
    const std::string png = dir.path() + "/shot.png";
    const SimRun r = runSim("--scene r_n1 --ticks 3 --screenshot 3:" + png);
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream f(png, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    f.seekg(16);
    unsigned char wh[8];
    f.read(reinterpret_cast<char*>(wh), 8);
    EXPECT_EQ((wh[2] << 8) | wh[3], 1280);
    EXPECT_EQ((wh[6] << 8) | wh[7], 720);
}

TEST(Runner, SameCommandSameRun) {
    TempDir dir;
    const std::string script =
        writeFile(dir, "in", "1 d\n30 d space\n31 d\n50 a\n90 touch:0:190:560\n130\n");
    const std::string cmd = "--scene r_n1 --ticks 200 --seed 5 --trace --input " + script;
    const SimRun a = runSim(cmd), b = runSim(cmd);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.lines, b.lines);
}

TEST(Runner, DumpListsTheEntitiesOfAKind) {
    const SimRun r = runSim("--scene r_n1 --ticks 2 --dump button@2 --dump nothing_such@1");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], "{\"tick\":1,\"dump\":\"nothing_such\",\"entities\":[]}");
    const Json buttons = parsed(r.lines[1]);
    EXPECT_EQ(buttons["tick"], 2);
    EXPECT_TRUE(holdsKind(buttons["entities"], "btn1")) << r.lines[1];
    EXPECT_TRUE(holdsKind(buttons["entities"], "btn2")) << r.lines[1];
    // The controls are drawn in front of everything.
    for (const Json& e : buttons["entities"])
        if (e["kind"] == "btn1" || e["kind"] == "btn2") {
            EXPECT_EQ(e["depth"], -20000) << e;
        }
}

// A layout file of one's own plays as a stage of the normal series: its pieces,
// the hero and the controller, the ground growing its tufts a tick later.
TEST(Runner, LayoutFilePlaysAsAStage) {
    TempDir dir;
    const std::string layout =
        writeFile(dir, "tiny.stage", "size 160 96\ngrid\n.@.+\n#####\nend\n");
    const SimRun r = runSim("--layout " + layout + " --ticks 2 --dump grass@2 --dump heart2@1");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_TRUE(holdsKind(parsed(r.lines[0])["entities"], "heart2")) << r.lines[0];
    EXPECT_TRUE(holdsKind(parsed(r.lines[1])["entities"], "grass")) << r.lines[1];
}

// A hero that falls out of a layout of one's own comes back in that layout, as
// in any stage: the intro after the death leads to the layout, not to the
// normal series' first stage.
TEST(Runner, ADeathInALayoutRestartsTheLayout) {
    TempDir dir;
    const std::string layout = writeFile(dir, "pit.stage", "size 160 96\ngrid\n.@..\nend\n");
    const SimRun r = runSim("--layout " + layout + " --ticks 400 --trace");
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> scenes;  // each scene in the order the run went through them
    for (long t = 1; t <= 400; ++t) {
        const std::string line = r.tick(t);
        const auto at = line.find("\"scene\":\"");
        ASSERT_NE(at, std::string::npos) << "tick " << t;
        const std::string scene = line.substr(at + 9, line.find('"', at + 9) - at - 9);
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    }
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[0], "layout");
    EXPECT_EQ(scenes[1], "intro");
    EXPECT_EQ(scenes[2], "layout");
}

}  // namespace
}  // namespace bs::testing
