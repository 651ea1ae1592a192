#include "editor/editor_scenes.h"

#include "editor/map_reader.h"

namespace bs {

bool buildEditorScene(BugstageGame& /*g*/, const std::string& name, Scene& scene) {
    if (name == "editor") {
        // The whole map area, seen through a camera the size of the palette's frame;
        // the controller lays the sky behind it.
        scene.setSize(kCustomMapWidth, kCustomMapHeight);
        scene.camera = Camera{0, 0, 640, 360};
        scene.create("custom_make", 0, 0);
        return true;
    }
    if (name == "list_custom") {
        scene.setSize(kScreenWidth, kScreenHeight);
        scene.camera = Camera{0, 0, kScreenWidth, kScreenHeight};
        scene.create("custom_wait", 0, 0);
        scene.create("custom_new", kScreenWidth - 180, 67);
        scene.create("set_scroll", 0, 0);
        return true;
    }
    return false;
}

}  // namespace bs
