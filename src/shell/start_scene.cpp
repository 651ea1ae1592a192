/*
 * Prepares the game state for a run that begins in a named scene. Settings and slot count are
 * loaded for every name; a valid stage name also fills in the mode, stage, page and progress.
 */
#include "shell/start_scene.h"

#include <charconv>
#include <climits>
#include <regex>

#include "shell/progress_records.h"
#include "shell/settings_store.h"

namespace bs {

bool stageOfScene(const std::string& scene, int* mode, int* number) {
    // "r_nb45" gives MODE_BUG2 and 45, while "r_b0" and "r_b07" don't match because the first
    // digit must be 1 to 9.
    static const std::regex stage("r_(b|n|nb)([1-9][0-9]*)");
    std::smatch m;
    if (!std::regex_match(scene, m, stage)) return false;
    long long n = 0;
    const std::string digits = m[2];
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    *mode = m[1] == "b" ? MODE_BUG : (m[1] == "n" ? MODE_NORMAL : MODE_BUG2);
    *number = r.ec != std::errc() || n > INT_MAX - 1 ? 0 : static_cast<int>(n);
    return true;
}

void setUpStartingScene(BugstageGame& g, const std::string& scene) {
    GameState& s = g.state;
    loadSettings(g.storageFolder, s);
    readSlotCount(g.storageFolder, s);
    int mode = 0, number = 0;
    if (!stageOfScene(scene, &mode, &number) || number == 0) return;
    s.mode = mode;
    s.stage = s.load = number;
    s.hp = 2;
    s.grav = 2;
    // The page must be set before the read, which takes it as it stands.
    s.stagepage = pageHolding(s.stage);
    readListProgress(g.storageFolder, s, BugPage::AsSet);
}

}  // namespace bs
