/*
 * Fills a scene with its starting actors, given its name. buildScene tests the name against the
 * fixed menu scenes first, sizing each and creating its actors at set places. A name that matches
 * none of them is offered to the editor's builder, then tried as the intro, the custom map and
 * last a numbered stage, whose contents come from a layout rather than from code here. The result
 * is false both for an unknown name and for a builder that failed.
 */
#include "shell/scene_directory.h"

#include <cstdio>
#include <map>
#include <regex>

#include "core/stage_layout.h"
#include "editor/editor_scenes.h"
#include "editor/map_reader.h"

namespace bs {

namespace {

void screenScene(Scene& s) {
    s.setSize(kScreenWidth, kScreenHeight);
    s.camera = {0, 0, kScreenWidth, kScreenHeight};
}

// The stage list of each list scene, by its keeper.
const std::map<std::string, std::string>& listKeepers() {
    // Built on the first call and kept, so the reference handed out and the iterators buildScene
    // takes from it stay valid.
    static const std::map<std::string, std::string> keepers = {{"list_b", "bug_wait"},
                                                               {"list_n", "normal_wait"},
                                                               {"list_nb", "bug2_wait"},
                                                               {"list_n2", "normal2_wait"}};
    return keepers;
}

// The light sky of the menus behind a scene of the screen's size.
void sky(BugstageGame& g, Scene& s) {
    s.addLayer({.sprite = g.sprites().numberOf("layer_back"), .scale = 3, .depth = 10002});
}

bool buildStageScene(BugstageGame& g, const std::string& name, Scene& s) {
    std::string error;
    if (buildStage(g, name, s, &error)) return true;
    // To buildScene's caller a failed layout is the same false as an unknown name, so the reason
    // must reach the game here, before `error` goes out of scope.
    g.stageUnreadable(error);
    return false;
}

}  // namespace

// Loads into a local layout that is dropped on return: the checks run, but no scene is touched.
bool stageReadable(BugstageGame& g, const std::string& name, std::string* why) {
    if (!isStageScene(name)) return true;
    StageLayout layout;
    return loadStageLayout(g.contentDir, name, g.kinds(), &layout, why);
}

bool isStageScene(const std::string& name) {
    // The whole name must match and the number may not begin with 0: r_nb12 passes, r_b0 and r_b01
    // do not.
    static const std::regex stage("r_(b|n|nb)[1-9][0-9]*");
    return std::regex_match(name, stage);
}

bool buildScene(BugstageGame& g, const std::string& name, Scene& s) {
    // A death comes back to its stage through the intro only: any other scene
    // built meanwhile (the list the leave dialog goes to) forgets it.
    if (name != "intro") g.restartScene.clear();
    if (name == "init") {
        screenScene(s);
        s.create("init", 0, 0);
        return true;
    }
    if (name == "logo") {
        screenScene(s);
        s.create("logo", 640, 300);
        s.create("logo4", 640, 560);
        s.create("flash_warning", 640, 664);
        return true;
    }
    if (name == "title") {
        screenScene(s);
        s.create("global", 640, 230);
        s.create("start", 640, 470);
        s.create("start2", 640, 590);
        s.create("toset", 1200, 70);
        s.create("logo6", 150, 600);
        s.create("logo7", 1130, 600);
        return true;
    }
    if (name == "mode" || name == "series") {
        screenScene(s);
        sky(g, s);
        const bool mode = name == "mode";
        s.create(mode ? "choose_bug" : "choose_series1", 400, 380);
        s.create(mode ? "choose_normal" : "choose_series2", 880, 380);
        return true;
    }
    if (const auto keeper = listKeepers().find(name); keeper != listKeepers().end()) {
        screenScene(s);
        s.create(keeper->second, 0, 0);
        s.create("set_scroll", 0, 0);
        s.create("toset", 1200, 70);
        // Only this list turns pages; readListProgress picks its stages by `stagepage`.
        if (name == "list_nb") {
            s.create("pagedown", 200, 150);
            s.create("pageup", 1080, 150);
        }
        return true;
    }
    if (name == "settings") {
        screenScene(s);
        // Only the scene grows, not the camera set by screenScene; the difference, 1000 -
        // kScreenHeight, is how far set_scroll can travel.
        s.setSize(kScreenWidth, 1000);
        sky(g, s);
        s.create("back", 120, 110);
        s.create("set", 300, 110);
        s.create("slider1", 340, 320);
        s.create("slider2", 340, 490);
        s.create("flash_toggle", 340, 580);
        s.create("logo3", 460, 680);
        s.create("logo5", 820, 680);
        s.create("set_scroll", 0, 0);
        return true;
    }
    // Asked before the names below, so a name the editor builds never reaches them.
    if (buildEditorScene(g, name, s)) return true;
    if (name == "intro") {
        screenScene(s);
        s.create("go", 0, 0);
        return true;
    }
    if (name == "custom") return buildCustomPlay(g, s);
    if (isStageScene(name)) return buildStageScene(g, name, s);
    return false;
}

}  // namespace bs
