#include "bugs/bug_schedule.h"

#include <algorithm>

namespace bs {

BugTypes bugTypesOfStage(int stage) {
    BugTypes on{};
    if (stage < 1) return on;
    // Worked in 64 bits, so that the last stages an int holds do not overflow; past
    // nine more types every type is on, so the count of extra types stops there.
    const long long s = stage - 1LL;
    const long long page = s / 30;
    on[(s + page) % 10 + 1] = 1;
    const long long extra = std::min(s / 300, 9LL);
    for (long long j = 1; j <= extra; ++j) on[(s + j + page) % 10 + 1] = 1;
    return on;
}

void readyBugs(GameState& s, int& delay, const BugTypes& types, const SpriteCatalogue& sprites) {
    if (s.savezone == 1) {
        s.bug = s.savebug;
        if (s.bug == 1) s.bug2 = 90;
    }
    delay = 15;
    s.bugtype = types;
    s.bugtype1delay = 0;
    s.bugtype5delay = 0;
    s.bugtype8delay = 0;
    s.bugtype9set = 0;
    s.bugtype10delay = 0;
    s.sprlist.clear();
    if (s.bugtype[2] || s.bugtype[3]) s.sprlist = buildSpritePool(sprites);
}

std::vector<int> buildSpritePool(const SpriteCatalogue& sprites) {
    std::vector<int> pool;
    for (int n = 0; n < 200 && n < sprites.size(); ++n) pool.push_back(n);
    return pool;
}

}  // namespace bs
