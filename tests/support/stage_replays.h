#pragma once
// Recorded clears of the built-in stages, for where the scripted player cannot
// clear a stage by itself (tests/replays/, docs/stages.md): NAME.plain.input plays a
// stage without bugs (as the normal lists do), NAME.typeT.input a shared layout in the
// bug mode with bug
// type T alone. Each is an input script as bugstage-sim reads it, tick 1 being the
// stage's first tick; bugstage-stage-tool find writes them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/stage_layout.h"
#include "shell/input_script.h"
#include "shell/scene_directory.h"
#include "support/scripted_player.h"

namespace bs::testing {

inline std::string replayName(const std::string& scene, int bugType = 0) {
    // Plain NAME.input is taken: the trap stages' replays and the golden runs' scripts.
    return scene + (bugType ? ".type" + std::to_string(bugType) : ".plain") + ".input";
}

// The replay of `scene` (under `bugType` alone, if not 0) when one is recorded, else "".
inline std::string replayOf(const std::string& scene, int bugType = 0) {
    const std::string path =
        std::string(BUGSTAGE_SOURCE_DIR) + "/tests/replays/" + replayName(scene, bugType);
    return std::filesystem::exists(path) ? path : "";
}

// Starts the stage layout file at `path` in an opened game as a stage of `mode`
// (number `stage`), as bugstage-sim --layout plays one; false with the reason.
inline bool startLayoutFile(App& app, const std::string& path, int mode, int stage,
                            std::string* error) {
    BugstageGame& g = app.game();
    StageLayout layout;
    if (!loadStageLayoutFile(g.contentDir, path, g.kinds(), &layout, error)) return false;
    g.setSceneBuilder([&g, layout](const std::string& scene, Scene& sc) {
        if (scene != "layout") return buildScene(g, scene, sc);
        buildStageFrom(g, layout, sc);
        return true;
    });
    return startStage(app, {"layout", mode, stage});
}

// Plays the stage running in `g` by the input script at `path` (a parse fault in
// `error` and no play), or by the scripted player when `path` is empty.
inline PlayOutcome playByReplayOrPlayer(
    BugstageGame& g, Canvas& canvas, const std::string& path, long mostTicks, std::string* error,
    const std::function<void(long, const RawInput&)>& onTick = {}) {
    if (path.empty()) {
        ScriptedPlayer player(g);
        return playToFlag(g, canvas, player, mostTicks, onTick);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    InputScript script;
    if (!script.parse(text.str(), path, error)) return {};
    long tick = 0;
    return playToFlag(
        g, canvas, [&] { return script.at(++tick); }, mostTicks, onTick);
}

}  // namespace bs::testing
