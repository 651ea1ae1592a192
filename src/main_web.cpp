// bugstage in a browser page: the window's own loop, called once per animation
// frame by the page, 60 ticks a second by the clock as on the desktop. Saves live
// in the browser's persistent storage, mounted at /save and synced after every
// commit (tools/web/page/shell.js). The page's test hooks read the game through
// the functions below and change nothing in it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_loop.h"
#include "platform/sdl/measure_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/storage/ini_file.h"
#include "shell/app.h"
#include "shell/headless_runner.h"
#include "shell/trace_json.h"
#include "state/font_roles.h"

extern "C" void bugstage_web_deps();  // web_library.js

namespace {

constexpr const char* kStorage = "/save/";

struct Page {
    bs::App app;
    std::unique_ptr<bs::FontSet> fonts;
    std::unique_ptr<bs::MeasureCanvas> measure;
    std::unique_ptr<bs::SdlWindow> window;
    std::unique_ptr<bs::FrameLoop> loop;
};
Page* page = nullptr;
bool syncWanted = false;

void frame(void*) {
    if (!page->loop->frame()) {
        emscripten_cancel_main_loop();
        EM_ASM(Module.bugstageEnded && Module.bugstageEnded());
    }
    page->app.loadNextSound();
    if (syncWanted) {
        syncWanted = false;
        EM_ASM(Module.bugstageSync && Module.bugstageSync());
    }
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "bugstage: %s\n", why.c_str());
    return false;
}

bool open(Page& p) {
    const uint64_t seed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1;
    std::string error;
    if (!p.app.open({.contentDir = bs::App::contentBesideExecutable(),
                     .storageDir = kStorage,
                     .seed = seed,
                     .audioDevice = true},
                    &error))
        return fail(error);
    p.fonts =
        std::make_unique<bs::FontSet>(p.app.game().contentDir + "/fonts", bs::gameFontFaces());
    if (!p.fonts->ok()) return fail(p.fonts->error());
    p.measure = std::make_unique<bs::MeasureCanvas>(*p.fonts);
    // The page draws on the processor: a browser without a graphics card hands out
    // a WebGL drawn on the processor too, slower than the game's own software path.
    p.window = std::make_unique<bs::SdlWindow>(p.app.sprites(), *p.fonts,
                                               bs::WindowOptions{.graphicsCard = false});
    if (!p.window->ok()) return fail(p.window->error());
    // A blocked pop-up gives no window: the game then says the link did not open.
    p.app.game().openUrl = [](const std::string& url) {
        return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank') ? 1 : 0; },
                          url.c_str()) != 0;
    };
    if (!p.app.start("init")) return fail("the start-up scene is missing");
    p.loop = std::make_unique<bs::FrameLoop>(p.app.game(), *p.window, *p.measure);
    // The page's clipboard is the browser's, reached through its own calls (SDL's
    // browser back end keeps a clipboard of its own that no other page sees). Its
    // answer to a paste comes later, and is handed to a coming tick as pasted text.
    // clang-format off
    p.app.game().copyText = [](const std::string& text) {
        EM_ASM({
            const text = UTF8ToString($0);
            if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function() {});
        }, text.c_str());
    };
    p.app.game().askForPaste = [] {
        EM_ASM({
            if (navigator.clipboard && navigator.clipboard.readText)
                navigator.clipboard.readText()
                    .then(function(text) { Module.ccall('bugstage_paste', null, ['string'], [text]); })
                    .catch(function() {});
        });
    };
    // clang-format on
    return true;
}

}  // namespace

extern "C" {

// The runner's trace line of the tick last run (scene, camera, gs, hero, dialog).
EMSCRIPTEN_KEEPALIVE const char* bugstage_state() {
    static std::string line;
    if (!page) return "null";
    bs::BugstageGame& g = page->app.game();
    line = bs::traceLine(g, static_cast<long long>(g.ticks()), {});
    return line.c_str();
}

// "x y" on the 1280x720 canvas of the first visible active entity of `kind` (a
// kind or a group) inside the camera, or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* bugstage_locate(const char* kind) {
    static std::string answer;
    answer.clear();
    if (!page) return "";
    bs::Scene& scene = page->app.game().scene();
    const bs::KindId id = scene.kindId(kind);
    if (id == bs::kNoKind) return "";
    const bs::Camera& c = scene.camera;
    for (bs::Entity* e : scene.all(id)) {
        if (!e->visible) continue;
        const double sx = (e->x() - c.left) * 1280 / c.width;
        const double sy = (e->y() - c.top) * 720 / c.height;
        if (sx < 0 || sx >= 1280 || sy < 0 || sy >= 720) continue;
        answer = std::to_string(sx) + " " + std::to_string(sy);
        break;
    }
    return answer.c_str();
}

// Text pasted into the page (Ctrl+V, or the clipboard the paste button asked for),
// for the next tick.
EMSCRIPTEN_KEEPALIVE void bugstage_paste(const char* text) {
    if (page && text) page->window->paste(text);
}

// The browser's Back gesture: the Back key, as Escape is.
EMSCRIPTEN_KEEPALIVE void bugstage_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        e.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&e);
    }
}

// The headless runner inside the page, on arguments one a line, its lines
// printed through the page's own printing (shell.js gathers them). Its exit code.
EMSCRIPTEN_KEEPALIVE int bugstage_run(const char* lines) {
    std::vector<std::string> args;
    std::string all = lines, arg;
    for (char ch : all) {
        if (ch == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += ch;
        }
    }
    if (!arg.empty()) args.push_back(arg);
    const int code = bs::runHeadless(args);
    std::fflush(stdout);
    return code;
}

}  // extern "C"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bugstage: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    bugstage_web_deps();
    bs::IniFile::setAfterCommit([] { syncWanted = true; });
    page = new Page;
    if (!open(*page)) return 1;
    EM_ASM(Module.bugstageStarted && Module.bugstageStarted());
    emscripten_set_main_loop_arg(frame, nullptr, 0, 1);
    return 0;
}
