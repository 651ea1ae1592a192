/*
 * Registers the classes behind the editor, the map list, custom play and map sharing under the
 * kind names that scenes create them by. Palette buttons and placed pieces come from tables, so a
 * new table entry is declared here without further code.
 */
#include "editor/editor_kinds.h"

#include <string>

#include "editor/custom_list.h"
#include "editor/custom_play.h"
#include "editor/editor_controller.h"
#include "editor/map_kinds.h"
#include "editor/palette.h"
#include "editor/placed_pieces.h"
#include "editor/sharing_actors.h"

namespace bs {

void declareEditorKinds(KindRegistry& k) {
    k.add<EditorController>("custom_make", "", {.back = true});
    k.add<SaveButton>("map_save", "button");
    // The editor's controller creates its buttons from this same list, so each one it asks for has
    // a kind.
    for (const EditorPiece& p : editorPieces()) {
        const std::string button(p.button);
        if (p.bugSwitch)
            k.add<BugSwitchButton>(button, "button");
        else
            k.add<PaletteButton>(button, "button");
    }
    k.add<BugTypeChoice>("custom_bug2", "button");

    // Every placed piece but the water is one of the placed pieces. They are
    // declared in the order a slot file keeps them.
    k.group(std::string(kPlacedGroup));
    for (const MapPieceKind& m : kMapPieceKinds) {
        const std::string kind(m.editorPiece);
        // Water stays out of the group so that it can share a cell with another piece: searches of
        // the group pass over it, and removing one leaves the other.
        if (m.water)
            k.add<PlacedPiece>(kind);
        else if (m.bugSwitch)
            k.add<PlacedBugSwitch>(kind, std::string(kPlacedGroup));
        else
            k.add<PlacedPiece>(kind, std::string(kPlacedGroup));
    }

    k.add<CustomStageController>("custom_sys", "", {.back = true});

    k.add<CustomMapList>("custom_wait", "", {.back = true});
    k.add<CustomMapRow>("custom_stage");
    k.add<EditMapButton>("custom_go_make", "button");
    k.add<PlayMapButton>("custom_play", "button");
    k.add<NewMapButton>("custom_new", "button");

    k.add<MapExporter>("map_export");
    k.add<MapDropTarget>("map_import");
    k.add<MapCodeButton>("map_code", "button");
    k.add<MapPasteButton>("map_paste", "button");
}

}  // namespace bs
