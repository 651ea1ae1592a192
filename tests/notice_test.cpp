// Notices over the scene, and a storage folder that takes no file: the game plays
// on and says once that nothing is kept.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fakes.h"
#include "support/read_only_folder.h"
#include "support/sim_run.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs::testing {
namespace {

const std::string kStorageNotice = "저장 공간에 쓸 수 없어 진행 상황과 설정이 저장되지 않습니다";

std::string read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The notices a board shows over `ticks` ticks, in the order they came up.
std::vector<std::string> shownOver(NoticeBoard& board, int ticks) {
    BlankCanvas canvas;
    std::vector<std::string> shown;
    for (int t = 0; t < ticks; ++t) {
        if (board.takeNewlyShown()) shown.push_back(board.current());
        board.tickAndDraw(canvas);
    }
    return shown;
}

TEST(Notices, EachStaysUpForItsTimeAndTheNextWaitsItsTurn) {
    NoticeBoard board;
    board.show("하나");
    board.show("둘");
    board.show("하나");  // up already: not again
    board.show("둘");    // waiting already: not again
    BlankCanvas canvas;
    for (int t = 0; t < NoticeBoard::kShownTicks; ++t) board.tickAndDraw(canvas);
    EXPECT_EQ(board.current(), "둘");
    for (int t = 0; t < NoticeBoard::kShownTicks - 1; ++t) board.tickAndDraw(canvas);
    EXPECT_EQ(board.current(), "둘");
    board.tickAndDraw(canvas);
    EXPECT_FALSE(board.showing());

    board.showOnce("storage", "셋");
    board.showOnce("storage", "넷");  // the same topic, told already in this run
    EXPECT_EQ(shownOver(board, 3 * NoticeBoard::kShownTicks), std::vector<std::string>{"셋"});
    board.showOnce("storage", "셋");
    EXPECT_FALSE(board.showing());
}

TEST(Notices, IsDrawnFittedOverTheSceneAndFades) {
    NoticeBoard board;
    board.show(kStorageNotice);
    RecordingCanvas canvas;
    board.tickAndDraw(canvas);
    ASSERT_GE(canvas.texts.size(), 2u);  // too long for one line of a dialog
    std::string joined;
    for (const std::string& line : canvas.texts) joined += line;
    EXPECT_EQ(joined, kStorageNotice);
}

class StorageNotice : public ::testing::Test {
protected:
    TempDir storage;
    App app;
    RecordingCanvas canvas;

    void open(const std::string& folder) {
        std::string error;
        ASSERT_TRUE(openTestGame(app, folder, &error)) << error;
        ASSERT_TRUE(app.start("init"));
    }
    BugstageGame& g() { return app.game(); }
    bool tick() { return g().tick({}, canvas); }
    // Leaves the settings scene with the volumes changed, which saves them.
    void changeTheVolumes() {
        g().state.revroom = "title";
        g().goTo("settings");
        tick();
        ASSERT_EQ(g().scene().name(), "settings");
        g().state.bgmv = 1;
        g().state.sfxv = 1;
        g().goTo("title");
        tick();
        ASSERT_EQ(g().scene().name(), "title");
    }
};

TEST_F(StorageNotice, AReadOnlyFolderPlaysOnSaysItOnceAndKeepsItsFiles) {
    const std::string volumes = "[save1]\nglobal.bgmv=0.25\nglobal.sfxv=0.5\n";
    std::ofstream(storage.file("save1.ini")) << volumes;
    ReadOnlyFolder readOnly(storage.path());
    if (!readOnly.holds()) GTEST_SKIP() << "this file system lets this user write anyway";
    open(storage.path());
    EXPECT_EQ(g().notices.current(), kStorageNotice);  // told at launch
    EXPECT_TRUE(tick());
    EXPECT_EQ(g().scene().name(), "logo");
    EXPECT_EQ(g().state.bgmv, 0.25);  // what is stored is still read
    // Over the logo and any scene after it, until its time is up.
    EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(), [](const std::string& t) {
        return t.size() > 6 && kStorageNotice.starts_with(t);
    }));
    for (int t = 0; t < NoticeBoard::kShownTicks; ++t) tick();
    EXPECT_FALSE(g().notices.showing());
    changeTheVolumes();
    EXPECT_FALSE(g().notices.showing());  // once a run is enough
    EXPECT_EQ(read(storage.file("save1.ini")), volumes);
}

TEST_F(StorageNotice, AFolderThatStopsTakingFilesIsToldAtTheFirstFailedSave) {
    open(storage.path());
    EXPECT_FALSE(g().notices.showing());
    tick();
    ReadOnlyFolder readOnly(storage.path());
    if (!readOnly.holds()) GTEST_SKIP() << "this file system lets this user write anyway";
    changeTheVolumes();
    EXPECT_EQ(g().notices.current(), kStorageNotice);
    EXPECT_FALSE(std::filesystem::exists(storage.file("save1.ini")));
}

TEST_F(StorageNotice, AFolderThatCannotBeMadePlaysOnWithTheNotice) {
    // A home whose data folder would lie under a plain file: nothing can make it.
    std::ofstream(storage.file("home")) << "";
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string kept = before ? before : "";
    setenv("XDG_DATA_HOME", storage.file("home/data").c_str(), 1);
    const std::string folder = App::playerStorageFolder();
    before ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, storage.file("home/data") + "/bugstage/");
    open(folder);
    EXPECT_EQ(g().notices.current(), kStorageNotice);
    for (int t = 0; t < 5; ++t) EXPECT_TRUE(tick());
    changeTheVolumes();
    EXPECT_TRUE(std::filesystem::is_regular_file(storage.file("home")));
}

TEST(StorageNoticeInTheRunner, IsPrintedWithTheTraceWhenItComesUp) {
    TempDir storage;
    ReadOnlyFolder readOnly(storage.path());
    if (!readOnly.holds()) GTEST_SKIP() << "this file system lets this user write anyway";
    const SimRun r = runSim("--data " + storage.path() + " --ticks 3 --trace");
    ASSERT_EQ(r.code, 0) << r.err;
    int notices = 0;
    for (const std::string& l : r.lines)
        if (l.find("\"notice\"") != std::string::npos) ++notices;
    EXPECT_EQ(notices, 1);
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(),
                        "{\"tick\":1,\"notice\":\"" + kStorageNotice + "\"}"),
              r.lines.end());
}

}  // namespace
}  // namespace bs::testing
