// Three helps for the people who lay out stages.
//
//   bugstage-stage-tool map STAGE OUT.png [--mode M]
//       draws the whole layout of a stage small (a quarter of its size), every
//       piece as the block it fills, coloured by what it is to the hero, hidden and
//       trap pieces in their own colours (the key is docs/traps.md)
//   bugstage-stage-tool record STAGE OUT.input [--hints FILE] [--ticks N] [--mode M]
//                       [--stage S | --type T] [--trace N] [--show TICK]...
//       plays a stage with the scripted player of the clear test, who knows every
//       trap (it sees hidden ground and fake ground for what they are), from the
//       stage's start, and writes what it pressed as an input script for
//       bugstage-sim. --stage plays it as that stage number of its mode; --type T
//       plays a shared layout r_nbN in the bug mode with bug type T alone, as the
//       bug clear test does. --trace N prints where the hero is every N ticks and
//       --show TICK the cells round it on that tick, to see where a run goes wrong.
//
//   bugstage-stage-tool find STAGE OUT.input [--mode M] [--stage S | --type T]
//                       [--layout FILE] [--deaths N] [--ticks N] [--beam W] [--rounds R]
//       searches for an input script that clears the stage from its start with
//       the fewest deaths (at most N, 1 by default), starting from the scripted
//       player's own run and trying, where it loses the hero or stops getting on,
//       to wait, jump, walk on or step back a little before (tests/support/
//       replay_search.h); writes the best clear found, played back once more to be
//       sure, and fails when none clears. With --layout FILE it plays that layout
//       file instead of the built-in stage (STAGE then only names the script).
//
// A hints file helps the player where it cannot judge by itself, one per line
// (tests/support/scripted_player.h):
//   wait X T        stand still for T ticks the first time the hero reaches x >= X
//   jump X          jump the first time the hero, standing, reaches x >= X
//   hold X0 X1      walk on without jumping while the hero's x lies in [X0, X1)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/stage_layout.h"
#include "platform/engine/canvas.h"
#include "shell/app.h"
#include "shell/scene_directory.h"
#include "support/built_in_stages.h"
#include "support/replay_search.h"
#include "support/scripted_player.h"
#include "support/stage_replays.h"

namespace fs = std::filesystem;
using namespace bs;

namespace {

// Where a stage is played: its mode and number (0: as its own list has it), and a
// layout file of one's own to play instead of the built-in stage.
struct Where {
    int mode = 0;
    int stage = 0;
    std::string layout;
};

bool openStage(App& app, const std::string& storage, const std::string& name, Where where) {
    std::string error;
    if (!app.open({.contentDir = App::contentBesideExecutable(),
                   .storageDir = storage,
                   .seed = 1,
                   .audioDevice = false},
                  &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (!where.layout.empty()) {
        std::string error;
        const bool started =
            testing::startLayoutFile(app, where.layout, where.mode ? where.mode : MODE_NORMAL,
                                     where.stage ? where.stage : 1, &error);
        if (!started) std::fprintf(stderr, "%s\n", error.c_str());
        return started;
    }
    static const std::regex stage("r_(b|n|nb)([1-9][0-9]*)");
    std::smatch m;
    if (!std::regex_match(name, m, stage)) {
        std::fprintf(stderr, "not a stage: %s\n", name.c_str());
        return false;
    }
    const int listed = m[1] == "b" ? MODE_BUG : (m[1] == "n" ? MODE_NORMAL : MODE_BUG2);
    return testing::startStage(
        app, {name, where.mode ? where.mode : listed, where.stage ? where.stage : std::stoi(m[2])});
}

// One line of where the hero is, for following a run that goes wrong.
void traceLine(BugstageGame& g, long t, const std::string& keys) {
    std::printf("%6ld", t);
    for (Entity* e : g.scene().all(g.kindIds.hero)) {
        const Hero& h = as<Hero>(*e);
        std::printf(" x %7.1f y %6.1f vsp %6.2f land %d water %d", h.x(), h.y(), h.vsp, h.landing,
                    h.inwater);
    }
    for (Entity* f : g.scene().all(g.kindIds.flag)) std::printf(" flag %.0f,%.0f", f->x(), f->y());
    std::printf(" bug %d dead %d keys%s\n", g.state.bug, g.state.dead, keys.c_str());
}

// The cells round the hero as letters, each drawn by what its middle holds: # ground,
// ~ liquid, ^ spikes, M a monster, H a ladder, F the flag, @ the hero.
void showAround(BugstageGame& g, long t) {
    Scene& s = g.scene();
    auto heroes = s.all(g.kindIds.hero);
    if (heroes.empty()) return;
    const Entity& h = *heroes.front();
    const int cx = static_cast<int>(h.x() / 32), cy = static_cast<int>(h.y() / 32);
    std::printf("tick %ld, the hero in cell %d,%d\n", t, cx, cy);
    for (int y = cy - 8; y <= cy + 6; ++y) {
        std::string row;
        for (int x = cx - 12; x <= cx + 16; ++x) {
            const double px = x * 32 + 16, py = y * 32 + 16;
            char c = '.';
            if (s.firstAtPoint(px, py, g.kindIds.ladder)) c = 'H';
            if (s.firstAtPoint(px, py, g.kindIds.water)) c = '~';
            if (s.firstAtPoint(px, py, g.kindIds.wall)) c = '#';
            if (s.firstAtPoint(px, py, g.kindIds.gasi)) c = '^';
            if (s.firstAtPoint(px, py, g.kindIds.lava)) c = 'L';
            if (s.firstAtPoint(px, py, g.kindIds.mob)) c = 'M';
            if (s.firstAtPoint(px, py, g.kindIds.flag)) c = 'F';
            if (x == cx && y == cy) c = '@';
            row += c;
        }
        std::printf("  %s\n", row.c_str());
    }
}

int record(const std::string& name, const std::string& out, const std::string& hints, long ticks,
           Where where, int trace, std::vector<long> shows) {
    const fs::path storage = fs::temp_directory_path() / ("bugstage-record-" + name);
    fs::create_directories(storage);
    App app;
    if (!openStage(app, storage.string(), name, where)) return 1;
    BugstageGame& g = app.game();
    testing::ScriptedPlayer player(g, testing::PlayerHints::read(hints));
    BlankCanvas canvas;  // the stage is played, not shown
    std::ofstream script(out);
    script << "# " << name << ": a clear from the stage's start (bugstage-stage-tool record)\n";
    std::string last = "-";
    const testing::PlayOutcome run =
        testing::playToFlag(g, canvas, player, ticks, [&](long t, const RawInput& raw) {
            const std::string keys = testing::scriptKeys(raw);
            if (keys != last) script << t << keys << "\n";
            last = keys;
            if (trace && t % trace == 0) traceLine(g, t, keys);
            if (std::find(shows.begin(), shows.end(), t) != shows.end()) showAround(g, t);
        });
    script << run.ticks + 1 << "\n";
    fs::remove_all(storage);
    std::printf("%s: %s at tick %ld, %d deaths, farthest x %.0f\n", name.c_str(),
                run.cleared ? "cleared" : "NOT cleared", run.ticks, run.deaths, run.farthest);
    return run.cleared ? 0 : 1;
}

int find(const std::string& name, const std::string& out, const Where& where,
         testing::SearchOptions options) {
    const fs::path storage = fs::temp_directory_path() / ("bugstage-find-" + name);
    testing::ReplaySearch search(
        [&](App& app) {
            fs::remove_all(storage);  // every run starts on an empty storage folder
            fs::create_directories(storage);
            return openStage(app, storage.string(), name, where);
        },
        options);
    const testing::SearchResult found = search.find();
    const testing::SearchRun& best = found.best;
    std::printf("%s: %s after %d runs, %d deaths, %ld ticks, farthest x %.0f before a death\n",
                name.c_str(), best.cleared ? "cleared" : "NOT cleared", found.runs, best.deaths,
                best.ticks, best.progress);
    if (!best.cleared || best.deaths > options.mostDeaths) {
        fs::remove_all(storage);
        return 1;
    }
    {
        std::ofstream script(out);
        script << "# " << name << ": a clear from the stage's start (bugstage-stage-tool find)\n"
               << best.script;
        if (!script.flush()) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
    }
    // Played back as the clear tests play it, to be sure it is the run it was judged by.
    fs::remove_all(storage);
    fs::create_directories(storage);
    App app;
    if (!openStage(app, storage.string(), name, where)) return 1;
    BlankCanvas canvas;
    std::string error;
    const testing::PlayOutcome again =
        testing::playByReplayOrPlayer(app.game(), canvas, out, options.mostTicks, &error);
    fs::remove_all(storage);
    if (!again.cleared || again.deaths != best.deaths) {
        std::fprintf(stderr, "%s played back does not clear as it did: %s\n", out.c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}

// Colours by what a piece is; hidden and trap pieces stand out.
struct Paint {
    const char* group;
    Uint32 rgb;
};
const Paint kPaints[] = {
    {"fake1all", 0xe07bd0},      {"fake2all", 0xb04fd8},      {"image", 0xd8a0e8},
    {"autoimage", 0xd8a0e8},     {"invisible", 0x9ad0ff},     {"invisible2", 0x6fb0ff},
    {"beinvi", 0xf0a040},        {"beinvi2", 0xf0c070},       {"beinvigasi", 0xff7040},
    {"fakegasi", 0xff40a0},      {"fakebroken", 0xc08050},    {"glass", 0xa0f0f0},
    {"autoglass", 0xa0f0f0},     {"fakewater2all", 0x40e0c0}, {"fakewater", 0x70a0a0},
    {"autofakewater", 0x70a0a0}, {"bevi", 0xffff80},          {"makevi", 0xffe060},
    {"makeinvi", 0xffe060},      {"makebig", 0xfff000},       {"makenormal", 0xfff000},
    {"makesmall", 0xfff000},     {"fakemob", 0xffd000},       {"legs_trap", 0xffd000},
    {"hero_restore", 0xffd000},  {"bugblock", 0x20b0b0},      {"bugbutton", 0xff30ff},
    {"stone", 0x9a9a9a},         {"broken", 0xb08a60},        {"moveLR", 0xe0e0a0},
    {"moveUD", 0xe0e0a0},        {"fruit", 0xffa040},         {"lava", 0xff5010},
    {"water", 0x3070e0},         {"gasi", 0xe02020},          {"wall", 0x6a4a30},
    {"ladder", 0xc0a060},        {"heart", 0xff8090},         {"save", 0x40ff40},
    {"flag", 0xffffff},          {"mob", 0x202020},           {"hero", 0x00ffff},
};

int map(const std::string& name, const std::string& out, Where where) {
    const fs::path storage = fs::temp_directory_path() / ("bugstage-map-" + name);
    fs::create_directories(storage);
    App app;
    if (!openStage(app, storage.string(), name, where)) return 1;
    BugstageGame& g = app.game();
    BlankCanvas canvas;                              // the stage is played, not shown
    for (int i = 0; i < 2; ++i) g.tick({}, canvas);  // the surface rules and fills are done
    Scene& s = g.scene();
    const double scale = 0.25;
    const int w = static_cast<int>(s.width() * scale), h = static_cast<int>(s.height() * scale);
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(img, nullptr, SDL_MapRGB(img->format, 0x20, 0x24, 0x38));
    for (Entity* e : s.everyEntity()) {
        for (const Paint& p : kPaints) {
            const KindId group = g.kinds().id(p.group);
            if (group == kNoKind || !e->is(group)) continue;
            Box b = e->box();
            if (e->is(g.kindIds.hero)) b = {e->x() - 10, e->y() - 13, e->x() + 10, e->y() + 16};
            SDL_Rect r{static_cast<int>(b.left * scale), static_cast<int>(b.top * scale),
                       std::max(1, static_cast<int>((b.right - b.left) * scale)),
                       std::max(1, static_cast<int>((b.bottom - b.top) * scale))};
            SDL_FillRect(img, &r,
                         SDL_MapRGB(img->format, p.rgb >> 16, (p.rgb >> 8) & 0xff, p.rgb & 0xff));
            break;
        }
    }
    fs::remove_all(storage);
    const bool ok = IMG_SavePNG(img, out.c_str()) == 0;
    SDL_FreeSurface(img);
    if (!ok) std::fprintf(stderr, "cannot write %s\n", out.c_str());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: bugstage-stage-tool map|record|find STAGE OUT [options]\n");
        return 2;
    }
    std::string hints;
    long ticks = 12000;
    bool ticksGiven = false;
    int trace = 0;
    std::vector<long> shows;
    testing::SearchOptions search;
    Where where;
    for (size_t i = 3; i + 1 < a.size(); i += 2) {
        if (a[i] == "--hints") hints = a[i + 1];
        if (a[i] == "--ticks") ticks = std::stol(a[i + 1]), ticksGiven = true;
        if (a[i] == "--mode") where.mode = std::stoi(a[i + 1]);
        if (a[i] == "--stage") where.stage = std::stoi(a[i + 1]);
        if (a[i] == "--trace") trace = std::stoi(a[i + 1]);
        if (a[i] == "--layout") where.layout = a[i + 1];
        if (a[i] == "--deaths") search.mostDeaths = std::stoi(a[i + 1]);
        if (a[i] == "--beam") search.beam = std::stoi(a[i + 1]);
        if (a[i] == "--rounds") search.rounds = std::stoi(a[i + 1]);
        if (a[i] == "--show") shows.push_back(std::stol(a[i + 1]));
        if (a[i] == "--type") {
            // The endless stage that plays this shared layout with that bug type alone.
            static const std::regex shared("r_nb([1-9][0-9]*)");
            std::smatch m;
            if (!std::regex_match(a[1], m, shared)) {
                std::fprintf(stderr,
                             "--type needs a shared layout's name (r_nbN) as STAGE, not %s\n",
                             a[1].c_str());
                return 2;
            }
            const int layout = std::stoi(m[1]);
            where.mode = MODE_BUG2;
            where.stage = testing::endlessStageOf(layout, std::stoi(a[i + 1]));
        }
    }
    // The endless series (r_nbN's own list) is cleared only past its switch, and a
    // found clear must fit in the time the clear tests give a stage.
    search.mustArm = where.mode == MODE_BUG2 ||
                     (where.mode == 0 && where.layout.empty() && a[1].rfind("r_nb", 0) == 0);
    search.mostTicks = ticksGiven ? ticks : (search.mustArm ? 9000 : 6000);
    if (a[0] == "map") return map(a[1], a[2], where);
    if (a[0] == "find") return find(a[1], a[2], where, search);
    if (a[0] == "record") return record(a[1], a[2], hints, ticks, where, trace, shows);
    std::fprintf(stderr, "unknown command %s\n", a[0].c_str());
    return 2;
}
