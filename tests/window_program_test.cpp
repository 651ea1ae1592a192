// The real window program, as a player's system ends it: SIGTERM or SIGINT ends
// the game within a second from wherever it is, and nothing stored is lost. It
// runs on SDL's offscreen driver with a home of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

namespace bs::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class WindowProgram : public ::testing::Test {
protected:
    TempDir home{"home"};
    pid_t pid = -1;

    void TearDown() override {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // Starts the game with its data folder at `data`, its output thrown away.
    void launch(const std::string& data, std::vector<std::string> args = {}) {
        pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("HOME", home.path().c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            std::vector<char*> argv{const_cast<char*>(BUGSTAGE_GAME)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(BUGSTAGE_GAME, argv.data());
            ::_exit(127);
        }
    }
    // Whether the game is still running after `wait`.
    bool runsAfter(std::chrono::milliseconds wait) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ended = status;
                pid = -1;
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
    // Sends `signal` and tells whether the game ended within a second, by itself
    // (exit code 0), not killed by the signal.
    bool endsWithinASecondOf(int signal) {
        ::kill(pid, signal);
        if (runsAfter(1000ms)) return false;
        return WIFEXITED(ended) && WEXITSTATUS(ended) == 0;
    }
    int ended = 0;
};

TEST_F(WindowProgram, SigtermAndSigintEndAStageWithinASecondAndKeepWhatIsStored) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const std::string data = home.path() + "/data";
        fs::create_directories(data + "/bugstage");
        const std::string volumes = "[save1]\nglobal.bgmv=0.25\nglobal.sfxv=0.5\n";
        const std::string progress = "[save2]\nglobal.maxstage=3\nglobal.clearb1=2\n";
        std::ofstream(data + "/bugstage/save1.ini") << volumes;
        std::ofstream(data + "/bugstage/save2") << progress;
        launch(data, {"--scene", "r_n1"});
        // Long enough to be well into the stage; the signal would end the game as
        // promptly while it was still loading.
        ASSERT_TRUE(runsAfter(2000ms)) << "the game ended by itself: " << ended;
        EXPECT_TRUE(endsWithinASecondOf(signal));
        EXPECT_EQ(read(data + "/bugstage/save1.ini"), volumes);
        EXPECT_EQ(read(data + "/bugstage/save2"), progress);
    }
}

TEST_F(WindowProgram, SigtermEndsTheGameWithinASecondWhileTheStorageNoticeIsUp) {
    // The data folder would lie under a plain file: the game plays on with the
    // notice that nothing is kept, for four seconds from launch.
    std::ofstream(home.file("plain")) << "";
    launch(home.file("plain/data"));
    ASSERT_TRUE(runsAfter(1500ms)) << "the game ended by itself: " << ended;
    EXPECT_TRUE(endsWithinASecondOf(SIGTERM));
    EXPECT_TRUE(fs::is_regular_file(home.file("plain")));
}

}  // namespace
}  // namespace bs::testing
