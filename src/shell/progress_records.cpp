#include "shell/progress_records.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/storage/ini_file.h"

namespace bs {

namespace {

constexpr int kStagesPerPage = 30;
// Keeps every stage number of the last page, and the one after it, within an int.
constexpr int kLastPage = (INT_MAX - 1) / kStagesPerPage - 1;

struct Record {
    const char* file;
    const char* section;
    const char* maxKey;
    const char* countKey;  // followed by the stage number
    int stagesShown;
};

// MODE_BUG and MODE_NORMAL share a file under different keys; the two later
// series use the same keys in files of their own.
const Record* recordOf(int mode) {
    static const Record bug{"save1", "save1", "global.maxstage", "global.cleara", 4};
    static const Record normal{"save1", "save1", "global.maxstage2p", "global.clearb", 10};
    static const Record bug2{"bug2save.ini", "bug2save", "global.maxstage", "global.clear",
                             kStagesPerPage};
    static const Record normal2{"normal2save.ini", "normal2save", "global.maxstage", "global.clear",
                                30};
    switch (mode) {
        case MODE_BUG:
            return &bug;
        case MODE_NORMAL:
            return &normal;
        case MODE_BUG2:
            return &bug2;
        case MODE_NORMAL2:
            return &normal2;
        default:
            return nullptr;
    }
}

std::string countKey(const Record& r, int stage) {
    return r.countKey + std::to_string(stage);
}

constexpr const char* kSlotFile = "save1";
constexpr const char* kSlotSection = "save1";
constexpr const char* kSlotKey = "global.loadnum";

}  // namespace

int firstStageOfPage(int page) {
    if (page < 0) page = 0;
    if (page > kLastPage) page = kLastPage;
    return kStagesPerPage * page + 1;
}

int pageHolding(double maxstage) {
    if (!(maxstage >= 1)) return 0;
    const double page = std::floor((maxstage - 1) / kStagesPerPage);
    return page >= kLastPage ? kLastPage : static_cast<int>(page);
}

void readListProgress(const std::string& folder, GameState& state, BugPage page) {
    const Record* r = recordOf(state.mode);
    if (!r) return;
    const IniFile file = IniFile::open(folder, r->file);
    state.maxstage = file.number(r->section, r->maxKey, 1);
    int first = 1;
    if (state.mode == MODE_BUG2) {
        if (page == BugPage::FromMaxStage) state.stagepage = pageHolding(state.maxstage);
        first = firstStageOfPage(state.stagepage);
    }
    for (int n = first; n < first + r->stagesShown; ++n)
        state.clear[n] = file.number(r->section, countKey(*r, n), 0);
}

bool recordClear(const std::string& folder, GameState& state) {
    const Record* r = recordOf(state.mode);
    if (!r) return true;
    const int s = state.stage;
    state.clear[s] = state.clearOf(s) + 1;
    state.stage = s + 1;
    if (state.maxstage < s + 1) state.maxstage = s + 1;

    IniFile file = IniFile::open(folder, r->file);
    file.setNumber(r->section, r->maxKey, state.maxstage);
    file.setNumber(r->section, countKey(*r, s), state.clear[s]);
    // The series runs on to s + 1 without passing through the list.
    if (state.mode == MODE_BUG2)
        state.clear[s + 1] = file.number(r->section, countKey(*r, s + 1), 0);
    return file.commit();
}

void readSlotCount(const std::string& folder, GameState& state) {
    const double stored = IniFile::open(folder, kSlotFile).number(kSlotSection, kSlotKey, 1);
    // Used as read, but a hand-edited count never builds a list the game cannot
    // hold: at least one slot, at most as many as the list keeps.
    state.loadnum = std::isfinite(stored) ? std::clamp(stored, 1.0, kMostMapSlots) : 1;
}

bool storeSlotCount(const std::string& folder, const GameState& state) {
    IniFile file = IniFile::open(folder, kSlotFile);
    file.setNumber(kSlotSection, kSlotKey, state.loadnum);
    return file.commit();
}

}  // namespace bs
