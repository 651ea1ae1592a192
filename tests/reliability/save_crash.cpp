// Saves against a crash at any moment: a child process writes settings, progress
// and maps in a loop, as the game does, and is killed with SIGKILL at a random
// moment, again and again. After every kill each file must read back whole, as the
// old save or the new one, never half of one; the save shared by the progress and
// map slot 1 must keep both; and a later run must save again at once, whatever
// temporary the killed one left. The last run ends of itself and leaves no
// temporary behind.
//
//   bugstage-save-crash [--kills N] [--seed S] [--folder DIR]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "editor/map_reader.h"
#include "editor/map_writer.h"
#include "platform/engine/rng.h"
#include "platform/storage/ini_file.h"
#include "shell/progress_records.h"
#include "shell/settings_store.h"

namespace {

namespace fs = std::filesystem;
using namespace bs;

// Each save of generation g writes values that all follow from g, so that a file
// holding values of two generations, or missing some, is caught.
struct Generation {
    long settings = 0;   // save1.ini: both volumes equal g
    long series = 0;     // bug2save.ini: stages 1 .. g cleared once each, maxstage g + 1
    long bugStages = 0;  // save1, progress part: likewise, under its own keys
    long map1 = 0;       // save1, map part: g walls in a row at height 32 * (g % 20)
    long map2 = 0;       // save2: likewise
};

CustomMap mapOf(long g) {
    CustomMap m;
    m.bugtypesave = static_cast<double>(g);
    m.viewx = static_cast<double>(g * 32);
    for (long i = 0; i < g % 40 + 1; ++i)
        m.pieces.push_back({0, 32.0 * static_cast<double>(i), 32.0 * static_cast<double>(g % 20)});
    return m;
}

std::string why;  // the first fault found

bool fault(const std::string& what) {
    if (why.empty()) why = what;
    return false;
}

// Reads every file as a later run of the game would and checks it is one whole
// save. Returns the generations it holds.
bool readBack(const std::string& folder, Generation* g) {
    {
        const IniFile f = IniFile::open(folder, "save1.ini");
        const double a = f.number("save1", "global.bgmv", 0),
                     b = f.number("save1", "global.sfxv", 0);
        if (a != b)
            return fault("save1.ini holds two saves: bgmv " + std::to_string(a) + ", sfxv " +
                         std::to_string(b));
        g->settings = static_cast<long>(a);
    }
    // Each clear is of the next stage: the stages below the highest are cleared
    // once each, and none above it.
    auto series = [&](const char* file, const char* section, const char* maxKey,
                      const char* countKey, long* gen) {
        const IniFile f = IniFile::open(folder, file);
        const double max = f.number(section, maxKey, 1);
        for (long s = 1; s < static_cast<long>(max); ++s)
            if (f.number(section, countKey + std::to_string(s), 0) != 1)
                return fault(std::string(file) + " misses the clear of stage " + std::to_string(s) +
                             " below its highest stage " + std::to_string(max));
        if (f.has(section, countKey + std::to_string(static_cast<long>(max))))
            return fault(std::string(file) + " holds a clear above its highest stage");
        *gen = static_cast<long>(max) - 1;
        return true;
    };
    if (!series("bug2save.ini", "bug2save", "global.maxstage", "global.clear", &g->series))
        return false;
    if (!series("save1", "save1", "global.maxstage", "global.cleara", &g->bugStages)) return false;
    for (int slot : {1, 2}) {
        const CustomMap m = readCustomMap(folder, slot);
        const long gen =
            static_cast<long>(m.bugtypesave == 1 && m.pieces.empty() ? 0 : m.bugtypesave);
        if (gen == 0 && m.pieces.empty()) {
            (slot == 1 ? g->map1 : g->map2) = 0;
            continue;
        }
        const CustomMap want = mapOf(gen);
        bool same = m.viewx == want.viewx && m.pieces.size() == want.pieces.size();
        for (size_t i = 0; same && i < m.pieces.size(); ++i)
            same = m.pieces[i].kind == 0 && m.pieces[i].x == want.pieces[i].x &&
                   m.pieces[i].y == want.pieces[i].y;
        if (!same) return fault("map slot " + std::to_string(slot) + " is not one whole save");
        (slot == 1 ? g->map1 : g->map2) = gen;
    }
    return true;
}

// The writer: carries on from what is stored, as a game started again would.
// Exits 3 when a save fails, which a stale temporary would cause.
[[noreturn]] void writeForever(const std::string& folder, long rounds) {
    Generation g;
    if (!readBack(folder, &g)) _exit(4);
    GameState state;
    for (long round = 0; rounds < 0 || round < rounds; ++round) {
        state.bgmv = state.sfxv = static_cast<double>(++g.settings);
        if (!saveVolumes(folder, state)) _exit(3);

        state.mode = MODE_BUG2;
        state.stage = static_cast<int>(g.series + 1);
        state.maxstage = static_cast<double>(g.series + 1);
        state.clear.clear();
        if (!recordClear(folder, state)) _exit(3);
        ++g.series;

        // Progress and map slot 1 share "save1": each writer keeps the other's keys.
        state.mode = MODE_BUG;
        state.stage = static_cast<int>(g.bugStages + 1);
        state.maxstage = static_cast<double>(g.bugStages + 1);
        state.clear.clear();
        if (!recordClear(folder, state)) _exit(3);
        ++g.bugStages;
        if (!storeCustomMap(folder, 1, mapOf(++g.map1))) _exit(3);
        if (!storeCustomMap(folder, 2, mapOf(++g.map2))) _exit(3);
    }
    _exit(0);
}

int temporaries(const std::string& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".tmp") ++n;
    return n;
}

bool before(const Generation& a, const Generation& b) {
    return a.settings < b.settings || a.series < b.series || a.bugStages < b.bugStages ||
           a.map1 < b.map1 || a.map2 < b.map2;
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    uint64_t seed = 1;
    std::string folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--kills") kills = std::atoi(argv[i + 1]);
        if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        if (a == "--folder") folder = argv[i + 1];
    }
    bool own = false;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "bugstage-crash-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 2;
        folder = pattern;
        own = true;
    }
    Rng rng(seed);
    Generation last;
    int leftTemporaries = 0, killedMidWrite = 0;
    long savesSeen = 0;
    for (int k = 0; k < kills; ++k) {
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) writeForever(folder, -1);
        // Somewhere within the first dozen saves, often in the middle of one.
        std::this_thread::sleep_for(std::chrono::microseconds(rng.below(6000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::fprintf(stderr,
                         "kill %d: the writer stopped by itself (status %d): a save failed\n",
                         k + 1, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return 1;
        }
        Generation now;
        if (!readBack(folder, &now)) {
            std::fprintf(stderr, "kill %d: %s\n", k + 1, why.c_str());
            return 1;
        }
        if (before(now, last)) {
            std::fprintf(stderr, "kill %d: a save went back to an older one\n", k + 1);
            return 1;
        }
        savesSeen += (now.settings - last.settings) + (now.series - last.series) +
                     (now.bugStages - last.bugStages) + (now.map1 - last.map1) +
                     (now.map2 - last.map2);
        last = now;
        const int temps = temporaries(folder);
        leftTemporaries += temps;
        killedMidWrite += temps > 0;
    }
    // A last run that ends of itself: it saves over whatever was left, and leaves
    // no temporary behind.
    const pid_t child = fork();
    if (child == 0) writeForever(folder, 2);
    int status = 0;
    waitpid(child, &status, 0);
    Generation end;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !readBack(folder, &end) ||
        before(end, last) || temporaries(folder) != 0) {
        std::fprintf(stderr, "the last run did not save cleanly (status %d, %d temporaries): %s\n",
                     status, temporaries(folder), why.c_str());
        return 1;
    }
    std::printf(
        "%d kills survived; %ld saves landed between them; %d kills left a temporary behind "
        "(%d in all), each cleared by the next save\n",
        kills, savesSeen, killedMidWrite, leftTemporaries);
    if (own) fs::remove_all(folder);
    return 0;
}
