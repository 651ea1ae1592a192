// bugstage: the game in a window, 60 ticks a second.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/measure_canvas.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/renderer_probe.h"
#include "platform/sdl/sdl_window.h"
#include "shell/app.h"
#include "shell/start_scene.h"
#include "shell/version.h"
#include "state/font_roles.h"

namespace {

using Clock = std::chrono::steady_clock;

// Everything one frame needs. frame() is called once per frame, so that a page's
// own timer could drive it as well as this loop does.
class Player {
public:
    // `probe` tells whether to try the graphics card; without one it is tried.
    // `scene` is where the game starts ("init" is launch).
    bool open(bs::RendererProbe* probe, const std::string& scene) {
        const std::string storage = bs::App::playerStorageFolder();
        const uint64_t seed = static_cast<uint64_t>(Clock::now().time_since_epoch().count()) | 1;
        std::string error;
        if (!app_.open({.contentDir = bs::App::contentBesideExecutable(),
                        .storageDir = storage,
                        .seed = seed,
                        .audioDevice = true},
                       &error))
            return fail(error);
        fonts_ =
            std::make_unique<bs::FontSet>(app_.game().contentDir + "/fonts", bs::gameFontFaces());
        if (!fonts_->ok()) return fail(fonts_->error());
        measure_ = std::make_unique<bs::MeasureCanvas>(*fonts_);
        // The answer has come by now on most machines; a probe that hangs is given
        // up on after two seconds and the game draws on the processor.
        window_ = std::make_unique<bs::SdlWindow>(
            app_.sprites(), *fonts_,
            bs::WindowOptions{.graphicsCard = !probe || probe->graphicsCard(2000)});
        if (!window_->ok()) return fail(window_->error());
        // Only the game's own fixed addresses are ever opened (its store pages).
        app_.game().openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
        if (scene != "init") bs::setUpStartingScene(app_.game(), scene);
        if (!app_.start(scene)) return fail("there is no scene '" + scene + "'");
        loop_ = std::make_unique<bs::FrameLoop>(app_.game(), *window_, *measure_);
        return true;
    }

    // Takes the waiting events, runs the ticks that are due and shows the last.
    bool frame() { return loop_->frame(); }
    // Milliseconds until the next tick is due.
    int msToNextTick() const { return loop_->msToNextTick(); }

private:
    bool fail(const std::string& why) {
        std::fprintf(stderr, "bugstage: %s\n", why.c_str());
        // Nothing is played or stored yet: while the box is up, Ctrl+C or the
        // system's end of the program ends it at once.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "bugstage", why.c_str(), nullptr);
        return false;
    }

    bs::App app_;
    std::unique_ptr<bs::FontSet> fonts_;
    std::unique_ptr<bs::SdlWindow> window_;
    std::unique_ptr<bs::MeasureCanvas> measure_;
    std::unique_ptr<bs::FrameLoop> loop_;
};

}  // namespace

// SDL falls back to a driver that shows nothing when there is no display; the
// game would then run unseen. Only a driver the player asked for is taken as meant.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const bool invisible = std::strcmp(driver, "offscreen") == 0 ||
                           std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
    return !invisible || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

constexpr const char* kUsage =
    "usage: bugstage [--help] [--version] [--scene NAME]\n"
    "Plays bugstage in a window. F11 switches full screen on and off, Escape is the\n"
    "Back key; progress and settings are kept in the player's data folder.\n"
    "--scene NAME starts in that scene instead of at launch (a stage: r_n1, r_b2,\n"
    "r_nb7), as bugstage-sim does.\n";

int main(int argc, char** argv) {
    // Blocks of 64 KB and more (rendered texts, SDL's scratch surfaces) are mapped
    // on their own and given back when freed, not kept in the heap for later: the
    // memory a swelling checkpoint text passed through goes back to the system.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
    std::string scene = "init";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
            scene = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("bugstage %s\n", bs::kVersion);
            return 0;
        }
        // The game asking itself, in a process of its own, whether there is a
        // graphics card (renderer_probe.h).
        if (std::strcmp(argv[i], "--probe-renderer") == 0 && argc == 2) bs::answerRendererProbe();
        std::fprintf(stderr, "bugstage: unknown argument '%s' (try --help)\n", argv[i]);
        return 2;
    }
    bool started = false;
    std::string why;
    {
        bs::QuietStderr quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 && TTF_Init() == 0;
        if (!started) why = SDL_GetError();
        // Gamepads are welcome, never needed: a system without them plays on.
        if (started) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (!started || !hasDisplay()) {
        if (started)
            std::fprintf(stderr, "bugstage: no display to show the game on (is DISPLAY set?)\n");
        else
            std::fprintf(stderr, "bugstage: cannot start SDL: %s\n", why.c_str());
        SDL_Quit();
        return 1;
    }
    int code = 0;
    {
        // Asked first, so that the answer comes while the game loads.
#ifdef __linux__
        // Without a graphics device there is nothing to ask: the answer is no.
        bs::RendererProbe probe(bs::graphicsDevicePresent()
                                    ? std::vector<std::string>{"/proc/self/exe", "--probe-renderer"}
                                    : std::vector<std::string>{});
        bs::RendererProbe* asked = &probe;
#else
        bs::RendererProbe* asked = nullptr;
#endif
        Player player;
        if (!player.open(asked, scene)) {
            code = 1;
        } else {
            // Sleeps until the next tick is due, woken early by the player's input.
            while (player.frame()) SDL_WaitEventTimeout(nullptr, player.msToNextTick());
        }
    }
    TTF_Quit();
    SDL_Quit();
    return code;
}
