#include "shell/scene_directory.h"

#include <cstdio>
#include <regex>

#include "editor/map_reader.h"
#include "shell/stage_layout.h"

namespace bs {

namespace {

void screenScene(Scene& s) {
    s.setSize(kScreenWidth, kScreenHeight);
    s.camera = {0, 0, kScreenWidth, kScreenHeight};
}

bool buildStageScene(BugstageGame& g, const std::string& name, Scene& s) {
    std::string error;
    if (buildStage(g, name, s, &error)) return true;
    std::fprintf(stderr, "bugstage: %s\n", error.c_str());
    return false;
}

}  // namespace

bool isStageScene(const std::string& name) {
    static const std::regex stage("r_(b|n|nb)[1-9][0-9]*");
    return std::regex_match(name, stage);
}

bool buildScene(BugstageGame& g, const std::string& name, Scene& s) {
    if (name == "init") {
        screenScene(s);
        s.create("init", 0, 0);
        return true;
    }
    if (name == "logo") {
        screenScene(s);
        s.create("logo", 640, 300);
        s.create("logo4", 640, 560);
        return true;
    }
    if (name == "title" || name == "mode" || name == "series" || name.rfind("list_", 0) == 0 ||
        name == "settings") {
        // The choice scenes and lists are not built yet: the title stands in for them.
        s.setName("title");
        screenScene(s);
        s.create("global", 640, 230);
        s.create("start", 640, 470);
        s.create("start2", 640, 590);
        return true;
    }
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
