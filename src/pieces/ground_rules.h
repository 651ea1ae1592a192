#pragma once
// The two rules that ground-like pieces share. The surface rule: the top block of
// a column wears the surface look and grows a grass tuft in the cell above. The
// column fills: one piece placed at the top of a column builds the column below it,
// down to the last cell whose point lies less than a cell below the bottom edge.
#include <string_view>

#include "state/actor.h"

namespace bs {

constexpr double kCell = 32;

struct SurfaceRule {
    bool hiddenGrass = false;     // the tuft starts hidden (the hiding and showing walls)
    bool underPieceOnly = false;  // an empty cell above changes nothing
    bool probeEveryKind = false;  // any piece above counts, not only the ground
};

// Applies the rule to `piece`; returns the tuft it grew, or null.
Entity* applySurfaceRule(Actor& piece, SurfaceRule rule = {});

// Ground fill: stacks `filler` down the column until a ground-looking piece.
void groundFill(Actor& top, std::string_view filler, bool probeEveryKind = false);
// Hiding-wall fill: passes through ground, fills the empty cells with hiding walls
// and ends at the first piece that is not ground-looking.
void hidingWallFill(Actor& top);
// Brick fill: stacks bricks down to the first brick.
void brickFill(Actor& top);
// Liquid-column fill: ends at a solid, passes through liquid, fills the rest.
void liquidColumnFill(Actor& top, std::string_view filler);
// Pour: as the liquid-column fill, but stones do not stop it (their cells fill too).
void pourColumn(Actor& top, std::string_view liquid);

}  // namespace bs
