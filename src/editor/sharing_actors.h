#pragma once
// The desktop's ways to share maps, each an invisible helper of its scene: Ctrl+E
// in the editor exports the map on screen, and a file dropped onto the window on
// the map list imports it into a new slot. Touch players never meet them.
#include <string>

#include "state/actor.h"

namespace bs {

// `map_export`, in the editor: exports the map as it stands, saved or not, and
// shows for a moment whether that worked.
class MapExporter : public Actor {
public:
    void onCreate() override;
    void onUpdate() override;
    void onDraw(Canvas& canvas) override;

    // The note on screen, "" when none; it stays for `kNoteTicks` ticks.
    static constexpr int kNoteTicks = 120;
    const std::string& note() const { return note_; }

private:
    std::string note_;
    int noteLeft_ = 0;
};

// `map_import`, on the map list: a dropped file becomes a new slot and the list is
// built again to show it; a file that is no map is refused with a notice.
class MapDropTarget : public Actor {
public:
    void onUpdate() override;
};

}  // namespace bs
