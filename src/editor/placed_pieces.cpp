/*
 * Gives pieces on the editor's map their look, taken from the piece table by kind name, and draws
 * the bug type label. That label drawing is shared with the palette, so a type reads the same on a
 * button and on the map.
 */
#include "editor/placed_pieces.h"

#include <array>

#include "editor/editor_pieces.h"
#include "state/font_roles.h"

namespace bs {

namespace {

// The empty first entry lets types 1 to 10 index the table directly.
constexpr std::array<std::string_view, 11> kBugTypeLabels{
    "",     "벽투명",     "캐릭터랜덤", "벽랜덤",   "점프",  "물",
    "시야", "주인공투명", "벽이동",     "버튼이동", "무지개"};

}  // namespace

std::string_view placedSpriteOf(std::string_view editorPiece) {
    const EditorPiece* piece = pieceOfPlaced(editorPiece);
    return piece ? piece->placed.sprite : std::string_view();
}

std::string_view bugTypeLabel(int type) {
    return type >= 1 && type <= 10 ? kBugTypeLabels[type] : std::string_view();
}

void drawBugTypeLabel(Canvas& canvas, int type, double x, double y, double scale, double alpha) {
    const std::string_view label = bugTypeLabel(type);
    // A type outside 1 to 10 has an empty label and draws nothing.
    if (label.empty()) return;
    const TextStyle style{.font = Font::Label,
                          .halign = HAlign::Center,
                          .valign = VAlign::Middle,
                          .scale = scale,
                          .color = kBlack,
                          .alpha = alpha};
    canvas.text(label, x, y, style);
}

void PlacedPiece::onCreate() {
    if (const EditorPiece* piece = pieceOfPlaced(kindName())) {
        setSprite(piece->placed.sprite);
        setScale(piece->placed.xscale, piece->placed.yscale);
        depth = piece->placed.depth;
    }
    frameSpeed = 0;  // a still picture of the piece
}

void PlacedBugSwitch::onDraw(Canvas& canvas) {
    drawSelf(canvas);
    // Offset and text size follow the piece's scale: at yscale 1 the label sits 22 above the
    // centre at a third of full size.
    drawBugTypeLabel(canvas, state().bugtypesave, x(), y() - 22 * yscale(), yscale() / 3, alpha);
}

}  // namespace bs
