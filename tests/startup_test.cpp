// From launch to the title: stored volumes, the logo scene, the tap prompt, Back.
#include <filesystem>
#include <fstream>

#include "shell/app.h"
#include "support/stage_fixture.h"
#include "support/temp_dir.h"

namespace bs::testing {
namespace {

using Startup = StageFixture;

// The game run from its build folder finds the content copied beside it; run from
// an installed or unpacked tree, the content under share/ beside bin/.
TEST(ContentFolder, TheBuildFolderFirstThenTheInstalledTree) {
    struct Case {
        const char* name;
        bool beside, installed;
        const char* found;
    };
    const Case cases[] = {
        {"build folder", true, false, "bin/content"},
        {"installed tree", false, true, "bin/../share/bugstage"},
        {"both: the build folder wins", true, true, "bin/content"},
        {"neither: the error names the folder beside", false, false, "bin/content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir root("content");
        std::filesystem::create_directories(root.file("bin"));
        if (c.beside) std::filesystem::create_directories(root.file("bin/content"));
        if (c.installed) std::filesystem::create_directories(root.file("share/bugstage/stages"));
        EXPECT_EQ(App::contentFolderFrom(root.file("bin/")), root.file(c.found));
    }
}

TEST_F(Startup, LaunchReadsTheSettingsAndShowsTheLogoSmoothly) {
    std::ofstream(storage.path() + "/save1.ini") << "[save1]\nglobal.bgmv=0.25\nglobal.sfxv=0.5\n";
    std::ofstream(storage.path() + "/option.ini") << "[option]\nglobal.rate=1\n";
    state().rate2 = 3;
    ASSERT_TRUE(app.start("init"));
    EXPECT_EQ(state().bgmv, 0.25);
    EXPECT_EQ(state().sfxv, 0.5);
    EXPECT_EQ(state().rate, 1);
    EXPECT_EQ(state().rate2, 0);
    tick();
    ASSERT_EQ(scene().name(), "logo");
    EXPECT_TRUE(g().smoothFiltering());
    EXPECT_TRUE(sounds.empty());  // the logo scene is silent

    Entity* logo = first("logo");
    Entity* prompt = first("logo4");
    std::vector<double> promptAlpha;
    for (int t = 1; t <= 90; ++t) {
        tick();
        if (t == 15) {
            EXPECT_NEAR(logo->xscale(), 2 - 1.4 * 15 / 30, 1e-12);
        }
        promptAlpha.push_back(prompt->visible ? prompt->alpha : 0);
    }
    EXPECT_NEAR(logo->xscale(), 0.6, 1e-12);
    EXPECT_EQ(logo->alpha, 1);
    EXPECT_EQ(promptAlpha[59], 0);                  // hidden for its first 60 ticks
    EXPECT_NEAR(promptAlpha[60], 1.0 / 15, 1e-12);  // then fading in
    EXPECT_EQ(promptAlpha[74], 1);
    EXPECT_GT(prompt->xscale(), 1);  // pulsing from tick 76 on
}

TEST_F(Startup, TitleResetsTheRunAndBackWalksOutToTheEnd) {
    state().stage = 7;
    state().savezone = 1;
    state().grav = 5;
    ASSERT_TRUE(app.start("title"));
    EXPECT_FALSE(g().smoothFiltering());
    EXPECT_EQ(state().stage, 1);
    EXPECT_EQ(state().savezone, 0);
    EXPECT_EQ(state().grav, 2);
    EXPECT_EQ(state().revroom, "title");
    EXPECT_TRUE(g().audio().isPlaying("title"));

    RawInput back;
    back.back = true;
    tick(back);
    EXPECT_EQ(scene().name(), "logo");
    EXPECT_FALSE(g().audio().isPlaying("title"));  // all sound stopped
    tick();
    EXPECT_FALSE(g().ended());
    g().tick(back, canvas);  // Back on the logo scene ends the game
    EXPECT_TRUE(g().ended());
}

TEST_F(Startup, TitleMusicGoesOnIfItIsAlreadyPlaying) {
    ASSERT_TRUE(app.start("title"));
    const int handle = state().bgm;
    ASSERT_TRUE(app.start("title"));  // back to the title from elsewhere
    EXPECT_EQ(state().bgm, handle);
    EXPECT_TRUE(g().audio().isPlaying(handle));
}

class FirstLaunch : public StageFixture {
protected:
    void tapAt(double x, double y) {
        tick(touches({{0, x, y}}));
        tick();
    }
    bool warns() const { return shows("빛에 민감하다면 설정에서 '깜빡임 줄이기'를 켜 주세요."); }
    std::string file(const std::string& name) const {
        std::ifstream in(storage.path() + "/" + name);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(FirstLaunch, WarnsOfTheFlashingUntilSeenAndTheSettingsSoftenIt) {
    ASSERT_TRUE(app.start("init"));
    ticks(80);
    ASSERT_EQ(scene().name(), "logo");
    EXPECT_TRUE(warns());
    tapAt(300, 200);  // the prompt: on to the title
    ASSERT_EQ(scene().name(), "title");
    EXPECT_NE(file("option.ini").find("global.flashwarned=1"), std::string::npos);
    tapAt(1200, 70);  // the gear
    ASSERT_EQ(scene().name(), "settings");
    ticks(2);
    EXPECT_TRUE(shows("깜빡임 줄이기"));
    EXPECT_EQ(state().flashsoft, 0);  // off until the player turns it on
    tapAt(500, 580);                  // the row
    EXPECT_EQ(state().flashsoft, 1);
    EXPECT_TRUE(g().softFlashing());
    tapAt(120, 110);  // back: stored with the volumes
    ASSERT_EQ(scene().name(), "title");
    EXPECT_NE(file("save1.ini").find("global.flashsoft=1"), std::string::npos);

    // The next launch starts softened and says nothing more on the logo.
    App again;
    std::string error;
    ASSERT_TRUE(openTestGame(again, storage.path(), &error)) << error;
    ASSERT_TRUE(again.start("init"));
    RecordingCanvas seen;
    for (int t = 0; t < 80; ++t) again.game().tick({}, seen);
    EXPECT_EQ(again.game().scene().name(), "logo");
    EXPECT_EQ(again.game().state.flashsoft, 1);
    EXPECT_FALSE(std::count(seen.texts.begin(), seen.texts.end(),
                            "빛에 민감하다면 설정에서 '깜빡임 줄이기'를 켜 주세요."));
}

}  // namespace
}  // namespace bs::testing
