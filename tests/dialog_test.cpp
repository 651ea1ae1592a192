// Dialogs: the one open dialog, the guard of its first frames, its answers, the
// text fitted into its box, and the two prompts of a stage: leaving and rating.
#include "shell/dialog.h"
#include "core/controls.h"
#include "core/stage_controller.h"
#include "platform/sdl/font_set.h"
#include "platform/storage/ini_file.h"
#include "state/font_roles.h"
#include "support/stage_fixture.h"

namespace bs::testing {
namespace {

using Dialogs = StageFixture;

const std::vector<std::string> kSmall = {"..............", "..@...........", "##############"};

// Where the answer buttons stand on the screen: 150 either side of the centre
// line, 432 down.
constexpr double kYesX = 640 - 150, kNoX = 640 + 150, kAnswerY = 432;

RawInput backKey() {
    RawInput raw;
    raw.back = true;
    return raw;
}

TEST_F(Dialogs, BackInAStageAsksToLeaveAndASecondOpenerDoesNothing) {
    withController = true;
    state().mode = MODE_NORMAL2;
    build(kSmall);
    tick(backKey());
    ASSERT_TRUE(g().dialogOpen());
    EXPECT_EQ(g().dialogs.request().code, 7);
    EXPECT_EQ(g().dialogs.request().destination, "list_n2");
    EXPECT_TRUE(played("pop2"));
    const Entity* first = scene().all("pop").front();
    tick();
    sounds.clear();
    // The Back key again, and any other opener: still the one dialog, no sound.
    tick(backKey());
    EXPECT_FALSE(g().openDialog({.code = 2, .load = 3}));
    EXPECT_EQ(scene().count("pop"), 1);
    EXPECT_EQ(scene().count("pop2"), 2);
    EXPECT_EQ(scene().all("pop").front(), first);
    EXPECT_EQ(g().dialogs.request().code, 7);
    EXPECT_FALSE(played("pop2"));
}

TEST_F(Dialogs, YesCountsOnlyAfterTheButtonsWereSeenForFiveFrames) {
    // The dialog opens on tick 1; a finger comes down on "예" on tick 1 + wait.
    struct Case {
        int wait;
        bool answers;
    };
    for (const Case c : {Case{1, false}, {3, false}, {5, false}, {6, true}, {20, true}}) {
        withController = true;
        state().mode = MODE_NORMAL;
        state().savezone = 1;
        build(kSmall);
        tick(backKey());
        ticks(c.wait - 1);
        tick(touches({{0, kYesX, kAnswerY}}));
        tick(touches({{0, kYesX, kAnswerY}}));  // held on: a held finger is no new press
        EXPECT_EQ(g().dialogOpen(), !c.answers) << c.wait;
        EXPECT_EQ(scene().name(), c.answers ? "list_n" : "fixture") << c.wait;
        EXPECT_EQ(state().savezone, c.answers ? 0 : 1) << c.wait;
    }
}

TEST_F(Dialogs, NoClosesEveryPartOfTheDialogAndPlayGoesOn) {
    withController = true;
    build(kSmall);
    tick(backKey());
    ticks(6);
    sounds.clear();
    tick(touches({{0, kNoX, kAnswerY}}));
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(scene().count("pop") + scene().count("pop2"), 0);
    EXPECT_TRUE(played("pop"));
    EXPECT_EQ(scene().name(), "fixture");
    // A press beside the buttons answers nothing.
    tick();
    tick(backKey());
    ticks(6);
    tick(touches({{0, 640, kAnswerY}}));
    EXPECT_TRUE(g().dialogOpen());
}

TEST_F(Dialogs, ATouchOnTheDialogNeverReachesTheControlsUnderIt) {
    // The box's lower left corner lies within the joystick's reach.
    const auto corner = touches({{0, 330, 530}});
    for (bool open : {false, true}) {
        withController = true;
        build(kSmall);
        tick();
        if (open) tick(backKey());
        ASSERT_EQ(g().dialogOpen(), open);
        tick(corner);
        tick(corner);
        const auto& stick = static_cast<const Joystick&>(*scene().all("btn1").front());
        EXPECT_EQ(stick.di, open ? -1 : 0) << open;
    }
}

TEST_F(Dialogs, TheLayoutFollowsAZoomedCamera) {
    build({"..............", "##############"});  // nobody moves the camera
    ASSERT_TRUE(g().openDialog({.code = 7, .destination = "list_n"}));
    scene().camera = {100, 40, 640, 360};
    tick();
    const Entity* box = scene().all("pop").front();
    const std::vector<Entity*> answers = scene().all("pop2");
    EXPECT_DOUBLE_EQ(box->x(), 420);
    EXPECT_DOUBLE_EQ(box->y(), 220);
    EXPECT_DOUBLE_EQ(box->xscale(), 0.5);
    EXPECT_DOUBLE_EQ(answers[0]->x(), 420 - 75);
    EXPECT_DOUBLE_EQ(answers[1]->x(), 420 + 75);
    EXPECT_DOUBLE_EQ(answers[0]->y(), 40 + 216);
    EXPECT_DOUBLE_EQ(answers[0]->xscale(), 0.25);
    // The same screen point answers, wherever the camera stands.
    ticks(6);
    tick(touches({{0, kYesX, kAnswerY}}));
    EXPECT_EQ(scene().name(), "list_n");
}

TEST_F(Dialogs, ANoticeHasOneButtonOnTheCentreLine) {
    build(kSmall);
    ASSERT_TRUE(g().openDialog({.code = 1, .notice = true}));
    EXPECT_TRUE(g().dialogOpen());
    const std::vector<Entity*> answers = scene().all("pop2");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_DOUBLE_EQ(answers[0]->x(), scene().camera.centerX());
    ticks(6);
    tick(touches({{0, 640, kAnswerY}}));
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(scene().count("pop3"), 0);
}

TEST_F(Dialogs, YesOfTheStageQuestionEntersThroughTheIntro) {
    build(kSmall);
    state().mode = MODE_NORMAL;
    state().hp = 0.5;
    ASSERT_TRUE(g().openDialog({.code = 2, .load = 3}));
    ticks(6);
    tick(touches({{0, kYesX, kAnswerY}}));
    EXPECT_EQ(scene().name(), "intro");
    EXPECT_EQ(state().stage, 3);
    EXPECT_EQ(state().load, 3);
    EXPECT_EQ(state().hp, 2);
    EXPECT_TRUE(played("pop"));
}

TEST_F(Dialogs, YesOfTheRatingPromptStoresItAndOpensTheStorePage) {
    std::vector<std::string> opened;
    g().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    build(kSmall);
    ASSERT_TRUE(g().openDialog({.code = 12}));
    ticks(6);
    tick(touches({{0, kYesX, kAnswerY}}));
    EXPECT_FALSE(g().dialogOpen());
    EXPECT_EQ(opened, std::vector<std::string>{g().storePages.game});
    EXPECT_FALSE(g().storePages.game.empty());
    EXPECT_EQ(IniFile::open(storage.path(), "option.ini").number("option", "global.rate", 0), 1);
}

TEST(DialogTexts, CodesAndTheNumberOfTheStage) {
    EXPECT_EQ(dialogText(2, false, 3), "스테이지3 에 도전하시겠습니까?");
    EXPECT_EQ(dialogText(7, false, 0), "대기실로 돌아갑니까?");
    EXPECT_EQ(dialogText(12, false, 0), "이 게임을 평가해주세요!");
    EXPECT_EQ(dialogText(1, true, 0), "맵에 주인공과 깃발을 설치하셔야 플레이할 수 있습니다!");
}

TEST(DialogFitting, LinesBreakAtTheLimitAndShrinkTheText) {
    // Every character 30 units wide: a line takes characters while it is below 450.
    const auto width = [](std::string_view t) { return 30.0 * t.size(); };
    struct Case {
        int chars;
        std::vector<size_t> lines;
        double size;
    };
    const Case cases[] = {
        {15, {15}, 1},
        // Full before the last character: it joins the line all the same.
        {16, {16}, 1},
        // One more is a start over at 1/1.2, where 18 fit on a line.
        {17, {17}, 1 / 1.2},
        {20, {18, 2}, 1 / 1.2},
        {40, {22, 18}, 1 / 1.44},
    };
    for (const Case& c : cases) {
        const FittedText fit = fitDialogText(std::string(c.chars, 'a'), width);
        std::vector<size_t> lengths;
        for (const std::string& l : fit.lines) lengths.push_back(l.size());
        EXPECT_EQ(lengths, c.lines) << c.chars;
        EXPECT_DOUBLE_EQ(fit.size, c.size) << c.chars;
    }
}

TEST(DialogFitting, WithTheDialogFontsOwnWidths) {
    FontSet fonts(std::string(BUGSTAGE_CONTENT_DIR) + "/fonts", gameFontFaces());
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    const auto width = [&](std::string_view t) { return fonts.width(t, Font::Dialog); };
    // A short question keeps one line at full size.
    const FittedText leave = fitDialogText(dialogText(7, false, 0), width);
    EXPECT_EQ(leave.lines.size(), 1u);
    EXPECT_EQ(leave.size, 1);
    // The notice is far wider than a line: it shrinks and breaks.
    const std::string notice = dialogText(1, true, 0);
    ASSERT_GT(width(notice), 450);
    const FittedText fit = fitDialogText(notice, width);
    ASSERT_GE(fit.lines.size(), 2u);
    EXPECT_LT(fit.size, 1);
    std::string joined;
    for (const std::string& l : fit.lines) {
        joined += l;
        // Each line stops at the first character past the limit.
        EXPECT_LT(width(l.substr(0, l.size() - 3)), 450 / fit.size) << l;
    }
    EXPECT_EQ(joined, notice);
    for (size_t k = 0; k + 1 < fit.lines.size(); ++k)
        EXPECT_GE(width(fit.lines[k]), 450 / fit.size) << fit.lines[k];
}

TEST(DialogFitting, KoreanBreaksBetweenLettersNeverInsideOne) {
    // Measured by bytes, so that the text needs several lines.
    const std::string text = "스테이지3 에 도전하시겠습니까?";
    const FittedText fit = fitDialogText(
        text, [](std::string_view t) { return 40.0 * static_cast<double>(t.size()); });
    ASSERT_GT(fit.lines.size(), 1u);
    std::string joined;
    for (const std::string& l : fit.lines) {
        // No line begins inside a letter's bytes.
        EXPECT_NE(static_cast<unsigned char>(l.front()) & 0xC0, 0x80) << l;
        joined += l;
    }
    EXPECT_EQ(joined, text);
}

TEST(RatingPrompt, OnceARunNeverInTheFirstNormalSeries) {
    struct Case {
        int mode;
        double maxstage, rate;
        int rate2;
        bool offered;
    };
    const Case cases[] = {
        {MODE_BUG, 2, 0, 1, true},      {MODE_BUG, 2, 1, 1, false},
        {MODE_BUG, 2, 0, 0, false},     {MODE_NORMAL, 11, 0, 5, false},
        {MODE_BUG2, 3, 0, 2, false},    {MODE_BUG2, 4, 0, 3, true},
        {MODE_NORMAL2, 3, 0, 2, false}, {MODE_NORMAL2, 4, 0, 3, true},
        {MODE_CUSTOM, 9, 0, 3, false},
    };
    for (const Case& c : cases) {
        GameState s;
        s.mode = c.mode;
        s.maxstage = c.maxstage;
        s.rate = c.rate;
        s.rate2 = c.rate2;
        EXPECT_EQ(StageController::offersRating(s), c.offered) << c.mode << " " << c.maxstage;
    }
}

TEST_F(Dialogs, TheRatingPromptComesAfterAClearAndHoldsTheCountdown) {
    withController = true;
    state().mode = MODE_BUG;
    state().rate2 = 1;
    build(kSmall);
    state().goal = 1;
    ticks(120);
    EXPECT_FALSE(g().dialogOpen());
    tick();
    ASSERT_TRUE(g().dialogOpen());
    EXPECT_EQ(g().dialogs.request().code, 12);
    EXPECT_EQ(state().rate, 1);
    ticks(100);
    EXPECT_EQ(state().goal2, 121);
    tick(touches({{0, kNoX, kAnswerY}}));
    EXPECT_FALSE(g().dialogOpen());
    ticks(59);
    EXPECT_EQ(scene().name(), "fixture");
    tick();
    EXPECT_NE(scene().name(), "fixture");  // 60 counted ticks after the answer
}

}  // namespace
}  // namespace bs::testing
