/*
 * Finds rows of the piece table by linear scan, first match winning, and checks slot prefixes at
 * compile time.
 */
#include "editor/editor_pieces.h"

namespace bs {

namespace {
// Two rows never share a slot file prefix, or one would read the other's pieces.
constexpr bool prefixesDiffer() {
    // Comparing neighbours is enough, since the array is sorted by prefix and equal ones stand
    // side by side.
    for (size_t i = 1; i < kMapPieceKinds.size(); ++i)
        if (kMapPieceKinds[i].prefix == kMapPieceKinds[i - 1].prefix) return false;
    return true;
}
static_assert(prefixesDiffer());

template <class Matches>
const EditorPiece* findRow(Matches matches) {
    for (const EditorPiece& p : kEditorPieces)
        if (matches(p)) return &p;
    return nullptr;
}
}  // namespace

const EditorPiece* pieceOfButton(std::string_view button) {
    return findRow([&](const EditorPiece& p) { return p.button == button; });
}

const EditorPiece* pieceOfTool(int tool) {
    return findRow([&](const EditorPiece& p) { return p.tool == tool; });
}

const EditorPiece* pieceOfPlaced(std::string_view editorPiece) {
    // Without this, an empty name would match the eraser's row, whose editorPiece is empty.
    if (editorPiece.empty()) return nullptr;
    return findRow([&](const EditorPiece& p) { return p.editorPiece == editorPiece; });
}

const EditorPiece& bugSwitchPiece() {
    // Searched once; the dereference below needs a row with bugSwitch set.
    static const EditorPiece* row = findRow([](const EditorPiece& p) { return p.bugSwitch; });
    return *row;
}

}  // namespace bs
