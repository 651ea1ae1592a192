#pragma once
// The pieces the editor paints onto the grid: one kind for each kind of piece of
// a custom map (the rows of editor_pieces.h), each wearing the look of what it
// becomes in play. Every one but the water belongs to the group of placed pieces,
// which painting and erasing search; water is searched on its own, so it can
// share a cell.
#include <string_view>

#include "state/actor.h"

namespace bs {

// The group of placed pieces, every editor piece but the water.
inline constexpr std::string_view kPlacedGroup = "custom_placed";

// The sprite an editor piece (`custom_wall2`, ...) wears; "" for no such piece.
std::string_view placedSpriteOf(std::string_view editorPiece);

// The text by which the editor shows a bug type, 1 to 10 ("" for any other).
std::string_view bugTypeLabel(int type);

// Draws a bug type's label centred at (x, y): the bug banner's font, black, at
// text scale `scale`.
void drawBugTypeLabel(Canvas& canvas, int type, double x, double y, double scale, double alpha);

class PlacedPiece : public Actor {
public:
    void onCreate() override;
};

// The bug switch on the map shows the map's current bug type above it, so that
// choosing another type relabels a switch already placed.
class PlacedBugSwitch : public PlacedPiece {
public:
    void onDraw(Canvas& canvas) override;
};

}  // namespace bs
