// The screens between stages played in the game itself: the lists with their
// camera start, locked rows and pages, progress on the way into a stage and out of
// it, the settings scene's sliders and scroller, and the store links.
#include <fstream>

#include "platform/storage/ini_file.h"
#include "shell/scroller.h"
#include "shell/settings_scene.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

class Screens : public StageFixture {
protected:
    void store(const std::string& file, const std::string& text) {
        std::ofstream(storage.path() + "/" + file) << text;
    }
    double stored(const std::string& file, const std::string& section, const std::string& key) {
        return IniFile::open(storage.path(), file).number(section, key, -1);
    }
    void start(const std::string& scene) { ASSERT_TRUE(g().start(scene)); }
    void tap(double x, double y) {
        tick(touches({{0, x, y}}));
        tick();
    }
    void back() {
        RawInput raw;
        raw.back = true;
        tick(raw);
    }
};

TEST_F(Screens, TheListCameraStartsBelowTheClearedRows) {
    struct Case {
        const char* list;
        const char* file;
        const char* text;
        double top;
    };
    const Case cases[] = {
        {"list_n", "save1", "", 0},  // first launch
        {"list_n", "save1",
         "[save1]\nglobal.maxstage2p=6\nglobal.clearb1=1\nglobal.clearb2=1\nglobal.clearb3=2\n"
         "global.clearb4=1\nglobal.clearb5=1\n",
         1500},
        // Wherever the cleared rows lie.
        {"list_b", "save1", "[save1]\nglobal.maxstage=4\nglobal.cleara1=1\nglobal.cleara3=1\n",
         600},
        // The last row never counts.
        {"list_b", "save1",
         "[save1]\nglobal.maxstage=5\nglobal.cleara1=1\nglobal.cleara2=1\nglobal.cleara3=1\n"
         "global.cleara4=1\n",
         900},
        {"list_n2", "normal2save.ini", "[normal2save]\nglobal.maxstage=3\nglobal.clear2=4\n", 300},
    };
    for (const Case& c : cases) {
        store(c.file, c.text);
        start(c.list);
        tick();
        EXPECT_EQ(scene().camera.top, c.top) << c.list << " " << c.text;
    }
}

TEST_F(Screens, TheEndlessListOpensOnThePageOfTheHighestStageAndTurnsPages) {
    store("bug2save.ini", "[bug2save]\nglobal.maxstage=31\nglobal.clear30=2\nglobal.clear31=0\n");
    start("list_nb");
    tick();
    auto firstAndOpen = [&] {
        std::vector<Entity*> plays = scene().all("play");
        int open = 0;
        for (Entity* p : plays) open += p->alpha == 1;
        return std::pair{static_cast<int>(plays.size()), open};
    };
    EXPECT_EQ(state().stagepage, 1);
    EXPECT_EQ(firstAndOpen(), (std::pair{30, 1}));  // stage 31 open, 32 to 60 locked
    EXPECT_EQ(scene().height(), 720 + 300 * 30);
    // Page down shows stages 1 to 30 with their counts; on page 0 it does nothing.
    tap(200, 150);
    EXPECT_EQ(state().stagepage, 0);
    EXPECT_EQ(state().clearOf(30), 2);
    EXPECT_EQ(firstAndOpen(), (std::pair{30, 30}));
    EXPECT_EQ(scene().height(), 720 + 300 * 30);
    tap(200, 150);
    EXPECT_EQ(state().stagepage, 0);
    EXPECT_EQ(scene().count("play"), 30);
    // Past the highest stage every row is locked.
    tap(1080, 150);
    tap(1080, 150);
    EXPECT_EQ(state().stagepage, 2);
    EXPECT_EQ(firstAndOpen(), (std::pair{30, 0}));
}

TEST_F(Screens, ALockedRowAsksNothing) {
    start("list_n");
    tick();
    scene().camera.top = 300;  // the second row where the first stood
    tick();
    sounds.clear();
    tap(744, 350);
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_FALSE(played("pop2"));
}

// From launch by taps with stored progress: the way into a stage keeps it, and a
// clear there adds to it instead of writing over it.
TEST_F(Screens, ProgressSurvivesTheWayIntoAStageAndItsClear) {
    store("save1",
          "[save1]\nglobal.maxstage2p=7\nglobal.clearb1=1\nglobal.clearb2=1\nglobal.clearb3=1\n"
          "global.clearb4=1\nglobal.clearb5=1\nglobal.clearb6=3\nglobal.loadnum=2\n");
    start("init");
    ticks(80);
    tap(300, 200);  // the logo's prompt
    tap(640, 470);  // start
    tap(880, 380);  // normal stages
    tap(400, 380);  // the first series
    ASSERT_EQ(scene().name(), "list_n");
    EXPECT_EQ(scene().camera.top, 1800);  // stage 7's row where the first row stands
    tap(744, 350);
    ASSERT_TRUE(g().dialogOpen());
    EXPECT_EQ(g().dialogs.request().load, 7);
    ticks(6);
    tap(490, 432);
    ASSERT_EQ(scene().name(), "intro");
    ticks(60);
    ASSERT_EQ(scene().name(), "r_n7");
    // The stage itself is not the point here: the hero is set down on the flag,
    // after the first culling, and what lies round it wakes as it would once the
    // camera got there.
    Entity* flag = first("flag");
    ASSERT_NE(flag, nullptr);
    tick();
    hero()->setPosition(flag->x(), flag->y());
    scene().activateInside({0, 0, scene().width(), scene().height()});
    tick();
    ASSERT_EQ(state().goal, 1);
    EXPECT_EQ(stored("save1", "save1", "global.maxstage2p"), 8);
    EXPECT_EQ(stored("save1", "save1", "global.clearb7"), 1);
    EXPECT_EQ(stored("save1", "save1", "global.clearb6"), 3);
    EXPECT_EQ(stored("save1", "save1", "global.loadnum"), 2);
}

TEST_F(Screens, SlidersGoFromNothingToFullAndAreStoredOnLeaving) {
    start("settings");
    tick();
    // slider1 stands at (340, 320): 584 to its right is full volume.
    struct Case {
        double x;
        double value;
        const char* label;
    };
    const Case cases[] = {
        {360, 20 / 584.0, "배경음 3%"}, {200, 0, "배경음 0%"},  // left of the slider
        {340 + 584, 1, "배경음 100%"},  {1270, 1, "배경음 100%"}, {340 + 292, 0.5, "배경음 50%"},
    };
    tick(touches({{0, 360, 320}}));  // the press on the slider's image
    for (const Case& c : cases) {
        tick(touches({{0, c.x, 320 + 200}}));  // the finger may wander off the bar
        EXPECT_DOUBLE_EQ(state().bgmv, c.value) << c.x;
        EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), c.label), canvas.texts.end())
            << c.label;
        // A drag on a slider never scrolls the page.
        EXPECT_EQ(scene().camera.top, 0);
    }
    tick();
    tick(touches({{0, 400, 490}}));  // the effect slider: its test sound
    EXPECT_TRUE(played("jump"));
    tick(touches({{0, 200, 490}}));
    EXPECT_EQ(state().sfxv, 0);
    tick();
    back();
    EXPECT_EQ(scene().name(), "title");
    EXPECT_EQ(stored("save1.ini", "save1", "global.bgmv"), 0.5);
    EXPECT_EQ(stored("save1.ini", "save1", "global.sfxv"), 0);
}

TEST_F(Screens, AFlickGlidesOnAndATouchStopsIt) {
    start("settings");
    tick();
    // A flick upward: the page follows the finger, then glides on.
    tick(touches({{0, 640, 650}}));
    tick(touches({{0, 640, 640}}));
    tick(touches({{0, 640, 620}}));
    EXPECT_EQ(scene().camera.top, 30);
    tick();
    // Each glide step is the one before it slowed by 1.2.
    std::vector<double> tops{scene().camera.top};
    for (int i = 0; i < 3; ++i) {
        tick();
        tops.push_back(scene().camera.top);
    }
    for (size_t i = 2; i < tops.size(); ++i)
        EXPECT_NEAR(tops[i] - tops[i - 1], (tops[i - 1] - tops[i - 2]) / 1.2, 1e-9) << i;
    const double gliding = scene().camera.top;
    EXPECT_GT(gliding, 30);
    ticks(120);
    const double rest = scene().camera.top;
    EXPECT_GT(rest, gliding);
    EXPECT_LT(rest, 30 + 2 * 20 * 6 + 1);  // about ten times the last movement
    tick();
    EXPECT_NEAR(scene().camera.top, rest, 1e-3);
    // A new flick, and a touch that stops its glide at once.
    tick(touches({{0, 640, 300}}));
    tick(touches({{0, 640, 400}}));
    tick();
    tick();
    const double before = scene().camera.top;
    tick(touches({{0, 640, 300}}));
    tick(touches({{0, 640, 300}}));
    EXPECT_EQ(scene().camera.top, before);
}

TEST_F(Screens, TheRatingLinkStoresTheRatingAndOpensTheStorePage) {
    std::vector<std::string> opened;
    g().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    start("settings");
    ticks(43);
    tap(460, 680);  // lifted on tick 45: not yet shown
    EXPECT_TRUE(opened.empty());
    tap(460, 680);
    EXPECT_EQ(opened, std::vector<std::string>{g().storePages.game});
    EXPECT_EQ(state().rate, 1);
    EXPECT_EQ(stored("option.ini", "option", "global.rate"), 1);
}

TEST_F(Screens, ALinkNothingCanOpenSaysSoBriefly) {
    bool handedOn = true;
    g().openUrl = [&](const std::string&) { return handedOn; };
    start("title");
    ticks(80);
    tap(150, 600);  // every game of the maker: a browser takes it
    EXPECT_FALSE(g().notices.showing());
    handedOn = false;  // no browser, or the page's pop-up blocked
    tap(150, 600);
    EXPECT_EQ(g().notices.current(), "링크를 열 수 없습니다");
    // It goes by itself, and the title goes on under it.
    ticks(NoticeBoard::kShownTicks);
    EXPECT_FALSE(g().notices.showing());
    EXPECT_EQ(scene().name(), "title");
}

TEST_F(Screens, UnderADialogOnlyTheCaptionedLinksAnswer) {
    std::vector<std::string> opened;
    g().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    start("title");
    ticks(80);
    ASSERT_TRUE(g().openDialog({.code = 12}));
    tap(1200, 70);  // the settings button waits
    tap(640, 470);  // so does start
    EXPECT_EQ(scene().name(), "title");
    tap(150, 600);  // the link to every game of the maker answers
    EXPECT_EQ(opened, std::vector<std::string>{g().storePages.maker});
}

TEST_F(Screens, TheLogoTakesATouchAnywhereOnceItsPromptShows) {
    // The logo scene comes on tick 1; its prompt counts its ticks from tick 2.
    struct Case {
        int tick;
        double x, y;
        bool goesOn;
    };
    const Case cases[] = {
        {77, 300, 200, false}, {78, 300, 200, true}, {78, 640, 560, true}, {90, 1270, 710, true}};
    for (const Case& c : cases) {
        start("init");
        ticks(c.tick - 1);
        tick(touches({{0, c.x, c.y}}));
        EXPECT_EQ(scene().name(), c.goesOn ? "title" : "logo") << c.tick << " " << c.x;
    }
}

// From launch by taps: a list's gear, both sliders, and back to the same list;
// the volumes are there on the next launch.
TEST_F(Screens, SettingsFromAListAndBackByTaps) {
    start("init");
    ticks(80);
    tap(300, 200);
    tap(640, 470);
    tap(400, 380);  // bug stages
    tap(400, 380);  // the first series
    ASSERT_EQ(scene().name(), "list_b");
    tap(1200, 70);
    ASSERT_EQ(scene().name(), "settings");
    EXPECT_TRUE(played("pop2"));
    ticks(2);
    tick(touches({{0, 400, 320}}));
    tick(touches({{0, 340 + 146, 320}}));  // a quarter
    tick();
    tap(120, 110);  // back
    EXPECT_EQ(scene().name(), "list_b");
    EXPECT_EQ(stored("save1.ini", "save1", "global.bgmv"), 0.25);
    EXPECT_EQ(stored("save1.ini", "save1", "global.sfxv"), 1);
}

TEST_F(Screens, TheMapQuestionsAddASlotAndSave) {
    // The map list and the editor hand their own part of "예" to the dialog.
    start("list_custom");
    tick();
    state().loadnum = 2;
    int rows = 0;
    ASSERT_TRUE(g().openDialog({.code = 6, .onYes = [&] { rows += 1; }}));
    ticks(6);
    tap(490, 432);
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(state().loadnum, 3);
    EXPECT_EQ(stored("save1", "save1", "global.loadnum"), 3);
    int saves = 0;
    sounds.clear();
    ASSERT_TRUE(g().openDialog({.code = 11, .onYes = [&] { saves += 1; }}));
    ticks(6);
    tap(490, 432);
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(played("heart"));
    EXPECT_EQ(scene().name(), "list_custom");
}

TEST_F(Screens, EveryMenuButtonTakesTouchesOverItsWholeImage) {
    const SpriteCatalogue& cat = g().sprites();
    for (const char* name : {"start", "start2", "choose_bug", "choose_normal", "choose_series1",
                             "choose_series2", "play", "pageup", "toset", "slider1", "slider2",
                             "back", "pop2", "logo3", "logo5", "logo6", "logo7"}) {
        const Sprite& s = cat.at(cat.numberOf(name));
        EXPECT_LE(s.box.left, -s.originX) << name;
        EXPECT_LE(s.box.top, -s.originY) << name;
        EXPECT_GE(s.box.right, s.width - s.originX) << name;
        EXPECT_GE(s.box.bottom, s.height - s.originY) << name;
    }
}

}  // namespace
}  // namespace bs::testing
