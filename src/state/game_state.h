#pragma once
// The one game-wide record. It lasts for the run of the game; parts of it are
// loaded from and saved to the INI files.
#include <array>
#include <string>
#include <unordered_map>

#include "platform/engine/scene.h"

namespace bs {

enum Mode { MODE_BUG = 1, MODE_NORMAL = 2, MODE_CUSTOM = 3, MODE_BUG2 = 4, MODE_NORMAL2 = 5 };

constexpr int kBugTypes = 10;

struct GameState {
    int mode = MODE_NORMAL;
    int gametype = 1;  // 1 bug stages, 2 normal stages (mode choice)
    int stage = 1;
    int load = 1;  // stage or custom map slot chosen in a list
    double maxstage = 1;
    // Clear counts by stage number; the endless series has no upper stage.
    std::unordered_map<int, double> clear;
    int stagepage = 0;
    int reload = 0;
    double loadnum = 1;
    std::string revroom = "title";
    double bgmv = 1, sfxv = 1;
    // The player's "깜빡임 줄이기": the bugs' flashing is drawn at most three times a
    // second (it changes only what is drawn). Stored with the volumes.
    int flashsoft = 0;
    // 1 once the logo screen's warning about flashing has been shown to the player.
    int flashwarned = 0;
    int bgm = 0;  // handle of the playing music
    double rate = 0;
    int rate2 = 0;
    double grav = 2;
    double hp = 2;
    int dead = 0, goal = 0, goal2 = 0;
    int savezone = 0;
    double savezonex = 0, savezoney = 0, savehp = 2;
    int savebug = 0;
    int savespr = -1;
    int bug = 0, bug2 = 0, pausebgm = 0;
    std::array<int, kBugTypes + 1> bugtype{};  // index 1 to 10
    int bugtype1delay = 0, bugtype5delay = 0, bugtype8delay = 0, bugtype10delay = 0;
    int bugtype9set = 0;
    std::vector<int> sprlist;  // sprite pool of the random sprite swaps
    int bugtypesave = 1;
    int block = 0, blocking = 0;
    LayerId layer1 = -1, layer2 = -1, layer3 = -1;

    double clearOf(int stage) const {
        auto it = clear.find(stage);
        return it == clear.end() ? 0 : it->second;
    }
};

}  // namespace bs
