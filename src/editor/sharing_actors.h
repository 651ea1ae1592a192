#pragma once
// The ways to share maps. A file: Ctrl+E in the editor exports the map on screen,
// and a file dropped onto the window on the map list imports it into the first
// slot without a map (desktops only). A code, one line of text, for phones that pass no files: the
// editor's code button or Ctrl+C copies the map to the clipboard, and the map
// list's paste button or Ctrl+V imports the code the clipboard holds.
#include <string>

#include "editor/map_sharing.h"
#include "shell/shell_button.h"
#include "state/actor.h"

namespace bs {

// `map_export`, in the editor: exports the map as it stands, saved or not, as a
// file or as a code, and shows for a moment whether that worked.
class MapExporter : public Actor {
public:
    void onCreate() override;
    void onUpdate() override;
    void onDraw(Canvas& canvas) override;

    // Puts the map on screen on the clipboard as a code.
    void copyCode();

    // The note on screen, "" when none; it stays for `kNoteTicks` ticks.
    static constexpr int kNoteTicks = 120;
    const std::string& note() const { return note_; }

private:
    std::string note_;
    int noteLeft_ = 0;
};

// `map_code`, in the editor above the save button: copies the map as a code.
class MapCodeButton : public ShellButton {
public:
    void onCreate() override;
    void onLateUpdate() override;
    void onDraw(Canvas& canvas) override;

protected:
    void onPress(int touch) override;
};

// `map_import`, on the map list: a dropped file or a pasted code fills the first
// slot without a map and the list is built again to show it; a file that is no map, or text that is
// no sound code, is refused with a notice.
class MapDropTarget : public Actor {
public:
    void onUpdate() override;

private:
    void imported(const ImportResult& result);
};

// `map_paste`, on the map list beside "새 맵": asks the device for its clipboard,
// whose text comes back pasted for `map_import` to read.
class MapPasteButton : public ShellButton {
public:
    void onCreate() override;
    void onLateUpdate() override;
    void onDraw(Canvas& canvas) override;

protected:
    void onPress(int touch) override;
};

}  // namespace bs
