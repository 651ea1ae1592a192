#include "shell/headless_runner.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

#include "core/stage_layout.h"
#include "editor/map_sharing.h"
#include "editor/map_writer.h"
#include "platform/engine/hashing_canvas.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/measure_canvas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text/number_text.h"
#include "platform/text/text_file.h"
#include "shell/app.h"
#include "shell/input_script.h"
#include "shell/progress_records.h"
#include "shell/scene_directory.h"
#include "shell/settings_store.h"
#include "shell/start_scene.h"
#include "shell/state_hash.h"
#include "shell/trace_json.h"
#include "shell/version.h"
#include "state/font_roles.h"

namespace bs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: bugstage-sim [--data DIR] [--seed N] [--fps-real F] [--ticks N] [--scene NAME]\n"
    "                    [--mode M] [--stage S] [--load L] [--map FILE] [--layout FILE]\n"
    "                    [--input FILE]\n"
    "                    [--trace] [--dump KIND@T]... [--screenshot T:FILE]... [--draw]\n"
    "                    [--health N] [--import FILE]... [--export SLOT:FILE]...\n"
    "                    [--state-hash] [--draw-hash T]... [--help] [--version]\n"
    "Plays bugstage without a window, tick by tick, from an input script; the same\n"
    "command always gives the same run. Every option is told in docs/runner.md.\n";

struct Options {
    std::string data;
    uint64_t seed = 1;
    double fpsReal = 60;
    long long ticks = 600;
    std::string scene = "launch";
    int mode = 0, stage = 0, load = 0;  // 0: not given
    bool loadGiven = false;
    std::string map, layout, input;
    bool trace = false;
    bool stateHash = false;
    std::multimap<long long, bool> drawHashes;  // the ticks whose drawing is hashed
    long long health = 0;                       // every so many ticks, 0: never
    std::multimap<long long, std::string> dumps;
    std::multimap<long long, std::string> screenshots;
    bool draw = false;  // every tick drawn as the window draws it, nothing written
    std::vector<std::string> imports;
    std::vector<std::pair<int, std::string>> exports;
};

// The one line of a bad argument; the runner exits 2 after it.
struct BadArgument {
    std::string why;
};

// A stage or slot number the game can hold and still move on from: a clear sets
// the next stage (or slot) to one more.
constexpr long long kHighestStage = INT_MAX - 1;

// A whole number in decimal digits from `min` to `max`; anything else (a sign where
// none fits, a fraction, trailing junk, too many digits) is refused with one line.
long long wholeNumber(const std::string& flag, const std::string& v, long long min, long long max) {
    long long out = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size() || out < min || out > max)
        throw BadArgument{flag + " wants a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", not '" + v + "'"};
    return out;
}

uint64_t seedNumber(const std::string& v) {
    uint64_t out = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size())
        throw BadArgument{"--seed wants a whole number from 0 to " + std::to_string(UINT64_MAX) +
                          ", not '" + v + "'"};
    return out;
}

// A positive decimal number such as 60 or 29.5; no hexadecimal, no exponents, no
// infinities.
double frameRate(const std::string& v) {
    double out = 0;
    if (!text::readNumber(v, &out, text::NumberStyle::Fixed) || !std::isfinite(out) || out <= 0)
        throw BadArgument{"--fps-real wants a positive number, not '" + v + "'"};
    return out;
}

Options parseArgs(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw BadArgument{a + " needs a value"};
            return args[++i];
        };
        auto tickAndRest = [&](const std::string& v, char sep) {
            const auto at = v.find(sep);
            if (at == std::string::npos || at == 0 || at + 1 >= v.size())
                throw BadArgument{a + " wants " +
                                  (sep == '@' ? std::string("KIND@TICK") : "TICK:FILE") +
                                  ", not '" + v + "'"};
            return at;
        };
        if (a == "--data") {
            o.data = value();
        } else if (a == "--seed") {
            o.seed = seedNumber(value());
        } else if (a == "--fps-real") {
            o.fpsReal = frameRate(value());
        } else if (a == "--ticks") {
            o.ticks = wholeNumber(a, value(), 0, LONG_MAX - 1);
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--mode") {
            o.mode = static_cast<int>(wholeNumber(a, value(), 1, 5));
        } else if (a == "--stage") {
            o.stage = static_cast<int>(wholeNumber(a, value(), 1, kHighestStage));
        } else if (a == "--load") {
            o.load = static_cast<int>(wholeNumber(a, value(), 1, kHighestStage));
            o.loadGiven = true;
        } else if (a == "--map") {
            o.map = value();
        } else if (a == "--layout") {
            o.layout = value();
        } else if (a == "--input") {
            o.input = value();
        } else if (a == "--import") {
            o.imports.push_back(value());
        } else if (a == "--export") {
            const std::string& v = value();
            const auto at = v.find(':');
            if (at == std::string::npos || at == 0 || at + 1 >= v.size())
                throw BadArgument{a + " wants SLOT:FILE, not '" + v + "'"};
            o.exports.emplace_back(
                static_cast<int>(wholeNumber(a, v.substr(0, at), 1, kHighestStage)),
                v.substr(at + 1));
        } else if (a == "--draw") {
            o.draw = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--state-hash") {
            o.stateHash = true;
        } else if (a == "--draw-hash") {
            o.drawHashes.emplace(wholeNumber(a, value(), 1, LONG_MAX - 1), true);
        } else if (a == "--health") {
            o.health = wholeNumber(a, value(), 1, LONG_MAX - 1);
        } else if (a == "--dump") {
            const std::string& v = value();
            const auto at = tickAndRest(v, '@');
            o.dumps.emplace(wholeNumber(a, v.substr(at + 1), 1, LONG_MAX - 1), v.substr(0, at));
        } else if (a == "--screenshot") {
            const std::string& v = value();
            const auto at = tickAndRest(v, ':');
            o.screenshots.emplace(wholeNumber(a, v.substr(0, at), 1, LONG_MAX - 1),
                                  v.substr(at + 1));
        } else {
            throw BadArgument{"unknown argument '" + a + "' (see docs/runner.md)"};
        }
    }
    return o;
}

std::string readFile(const std::string& path) {
    std::string text, error;
    if (!bs::text::readWholeFile(path, &text, &error)) throw BadArgument{error};
    return text;
}

// ---- the starting state ------------------------------------------------------

// Sets the game record as entering the scene from its list would.
std::string prepareStart(BugstageGame& g, Options& o) {
    GameState& s = g.state;
    // Each shared map into the first slot without a map, as a file dropped on the
    // map list is.
    for (const std::string& file : o.imports) {
        const ImportResult r = importSharedMap(g.storageFolder, file, s);
        if (r.fault != ImportFault::None)
            throw BadArgument{"cannot import '" + file + "': " + importFaultText(r.fault)};
    }
    std::string scene = o.scene == "launch" ? "init" : o.scene;
    int stageMode = 0, stageNumber = 0;
    const bool isStage = stageOfScene(scene, &stageMode, &stageNumber);
    if (isStage && stageNumber == 0) throw BadArgument{"there is no scene '" + o.scene + "'"};
    if (!o.map.empty()) scene = "custom";
    if (!o.layout.empty()) scene = "layout";
    // What launch reads, whatever scene the run starts in: a run on a player's
    // storage folder never stores settings it did not read first.
    loadSettings(g.storageFolder, s);
    readSlotCount(g.storageFolder, s);
    if (isStage || scene == "custom" || scene == "layout") {
        s.hp = 2;
        s.grav = 2;
    }
    if (isStage) {
        s.mode = stageMode;
        s.stage = s.load = stageNumber;
    }
    if (scene == "custom") s.mode = MODE_CUSTOM;
    if (o.mode) s.mode = o.mode;
    if (o.stage) s.stage = o.stage;
    if (o.loadGiven) s.load = o.load;
    if (isStage) {
        // The list the stage is entered from has read its progress (the endless
        // list the page that holds the stage), so a clear never writes over it.
        s.stagepage = pageHolding(s.stage);
        readListProgress(g.storageFolder, s, BugPage::AsSet);
    }
    if (!o.layout.empty()) {
        // A stage layout of one's own, checked whole before the run, played as a
        // stage of the mode asked for (normal stages by default).
        StageLayout layout;
        std::string error;
        if (!loadStageLayoutFile(g.contentDir, o.layout, g.kinds(), &layout, &error))
            throw BadArgument{error};
        if (!o.mode) s.mode = MODE_NORMAL;
        g.setSceneBuilder([&g, layout](const std::string& name, Scene& sc) {
            if (name != "layout") return buildScene(g, name, sc);
            buildStageFrom(g, layout, sc);
            return true;
        });
    }
    if (!o.map.empty()) {
        // Saved into the slot as the editor saves a map: its own keys are set and
        // every other key of the slot file (slot 1's progress) stays.
        const std::string slot = slotFileName(s.load);
        const CustomMap map = readCustomMap(IniFile::fromText(readFile(o.map)), slot);
        if (!storeCustomMap(g.storageFolder, s.load, map))
            throw BadArgument{"cannot write the slot file '" + slot + "' in '" + g.storageFolder +
                              "'"};
    }
    return scene;
}

// Copies a finished file to where it was asked for; false with the reason when any
// write, the last flush included, fails.
bool copyOut(const std::string& from, const std::string& to, std::string* why) {
    std::string bytes;
    if (!bs::text::readWholeFile(from, &bytes, why)) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) {
        *why = "cannot open it for writing";
        return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        *why = "the write failed (a full disk?)";
        return false;
    }
    return true;
}

// The process's resident memory in KiB, from the kernel's own count; 0 where there
// is none to read.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What a long long run watches: every entity of the scene (active or not), those at a
// place that is not a finite number, whether the bugs are armed, and the memory
// the process holds.
std::string healthLine(BugstageGame& g, long long tick) {
    long long entities = 0, nonfinite = 0;
    if (g.hasScene()) {
        for (const Entity* e : g.scene().everyEntity()) {
            ++entities;
            if (!std::isfinite(e->x()) || !std::isfinite(e->y())) ++nonfinite;
        }
    }
    return "{\"tick\":" + std::to_string(tick) + ",\"health\":{\"scene\":\"" +
           (g.hasScene() ? g.scene().name() : std::string()) +
           "\",\"entities\":" + std::to_string(entities) +
           ",\"nonfinite\":" + std::to_string(nonfinite) +
           ",\"bug\":" + std::to_string(g.state.bug) +
           ",\"rss_kib\":" + std::to_string(residentKiB()) + "}}";
}

class TempFolder {
public:
    // The browser build's runner under node, one of many started at once, has
    // been seen to get no scratch folder: a few more tries, each with a new name.
    TempFolder() {
        for (int attempt = 0; attempt < 8 && path_.empty(); ++attempt) {
            std::string pattern = (fs::temp_directory_path() / "bugstage-sim-XXXXXX").string();
            if (mkdtemp(pattern.data())) path_ = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

int run(Options o) {
    // Scratch space for the run, and its storage folder unless --data names one.
    TempFolder temp;
    if (temp.path().empty()) throw BadArgument{"cannot make a temporary folder"};
    std::string storage = o.data;
    if (storage.empty()) {
        storage = temp.path();
    } else {
        std::error_code ec;
        fs::create_directories(storage, ec);
        if (!fs::is_directory(storage)) throw BadArgument{"cannot use '" + storage + "' as --data"};
    }
    InputScript script;
    if (!o.input.empty()) {
        std::string error;
        if (!script.parse(readFile(o.input), o.input, &error)) throw BadArgument{error};
    }
    for (const char* var :
         {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_FRAMEBUFFER_ACCELERATION=0"}) {
        std::string kv = var;
        const auto eq = kv.find('=');
        setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 0);
    }
    if (TTF_Init() != 0) throw BadArgument{std::string("cannot start fonts: ") + TTF_GetError()};

    App app;
    std::string error;
    if (!app.open({.contentDir = App::contentBesideExecutable(),
                   .storageDir = storage,
                   .seed = o.seed,
                   .audioDevice = false},
                  &error))
        throw BadArgument{error};
    BugstageGame& g = app.game();
    FontSet fonts(app.game().contentDir + "/fonts", gameFontFaces());
    if (!fonts.ok()) throw BadArgument{fonts.error()};
    MeasureCanvas measure(fonts);
    // Screenshots are drawn by the window's own code, on the offscreen driver.
    std::unique_ptr<SdlWindow> offscreen;
    if (!o.screenshots.empty() || o.draw) {
        offscreen =
            std::make_unique<SdlWindow>(app.sprites(), fonts, WindowOptions{.headless = true});
        if (!offscreen->ok()) throw BadArgument{"cannot draw offscreen: " + offscreen->error()};
    }

    // The runner opens no browser: an opened address is printed with the trace.
    std::vector<std::string> opened;
    g.openUrl = [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    // A clipboard of the runner's own: what the game copies, a paste it asks for
    // gives back on the next tick, as a window's clipboard does.
    std::string clipboard, askedPaste;
    g.copyText = [&clipboard](const std::string& text) { clipboard = text; };
    g.askForPaste = [&clipboard, &askedPaste] { askedPaste = clipboard; };

    const std::string first = prepareStart(g, o);
    g.setRealFps(o.fpsReal);
    if (!app.start(first)) {
        if (!g.stageFault.empty()) throw BadArgument{"cannot read the stage: " + g.stageFault};
        throw BadArgument{"there is no scene '" + o.scene + "'"};
    }

    // The state after every tick, and the sounds it started, folded into one hash.
    RunHash run;
    long long lastTick = 0, armedTicks = 0;
    for (long long t = 1; t <= o.ticks; ++t) {
        g.setRealFps(o.fpsReal);
        const auto shots = o.screenshots.equal_range(t);
        const bool photo = shots.first != shots.second;
        const bool drawn = photo || o.draw;
        Canvas& plain = drawn ? static_cast<Canvas&>(offscreen->canvas()) : measure;
        const bool hashDrawn = o.drawHashes.count(t) > 0;
        HashingCanvas hashing(plain, g.sprites());
        Canvas& canvas = hashDrawn ? static_cast<Canvas&>(hashing) : plain;
        if (drawn) offscreen->beginFrame();
        // What is printed for a tick is the state after it, scene change included.
        RawInput input = script.at(t);
        if (!askedPaste.empty() && input.pasted.empty()) input.pasted = std::move(askedPaste);
        askedPaste.clear();
        const bool goesOn = g.tick(input, canvas);
        const std::vector<std::string> sounds = g.audio().takeStarted();
        if (o.stateHash) {
            run.add(static_cast<uint64_t>(t));
            addGameState(run, g.state);
            addScene(run, g);
            run.add(static_cast<int>(sounds.size()));
            for (const std::string& s : sounds) run.add(std::string_view(s));
            lastTick = t;
            armedTicks += g.state.bug == 1;
        }
        // Drawn whole, as the window draws a frame it shows (a frame like the last
        // one is not drawn again there either).
        if (drawn && !photo) {
            offscreen->present();
            offscreen->canvas().finish();
        }
        if (photo) {
            offscreen->canvas().flush();
            for (auto it = shots.first; it != shots.second; ++it) {
                // The picture is made in our own folder and then copied out with every
                // write checked: the image library does not report a full disk.
                const std::string made = temp.path() + "/.screenshot.png";
                std::string why;
                if (!offscreen->screenshot(made, &why) || !copyOut(made, it->second, &why))
                    throw BadArgument{"cannot write screenshot '" + it->second + "': " + why};
            }
        }
        if (!goesOn && !g.hasScene()) break;
        if (o.trace) {
            std::printf("%s\n", traceLine(g, t, sounds).c_str());
            for (const std::string& url : opened) std::printf("%s\n", openedLine(t, url).c_str());
            if (g.notices.takeNewlyShown())
                std::printf("%s\n", noticeLine(t, g.notices.current()).c_str());
        }
        opened.clear();
        for (auto [it, end] = o.dumps.equal_range(t); it != end; ++it)
            std::printf("%s\n", dumpLine(g, t, it->second).c_str());
        if (o.health && t % o.health == 0) std::printf("%s\n", healthLine(g, t).c_str());
        if (hashDrawn)
            std::printf("{\"tick\":%lld,\"draw_hash\":\"%s\"}\n", t, hashing.hash().hex().c_str());
        // The game told the player and went on; a run that meets a missing or
        // damaged stage file has failed.
        if (!g.stageFault.empty()) {
            std::fflush(stdout);
            throw BadArgument{"cannot read the stage: " + g.stageFault};
        }
        if (!goesOn) break;
    }
    if (o.stateHash)
        std::printf("{\"tick\":%lld,\"scene\":\"%s\",\"armed_ticks\":%lld,\"state_hash\":\"%s\"}\n",
                    lastTick, g.hasScene() ? g.scene().name().c_str() : "", armedTicks,
                    run.hex().c_str());
    // Exported from what the run left in storage, so a map saved during it goes too.
    for (const auto& [slot, file] : o.exports)
        if (!writeSharedMap(file, readCustomMap(g.storageFolder, slot)))
            throw BadArgument{"cannot write the exported map '" + file + "'"};
    std::fflush(stdout);
    offscreen.reset();
    TTF_Quit();
    return 0;
}

}  // namespace

int runHeadless(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("bugstage-sim %s\n", kVersion);
            return 0;
        }
    }
    try {
        return run(parseArgs(args));
    } catch (const BadArgument& bad) {
        std::fprintf(stderr, "bugstage-sim: %s\n", bad.why.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bugstage-sim: %s\n", e.what());
        return 2;
    }
}

}  // namespace bs
