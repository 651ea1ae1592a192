// The screens between stages, played from launch by taps on bugstage-sim: logo,
// title, mode and series choice, the lists, the dialogs, the intro, a stage, and
// the Back key on the way out again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "support/content_copy.h"
#include "support/sim_run.h"
#include "support/tap_script.h"

extern char** environ;

namespace bs::testing {
namespace {

// Where the buttons stand on the screen.
constexpr Tap kAnywhere{300, 200}, kStart{640, 470}, kLeftCard{400, 380}, kRightCard{880, 380},
    kFirstRowPlay{744, 350}, kYes{490, 432}, kPageDown{200, 150}, kPageUp{1080, 150};

TEST(ShellFlow, FromLaunchIntoANormalStageAndBackToItsList) {
    TempDir dir;
    Script s;
    s.tap(80, kAnywhere)          // the logo's prompt, after its wait
        .tap(90, kStart)          // the title's start
        .tap(100, kRightCard)     // normal stages
        .tap(110, kLeftCard)      // the first series: the normal list
        .tap(120, kFirstRowPlay)  // stage 1: the dialog asks
        .tap(130, kYes)           // "예": the intro, then the stage
        .back(200)                // the leave prompt
        .tap(210, kYes)           // "예": back to the list
        .back(220)                // the series choice
        .tap(230, kLeftCard);     // still the normal stages' first series
    const SimRun r = runSim("--ticks 235 --trace --data " + dir.path() + " --input " +
                            writeFile(dir, "in", s.text()));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.tick(79), sceneIs("logo"))) << r.tick(79);
    EXPECT_TRUE(has(r.tick(80), sceneIs("title")));
    EXPECT_TRUE(has(r.tick(90), sceneIs("mode")));
    EXPECT_TRUE(has(r.tick(100), sceneIs("series")));
    EXPECT_TRUE(has(r.tick(110), sceneIs("list_n")));
    EXPECT_TRUE(
        has(r.tick(120), "\"dialog\":{\"code\":2,\"text\":\"스테이지1 에 도전하시겠습니까?\"}"))
        << r.tick(120);
    EXPECT_TRUE(has(r.tick(130), sceneIs("intro")));
    EXPECT_TRUE(has(r.tick(189), sceneIs("intro")));
    EXPECT_TRUE(has(r.tick(190), sceneIs("r_n1")) && has(r.tick(190), "\"mode\":2"));
    EXPECT_TRUE(has(r.tick(200), "\"dialog\":{\"code\":7,"));
    EXPECT_TRUE(has(r.tick(210), sceneIs("list_n")));
    EXPECT_TRUE(has(r.tick(220), sceneIs("series")));
    EXPECT_TRUE(has(r.tick(230), sceneIs("list_n")));
}

TEST(ShellFlow, IntoTheSecondPageOfTheEndlessList) {
    TempDir dir;
    // Stage 30 cleared: the list opens on the page of stages 31 to 60.
    writeFile(dir, "bug2save.ini", "[bug2save]\nglobal.maxstage=31\nglobal.clear30=1\n");
    Script s;
    s.tap(80, kAnywhere)
        .tap(90, kStart)
        .tap(100, kLeftCard)      // bug stages
        .tap(110, kRightCard)     // the second series: the endless list
        .tap(120, kPageDown)      // stages 1 to 30
        .tap(125, kPageDown)      // page 0 stays
        .tap(130, kPageUp)        // stages 31 to 60 again
        .tap(140, kFirstRowPlay)  // stage 31
        .tap(150, kYes)
        .back(220)
        .tap(230, kYes);
    const SimRun r = runSim(
        "--ticks 235 --trace --dump play@112 --dump play@121 --dump play@126 "
        "--data " +
        dir.path() + " --input " + writeFile(dir, "in", s.text()));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.tick(110), sceneIs("list_nb")));
    EXPECT_TRUE(has(r.tick(140), "\"text\":\"스테이지31 에 도전하시겠습니까?\"")) << r.tick(140);
    EXPECT_TRUE(has(r.tick(150), sceneIs("intro")) && has(r.tick(150), "\"stage\":31"));
    // The endless series plays its thirty scenes over again, with the number itself.
    EXPECT_TRUE(has(r.tick(210), sceneIs("r_nb1")) && has(r.tick(210), "\"stage\":31"));
    EXPECT_TRUE(has(r.tick(220), "\"dialog\":{\"code\":7,"));
    EXPECT_TRUE(has(r.tick(230), sceneIs("list_nb")));
}

TEST(ShellFlow, TheTitlesOtherWaysOutAndBackByTaps) {
    TempDir dir;
    constexpr Tap kMakeMaps{640, 590}, kGear{1200, 70}, kBack{120, 110}, kAllGames{150, 600},
        kOtherGame{1130, 600};
    Script s;
    s.tap(80, kAnywhere)
        .tap(90, kMakeMaps)   // map making: the custom map list
        .back(100)            // back to the title
        .tap(180, kGear)      // settings
        .tap(190, kBack)      // and back
        .tap(270, kAllGames)  // the links, once they show
        .tap(280, kOtherGame);
    const SimRun r = runSim("--ticks 285 --trace --data " + dir.path() + " --input " +
                            writeFile(dir, "in", s.text()));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.tick(90), sceneIs("list_custom")));
    EXPECT_TRUE(has(r.tick(100), sceneIs("title")));
    EXPECT_TRUE(has(r.tick(180), sceneIs("settings")) && has(r.tick(180), "\"pop2\""));
    EXPECT_TRUE(has(r.tick(190), sceneIs("title")));
    std::vector<long> opened;
    for (const std::string& l : r.lines)
        if (has(l, "\"opened\":")) opened.push_back(std::stol(l.substr(8)));
    EXPECT_EQ(opened, (std::vector<long>{271, 281}));  // each when its finger is lifted
}

TEST(ShellFlow, EveryBackKeyLeadsWhereThePlayerCameFrom) {
    struct Case {
        const char* scene;
        const char* after;
    };
    const Case cases[] = {{"title", "logo"},     {"mode", "title"},     {"series", "mode"},
                          {"list_b", "series"},  {"list_n", "series"},  {"list_nb", "series"},
                          {"list_n2", "series"}, {"settings", "title"}, {"list_custom", "title"}};
    for (const Case& c : cases) {
        TempDir dir;
        const SimRun r = runSim(std::string("--scene ") + c.scene + " --ticks 3 --trace --input " +
                                writeFile(dir, "in", "2 back\n"));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(has(r.tick(1), sceneIs(c.scene))) << c.scene;
        EXPECT_TRUE(has(r.tick(2), sceneIs(c.after))) << c.scene << ": " << r.tick(2);
    }
}

TEST(ShellFlow, TheRatingLinkPrintsTheAddressItOpens) {
    TempDir dir;
    Script s;
    s.tap(50, {460, 680});
    const SimRun r = runSim("--scene settings --ticks 55 --trace --data " + dir.path() +
                            " --input " + writeFile(dir, "in", s.text()));
    ASSERT_EQ(r.code, 0) << r.err;
    int opened = 0;
    for (const std::string& l : r.lines)
        if (has(l, "\"opened\":\"https://")) {
            EXPECT_EQ(l.rfind("{\"tick\":51,", 0), 0u) << l;  // lifted on tick 51
            ++opened;
        }
    EXPECT_EQ(opened, 1);
}

// Runs `command` through the shell; its exit code, stdout lines and stderr.
SimRun shell(const std::string& command) {
    TempDir out;
    const std::string errFile = out.path() + "/err";
    SimRun r;
    FILE* p = popen((command + " 2>" + errFile).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::string all;
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) all.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(all);
    for (std::string l; std::getline(in, l);) r.lines.push_back(l);
    std::ifstream e(errFile);
    std::getline(e, r.err, '\0');
    return r;
}

// A stage file missing or damaged: chosen from its list by taps, the game says so
// in a notice and stays on the list; the runner names the file and fails. Started
// straight in the stage, the runner names it too.
TEST(ShellFlow, AMissingOrDamagedStageFileIsNamedAndTheRunFails) {
    const struct {
        const char* what;
        const char* file;
        const char* spoilt;
    } cases[] = {
        {"the stage's file missing", "r_n1.stage", ""},
        {"the stage's file damaged", "r_n1.stage", "size 64 64\ngrid\n?\nend\n"},
        {"the default legend missing", "default.legend", ""},
    };
    TempDir dir;
    const std::string taps =
        writeFile(dir, "in",
                  "80 touch:0:300:200\n81\n90 touch:0:640:470\n91\n100 touch:0:880:380\n101\n"
                  "110 touch:0:400:380\n111\n120 touch:0:744:350\n121\n130 touch:0:490:432\n131\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ContentCopy content(c.file, c.spoilt);
        const SimRun r = runCommand(content.sim() + " --ticks 300 --trace --input " + taps);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(content.stagePath(c.file)), std::string::npos) << r.err;
        // The tap on "예" told the player and the list stayed; the run stopped there.
        const std::string yes = r.tick(130);
        EXPECT_NE(yes.find("\"scene\":\"list_n\""), std::string::npos) << yes;
        EXPECT_NE(std::find(r.lines.begin(), r.lines.end(),
                            "{\"tick\":130,\"notice\":\"스테이지 파일이 없거나 손상되어 열 수 "
                            "없습니다\"}"),
                  r.lines.end());
        EXPECT_EQ(r.tick(131), "");

        const SimRun straight = runCommand(content.sim() + " --scene r_n1 --ticks 10");
        EXPECT_EQ(straight.code, 2);
        EXPECT_NE(straight.err.find(content.stagePath(c.file)), std::string::npos) << straight.err;
    }
}

TEST(Programs, BothAnswerHelpAndVersion) {
    for (const std::string program : {BUGSTAGE_GAME, BUGSTAGE_SIM}) {
        const SimRun help = shell(program + " --help");
        EXPECT_EQ(help.code, 0) << program;
        ASSERT_FALSE(help.lines.empty());
        EXPECT_EQ(help.lines[0].rfind("usage: ", 0), 0u) << help.lines[0];
        EXPECT_TRUE(help.err.empty()) << help.err;
        const SimRun version = shell(program + " --version");
        EXPECT_EQ(version.code, 0);
        ASSERT_EQ(version.lines.size(), 1u);
        EXPECT_NE(version.lines[0].find(" 0."), std::string::npos) << version.lines[0];
    }
}

TEST(Programs, TheGameWithoutADisplaySaysSoInOneLineAndStops) {
    const SimRun r =
        shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(BUGSTAGE_GAME));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "bugstage: no display to show the game on (is DISPLAY set?)\n");
}

// Starts `command` through the shell with its stderr on a pipe of ours: the
// process's id and the pipe's read end.
std::pair<pid_t, int> startReadingStderr(const std::string& command) {
    int ends[2];
    if (pipe(ends) != 0) return {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    const std::string exec = "exec " + command;
    char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                    const_cast<char*>(exec.c_str()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        return {-1, -1};
    }
    return {pid, ends[0]};
}

TEST(Programs, WithoutASoundCardTheGameSaysSoInOneLineOfItsOwn) {
    // Its data folder lies in a home of the test's own. Under the sanitizers the
    // leak check is off for this run: the sound libraries it loads and unloads
    // leave allocations it cannot trace, and would print them.
    TempDir home;
    const auto [pid, err] = startReadingStderr(
        "env HOME=" + home.path() + " XDG_DATA_HOME=" + home.path() +
        " ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa " +
        BUGSTAGE_GAME);
    ASSERT_GT(pid, 0);
    // The game makes its data folder after SDL has taken over the stop signal and
    // before it opens the sound: from then on it is stopped as a player closing
    // it stops it, and all it said is read to the end, whether it said the line
    // or not.
    int status = 0;
    bool ended = false;
    while (!std::filesystem::is_directory(home.path() + "/bugstage") && !ended) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) usleep(1000);
    }
    if (!ended) kill(pid, SIGTERM);
    std::string said;
    for (char buf[256]; const ssize_t n = read(err, buf, sizeof buf);) {
        if (n < 0) break;
        said.append(buf, static_cast<size_t>(n));
    }
    close(err);
    if (!ended) {
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ": " << said;
    // One line, the game's own: the libraries' own complaints are kept quiet.
    const std::string head = "bugstage: no sound device (", tail = "); playing silently\n";
    EXPECT_EQ(said.rfind(head, 0), 0u) << said;
    ASSERT_GE(said.size(), head.size() + tail.size()) << said;
    EXPECT_EQ(said.substr(said.size() - tail.size()), tail) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace bs::testing
