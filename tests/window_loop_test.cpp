// The window's own loop, driven as a player drives it: SDL events pushed into the
// queue between ticks, a clock of the test's own so that a frame can find no tick
// due, or two at once. Every one-shot input reaches the game on the first try and
// exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/controls.h"
#include "core/hero.h"
#include "editor/editor_controller.h"
#include "editor/map_code.h"
#include "editor/map_sharing.h"
#include "editor/map_writer.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/measure_canvas.h"
#include "platform/text/text_file.h"
#include "shell/app.h"
#include "shell/gamepad_focus.h"
#include "shell/progress_records.h"
#include "state/font_roles.h"
#include "support/content_copy.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace bs::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kTick = 1.0 / kTicksPerSecond;

class WindowLoop : public ::testing::TestWithParam<int> {
protected:
    TempDir storage{"window"};
    App app;
    std::unique_ptr<FontSet> fonts;
    std::unique_ptr<MeasureCanvas> measure;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<FrameLoop> loop;
    double now = 100;  // the test's clock, in seconds
    // Half a tick ahead, so that a tick is due only when a whole one has passed.
    double ahead = 0;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(openTestGame(app, storage.path(), &error)) << error;
        fonts = std::make_unique<FontSet>(g().contentDir + "/fonts", gameFontFaces());
        ASSERT_TRUE(fonts->ok()) << fonts->error();
        measure = std::make_unique<MeasureCanvas>(*fonts);
        window =
            std::make_unique<SdlWindow>(app.sprites(), *fonts, WindowOptions{.headless = true});
        ASSERT_TRUE(window->ok()) << window->error();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    BugstageGame& g() { return app.game(); }
    GameState& state() { return g().state; }
    Scene& scene() { return g().scene(); }
    // How many ticks each frame of the test runs at once: 1, or 2 to catch up.
    int ticksAtOnce() const { return GetParam(); }

    void start(const std::string& scene) {
        ASSERT_TRUE(app.start(scene));
        loop = std::make_unique<FrameLoop>(g(), *window, *measure, [this] { return now; });
        // The first frame runs the first tick at once, without waiting for the clock.
        const uint64_t before = g().ticks();
        ASSERT_TRUE(loop->frame());
        ASSERT_EQ(g().ticks(), before + 1) << "the first frame waits for a tick";
        now += kTick / 2;  // every later frame runs whole ticks, never a fraction short
    }
    // The program woke for an event with no tick due yet.
    void wakeWithoutTick() {
        now += kTick / 10;
        ahead += kTick / 10;
        ASSERT_TRUE(loop->frame());
        // The next frame stays on whole ticks.
        now -= ahead;
        ahead = 0;
    }
    // One frame that finds `n` ticks due; false when the game ended.
    bool frameOf(int n) {
        now += n * kTick;
        const uint64_t before = g().ticks();
        const bool goesOn = loop->frame();
        if (goesOn) {
            EXPECT_EQ(g().ticks(), before + n);
        }
        return goesOn;
    }
    // A player's turn: the events, a wake-up that runs nothing, then a frame of
    // the ticks under test.
    void play(const std::function<void()>& events) {
        events();
        wakeWithoutTick();
        frameOf(ticksAtOnce());
    }
    void idle(int ticks) {
        for (int i = 0; i < ticks; ++i) frameOf(1);
    }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        push(e);
    }
    static void strike(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        key(code, true, mod);
        key(code, false, mod);
    }
    // A press and release of the left button at a point of the 1280x720 window.
    static void click(double x, double y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
            push(e);
        }
    }
    static void wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(e);
    }
    static void drop(const std::string& path) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        e.drop.file = SDL_strdup(path.c_str());  // SDL's to free, as a real drop's is
        push(e);
    }
    // Where an entity of `kind` lies on the screen.
    SDL_Point onScreen(const char* kind) {
        auto all = scene().all(kind);
        EXPECT_FALSE(all.empty()) << kind;
        if (all.empty()) return {-1, -1};
        const Camera& c = scene().camera;
        return {static_cast<int>((all.front()->x() - c.left) * kScreenWidth / c.width),
                static_cast<int>((all.front()->y() - c.top) * kScreenHeight / c.height)};
    }
    // After a frame of several ticks, its last tick saw none of the one-shots.
    void expectTheLastTickSawNoOneShot() {
        const InputState& in = g().input();
        EXPECT_FALSE(in.back());
        EXPECT_EQ(in.wheel(), 0);
        EXPECT_FALSE(in.exportPressed());
        EXPECT_EQ(in.dropped(), "");
        EXPECT_FALSE(in.copyPressed());
        EXPECT_EQ(in.pasted(), "");
        for (int i = 0; i < kTouchPoints; ++i) EXPECT_FALSE(in.touch(i).down) << i;
        for (int k = 0; k < static_cast<int>(Key::Count); ++k)
            EXPECT_FALSE(in.held(static_cast<Key>(k))) << k;
    }
    void enterNormalStage() {
        state().mode = MODE_NORMAL;
        state().stage = state().load = 1;
        state().hp = 2;
        state().grav = 2;
        start("r_n1");
    }
};

TEST_P(WindowLoop, EscapeInAStageOpensTheLeavePrompt) {
    enterNormalStage();
    idle(10);
    play([] { strike(SDL_SCANCODE_ESCAPE); });
    ASSERT_TRUE(g().dialogOpen());
    EXPECT_EQ(g().dialogs.request().code, 7);
    if (ticksAtOnce() > 1) expectTheLastTickSawNoOneShot();
}

TEST_P(WindowLoop, EscapeOnEachListWalksBackToTheTitle) {
    struct Walk {
        const char* from;
        int mode;
        std::vector<std::string> way;  // the scenes each Escape leads to
    };
    const Walk walks[] = {
        {"list_n", MODE_NORMAL, {"series", "mode", "title"}},
        {"list_nb", MODE_BUG2, {"series", "mode", "title"}},
        {"list_custom", MODE_CUSTOM, {"title"}},
        {"settings", MODE_NORMAL, {"title"}},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.from);
        state().mode = w.mode;
        state().revroom = "title";
        start(w.from);
        idle(3);
        for (const std::string& next : w.way) {
            play([] { strike(SDL_SCANCODE_ESCAPE); });
            EXPECT_EQ(scene().name(), next);
            idle(3);
            EXPECT_EQ(scene().name(), next) << "one press walked on further";
        }
    }
}

TEST_P(WindowLoop, AQuickClickPressesAButton) {
    start("title");
    idle(10);
    const SDL_Point at = onScreen("start");
    play([&] { click(at.x, at.y); });
    if (ticksAtOnce() > 1) expectTheLastTickSawNoOneShot();
    if (scene().name() != "mode") frameOf(1);  // the scene changes after the tick that saw it
    EXPECT_EQ(scene().name(), "mode");
}

TEST_P(WindowLoop, WheelNotchesZoomTheEditorEachOnce) {
    state().load = 1;
    start("editor");
    idle(5);
    auto* editor = dynamic_cast<EditorController*>(scene().all("custom_make").front());
    ASSERT_NE(editor, nullptr);
    const double before = editor->v_scale;
    play([] {
        wheel(1);
        wheel(1);
        wheel(1);
    });
    EXPECT_NEAR(editor->v_scale, before / (1.1 * 1.1 * 1.1), 1e-9);
    if (ticksAtOnce() > 1) expectTheLastTickSawNoOneShot();
}

TEST_P(WindowLoop, CtrlEWritesTheExport) {
    state().load = 1;
    start("editor");
    idle(5);
    play([] { strike(SDL_SCANCODE_E, KMOD_LCTRL); });
    EXPECT_TRUE(fs::is_regular_file(storage.file("exports/Stage1.ini")));
    if (ticksAtOnce() > 1) expectTheLastTickSawNoOneShot();
    idle(2);
    // E alone is no key of the game.
    fs::remove(storage.file("exports/Stage1.ini"));
    play([] { strike(SDL_SCANCODE_E); });
    EXPECT_FALSE(fs::exists(storage.file("exports/Stage1.ini")));
}

TEST_P(WindowLoop, ADroppedMapFileLandsInOneNewSlot) {
    TempDir shared{"shared"};
    CustomMap map;
    map.pieces = {{.kind = 0, .x = 100, .y = 100}};
    ASSERT_TRUE(writeSharedMap(shared.file("Stage9.ini"), map));
    // Slot 1 holds a map already: the drop takes a new slot, once.
    ASSERT_TRUE(storeCustomMap(storage.path(), 1, map));
    state().mode = MODE_CUSTOM;
    start("list_custom");
    idle(5);
    const double slots = state().loadnum;
    play([&] { drop(shared.file("Stage9.ini")); });
    idle(2);
    EXPECT_EQ(state().loadnum, slots + 1);
    EXPECT_TRUE(fs::exists(storage.file("save2")));
    EXPECT_FALSE(fs::exists(storage.file("save3")));
}

std::string fileText(const std::string& path) {
    std::string text;
    EXPECT_TRUE(text::readWholeFile(path, &text, nullptr)) << path;
    return text;
}

// A map copied as a code in the editor, by Ctrl+C or its button, and pasted on
// the map list, by Ctrl+V or its button, lands in one new slot as the same file.
TEST_P(WindowLoop, AMapCopiedAsACodeAndPastedBackIsTheSameSlotFile) {
    CustomMap map;
    map.bugtypesave = 4;
    map.pieces = {{.kind = 0, .x = 112, .y = 400}, {.kind = 7, .x = 400, .y = 368}};
    // Slots 1 and 2 hold maps: a paste takes a new slot.
    ASSERT_TRUE(storeCustomMap(storage.path(), 1, map));
    ASSERT_TRUE(storeCustomMap(storage.path(), 2, map));
    state().loadnum = 2;
    ASSERT_TRUE(storeSlotCount(storage.path(), state()));
    for (const bool byButtons : {false, true}) {
        SCOPED_TRACE(byButtons ? "the buttons" : "Ctrl+C and Ctrl+V");
        SDL_SetClipboardText("");
        state().load = 2;
        start("editor");
        idle(10);
        const SDL_Point copy = onScreen("map_code");
        play([&] {
            if (byButtons)
                click(copy.x, copy.y);
            else
                strike(SDL_SCANCODE_C, KMOD_LCTRL);
        });
        char* copied = SDL_GetClipboardText();
        const std::string code = copied ? copied : "";
        SDL_free(copied);
        ASSERT_TRUE(code.starts_with(kMapCodePrefix)) << code;
        if (ticksAtOnce() > 1) expectTheLastTickSawNoOneShot();

        state().mode = MODE_CUSTOM;
        start("list_custom");
        idle(5);
        const double slots = state().loadnum;
        const std::string slot = storage.file("save" + std::to_string(int(slots) + 1));
        const SDL_Point paste = onScreen("map_paste");
        play([&] {
            if (byButtons)
                click(paste.x, paste.y);
            else
                strike(SDL_SCANCODE_V, KMOD_LCTRL);
        });
        idle(3);
        EXPECT_EQ(state().loadnum, slots + 1);
        ASSERT_TRUE(fs::exists(slot));
        // The slot file is the one the original slot would be, numbered for its slot.
        std::string want = fileText(storage.file("save2"));
        want.replace(want.find("[save2]"), 7, "[save" + std::to_string(int(slots) + 1) + "]");
        EXPECT_EQ(fileText(slot), want);
        // Back to two slots for the next way of pasting.
        fs::remove(slot);
        state().loadnum = 2;
        ASSERT_TRUE(storeSlotCount(storage.path(), state()));
    }
}

TEST_P(WindowLoop, PastedTextThatIsNoSoundCodeIsRefusedWithANotice) {
    struct Case {
        const char* name;
        std::string text;
    };
    CustomMap map;
    map.pieces = {{.kind = 0, .x = 112, .y = 400}};
    const std::string code = mapCode(map);
    const Case cases[] = {
        {"a chat message", "see you tomorrow"},
        {"a code cut short", code.substr(0, code.size() - 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetClipboardText(c.text.c_str());
        state().mode = MODE_CUSTOM;
        start("list_custom");
        idle(5);
        const double slots = state().loadnum;
        play([] { strike(SDL_SCANCODE_V, KMOD_LCTRL); });
        EXPECT_TRUE(g().dialogOpen());
        EXPECT_TRUE(g().dialogs.request().notice);
        EXPECT_EQ(state().loadnum, slots);
        EXPECT_FALSE(fs::exists(storage.file("save" + std::to_string(int(slots) + 1))));
    }
}

// From launch by clicks into the first normal stage, whose file is gone: "예"
// tells the player in a notice, the list stays and the window goes on.
TEST_P(WindowLoop, AMissingStageFileKeepsTheListAndSaysSo) {
    const ContentCopy content("r_n1.stage");
    g().contentDir = content.content();
    start("init");
    // The logo's prompt, the title's start, the normal stages, their first series,
    // stage 1's play button, "예".
    const SDL_Point taps[] = {{300, 200}, {640, 470}, {880, 380},
                              {400, 380}, {744, 350}, {490, 432}};
    idle(80);
    for (const SDL_Point& p : taps) {
        play([&] { click(p.x, p.y); });
        idle(10 - ticksAtOnce());
    }
    EXPECT_EQ(g().notices.current(), "스테이지 파일이 없거나 손상되어 열 수 없습니다");
    EXPECT_NE(g().stageFault.find(content.stagePath("r_n1.stage")), std::string::npos)
        << g().stageFault;
    idle(120);  // past the intro's time
    EXPECT_EQ(scene().name(), "list_n");
    EXPECT_FALSE(g().dialogOpen());
}

// A gamepad of SDL's own making, plugged in for one test: its buttons and stick are
// set as a player's hands would, and SDL sends their events as a real one's.
class VirtualPad {
public:
    VirtualPad() {
        // The test's window never has the keyboard's focus, without which SDL keeps
        // a gamepad's events from the game (as it should for a window in the back).
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "bugstage test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index_, 0) << SDL_GetError();
        stick_ = SDL_JoystickOpen(index_);
        EXPECT_NE(stick_, nullptr) << SDL_GetError();
    }
    ~VirtualPad() {
        if (stick_) SDL_JoystickClose(stick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    void button(SDL_GameControllerButton b, bool down) {
        EXPECT_EQ(SDL_JoystickSetVirtualButton(stick_, b, down ? 1 : 0), 0) << SDL_GetError();
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        EXPECT_EQ(SDL_JoystickSetVirtualAxis(stick_, a, value), 0) << SDL_GetError();
    }

private:
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
};

TEST_P(WindowLoop, AGamepadSteersTheHeroAndTheControlsStepAsideUntilATouch) {
    enterNormalStage();
    VirtualPad pad;
    idle(90);
    auto* hero = as<Hero>(scene().all(g().kindIds.hero).front());
    auto* joystick = as<Joystick>(scene().all("btn1").front());
    auto* jump = as<JumpButton>(scene().all("btn2").front());
    EXPECT_FALSE(joystick->hiddenForGamepad());
    const double x = hero->x();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    idle(20);
    EXPECT_GT(hero->x(), x + 50) << "the stick did not run the hero right";
    EXPECT_TRUE(g().input().gamepadInUse());
    EXPECT_TRUE(joystick->hiddenForGamepad());
    EXPECT_TRUE(jump->hiddenForGamepad());
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    idle(30);
    const double y = hero->y();
    play([&] { pad.button(SDL_CONTROLLER_BUTTON_A, true); });
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    frameOf(1);
    EXPECT_LT(hero->y(), y) << "the south button did not jump";
    // The next touch brings the on-screen controls back.
    play([] { click(640, 200); });
    EXPECT_FALSE(g().input().gamepadInUse());
    EXPECT_FALSE(joystick->hiddenForGamepad());
    // The east button is the Back key: the leave prompt.
    play([&] { pad.button(SDL_CONTROLLER_BUTTON_B, true); });
    pad.button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_TRUE(g().dialogOpen());
}

TEST_P(WindowLoop, AGamepadWalksTheMenusWithAVisibleFocus) {
    start("title");
    VirtualPad pad;
    idle(10);
    auto press = [&](SDL_GameControllerButton b) {
        play([&] { pad.button(b, true); });
        pad.button(b, false);
        idle(1);
    };
    // The first press shows the focus, on the button nearest the middle.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    auto focusedKind = [&]() -> std::string {
        const Entity* e = app.gamepadFocus().focused(scene());
        return e ? std::string(e->kindName()) : "";
    };
    EXPECT_EQ(focusedKind(), "start");
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focusedKind(), "start2");
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(focusedKind(), "start");
    press(SDL_CONTROLLER_BUTTON_A);
    idle(2);
    ASSERT_EQ(scene().name(), "mode");
    // The mode choice: the focus comes anew, moves right, and chooses.
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const std::string first = focusedKind();
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_NE(focusedKind(), first);
    press(SDL_CONTROLLER_BUTTON_A);
    idle(2);
    EXPECT_EQ(scene().name(), "series");
    // And east is Back all the way.
    press(SDL_CONTROLLER_BUTTON_B);
    idle(2);
    EXPECT_EQ(scene().name(), "mode");
}

TEST_P(WindowLoop, AQuickSpaceTapJumps) {
    enterNormalStage();
    idle(90);  // on the ground by now
    auto heroes = scene().all(g().kindIds.hero);
    ASSERT_FALSE(heroes.empty());
    auto* hero = as<Hero>(heroes.front());
    ASSERT_EQ(hero->vsp, 0) << "the hero should stand still on the ground";
    const double y = hero->y();
    play([] { strike(SDL_SCANCODE_SPACE); });
    if (ticksAtOnce() > 1) expectTheLastTickSawNoOneShot();
    frameOf(1);
    EXPECT_LT(hero->y(), y) << "the tap did not jump";
}

TEST_P(WindowLoop, HeldKeysReachEveryTickOfAFrame) {
    enterNormalStage();
    idle(90);
    auto* hero = as<Hero>(scene().all(g().kindIds.hero).front());
    const double x = hero->x();
    key(SDL_SCANCODE_D, true);
    wakeWithoutTick();
    frameOf(ticksAtOnce());
    EXPECT_TRUE(g().input().held(Key::D));
    frameOf(ticksAtOnce());
    EXPECT_TRUE(g().input().held(Key::D));
    EXPECT_GT(hero->x(), x);
    key(SDL_SCANCODE_D, false);
    frameOf(1);
    EXPECT_FALSE(g().input().held(Key::D));
}

TEST_P(WindowLoop, ClosingTheWindowEndsTheGameAtOnce) {
    start("title");
    idle(2);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // No tick is due: the game ends all the same, its end handlers run.
    now += kTick / 10;
    EXPECT_FALSE(loop->frame());
    EXPECT_TRUE(g().ended());
}

// The way a new player goes, from launch by clicks and Escape through the window's
// own loop: into the first normal stage and out again to the series choice.
TEST_P(WindowLoop, FromLaunchIntoAStageAndOutAgainByClicksAndEscape) {
    struct Step {
        std::function<void()> events;
        const char* then;  // the scene the step leads to
        int dialog;        // the dialog then open, 0 for none
    };
    const auto at = [](double x, double y) { return [x, y] { click(x, y); }; };
    const auto escape = [] { strike(SDL_SCANCODE_ESCAPE); };
    const Step steps[] = {
        {at(300, 200), "title", 0},   // the logo's prompt
        {at(640, 470), "mode", 0},    // the title's start
        {at(880, 380), "series", 0},  // normal stages
        {at(400, 380), "list_n", 0},  // the first series
        {at(744, 350), "list_n", 2},  // stage 1's play: the question
        {at(490, 432), "r_n1", 0},    // "예": the intro, then the stage
        {escape, "r_n1", 7},          // in the stage: the question to leave
        {at(490, 432), "list_n", 0},  // "예"
        {escape, "series", 0},       {escape, "mode", 0}, {escape, "title", 0},
    };
    start("init");
    idle(80);  // the prompt takes a tap once it has shown
    for (const Step& step : steps) {
        SCOPED_TRACE(step.then);
        play(step.events);
        if (scene().name() == "intro") idle(60);  // "Stage 1", then the stage
        EXPECT_EQ(scene().name(), step.then);
        EXPECT_EQ(g().dialogOpen() ? g().dialogs.request().code : 0, step.dialog);
        idle(10);  // a dialog's buttons wait for their first frames
    }
}

// Between ticks the program sleeps: it is never told to wake at once while a
// fraction of a millisecond is left before the next tick, only once one is due.
TEST_P(WindowLoop, TheWaitForTheNextTickIsNeverCutToNothing) {
    start("title");
    frameOf(1);  // now half a tick past the one just run
    struct Case {
        double later;  // seconds after that frame
        int ms;
    };
    const double left = kTick / 2;
    const Case cases[] = {{0, static_cast<int>(std::ceil(left * 1000))},
                          {left - 0.0004, 1},
                          {left - 0.0000001, 1},
                          {left, 0},
                          {left + 0.003, 0}};
    const double at = now;
    for (const Case& c : cases) {
        now = at + c.later;
        EXPECT_EQ(loop->msToNextTick(), c.ms) << c.later;
    }
}

INSTANTIATE_TEST_SUITE_P(TicksAtOnce, WindowLoop, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "One" : "TwoToCatchUp"; });

}  // namespace
}  // namespace bs::testing
