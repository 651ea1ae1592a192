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
    // The short names are the ones the game's rules have always used; each says
    // here what it holds.
    int mode = MODE_NORMAL;  // the play mode, a Mode
    int gametype = 1;        // 1 bug stages, 2 normal stages (mode choice)
    int stage = 1;           // the stage being played
    int load = 1;            // stage or custom map slot chosen in a list
    double maxstage = 1;     // the highest unlocked stage of the mode in use
    // Clear counts by stage number; the endless series has no upper stage.
    std::unordered_map<int, double> clear;
    int stagepage = 0;              // page of the endless bug list, from 0
    int reload = 0;                 // 1: the endless bug list rebuilds its page
    double loadnum = 1;             // number of custom map slots
    std::string revroom = "title";  // the scene the settings return to
    double bgmv = 1, sfxv = 1;      // music and effect volume, gains 0 to 1
    // The player's "깜빡임 줄이기": the bugs' flashing is drawn at most three times a
    // second (it changes only what is drawn). Stored with the volumes.
    int flashsoft = 0;
    // 1 once the logo screen's warning about flashing has been shown to the player.
    int flashwarned = 0;
    int bgm = 0;                               // handle of the playing music
    double rate = 0;                           // 1: the rating prompt was offered or the game rated
    int rate2 = 0;                             // stages cleared since launch
    double grav = 2;                           // added to falling speeds each tick
    double hp = 2;                             // the hero's hearts, in steps of 0.25
    int dead = 0;                              // 1: the hero ended
    int goal = 0;                              // 1: the flag was reached
    int goal2 = 0;                             // ticks of the clear sequence so far
    int savezone = 0;                          // 1: a checkpoint was touched
    double savezonex = 0, savezoney = 0;       // where that checkpoint stood
    double savehp = 2;                         // hearts when it was touched
    int savebug = 0;                           // whether the bugs were armed then
    int savespr = -1;                          // the trap hero's sprite then (-1: none)
    int bug = 0;                               // 1: the bugs are armed
    int bug2 = 0;                              // ticks left of the "bugs on" banner
    int pausebgm = 0;                          // 1: music paused while the switch sound plays
    std::array<int, kBugTypes + 1> bugtype{};  // index 1 to 10: 1 where that bug type is on
    // The bug engine's countdowns of types 1, 5, 8 and 10, and whether type 9
    // has moved the buttons yet.
    int bugtype1delay = 0, bugtype5delay = 0, bugtype8delay = 0, bugtype10delay = 0;
    int bugtype9set = 0;
    std::vector<int> sprlist;  // sprite pool of the random sprite swaps
    int bugtypesave = 1;       // the custom map's bug type
    int block = 0;             // the editor's selected tool (0: none)
    int blocking = 0;          // 1: painting is armed (the touch that chose the tool is over)
    LayerId layer1 = -1, layer2 = -1, layer3 = -1;  // the stage's background layers

    double clearOf(int stage) const {
        auto it = clear.find(stage);
        return it == clear.end() ? 0 : it->second;
    }
};

}  // namespace bs
