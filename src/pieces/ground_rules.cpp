/*
 * Decides which blocks look like the surface and builds columns downward from a top piece. The
 * fills share eachCellBelow, which walks the cells and stops when the fill's own test returns
 * false. They differ in what they probe for, what ends them and whether an occupied cell is filled
 * as well.
 */
#include "pieces/ground_rules.h"

#include "pieces/piece_look.h"

namespace bs {

namespace {

// Visits the cells below `top` in order while `visit` says go on.
template <class Visit>
void eachCellBelow(Actor& top, Visit&& visit) {
    // With a height of 480 the limit is 512: a top at y 400 visits 432, 464 and 496, and stops
    // before 528.
    const double bottom = top.scene().height() + kCell;
    for (int i = 1; top.y() + kCell * i < bottom; ++i)
        if (!visit(top.x(), top.y() + kCell * i)) return;
}

}  // namespace

Entity* applySurfaceRule(Actor& piece, SurfaceRule rule) {
    Scene& sc = piece.scene();
    const KindId probe = rule.probeEveryKind ? kAnyKind : piece.kindIds().stuff;
    Entity* above = sc.firstAtPoint(piece.x(), piece.y() - kCell, probe);
    // Only a ground-looking piece above keeps this block plain. A brick above does not, so the
    // block turns to dirt2 and the tuft is created in the brick's cell.
    if (above && groundLooking(*above)) return nullptr;
    if (!above && rule.underPieceOnly) return nullptr;
    piece.setSprite("dirt2");
    Entity* grass = sc.create("grass", piece.x(), piece.y() - kCell);
    if (grass && rule.hiddenGrass) grass->visible = false;
    return grass;
}

void groundFill(Actor& top, std::string_view filler, bool probeEveryKind) {
    Scene& sc = top.scene();
    const KindId probe = probeEveryKind ? kAnyKind : top.kindIds().stuff;
    eachCellBelow(top, [&](double x, double y) {
        Entity* there = sc.firstAtPoint(x, y, probe);
        // A piece found here that is not ground-looking does not end the fill; the filler goes
        // into its cell as well.
        if (there && groundLooking(*there)) return false;
        sc.create(filler, x, y);
        return true;
    });
}

void hidingWallFill(Actor& top) {
    Scene& sc = top.scene();
    eachCellBelow(top, [&](double x, double y) {
        Entity* there = sc.firstAtPoint(x, y, top.kindIds().stuff);
        // The reverse of the ground fill: a brick ends the column, while dirt is passed and left
        // as it is.
        if (there && !groundLooking(*there)) return false;
        if (!there) sc.create("beinviwall", x, y);
        return true;
    });
}

void brickFill(Actor& top) {
    Scene& sc = top.scene();
    const int brick = top.game().sprites().numberOf("brick");
    eachCellBelow(top, [&](double x, double y) {
        Entity* there = sc.firstAtPoint(x, y, top.kindIds().stuff);
        // Only the brick sprite ends this fill, so dirt in the way gets a brick in the same cell.
        if (there && there->sprite() == brick) return false;
        sc.create("brick", x, y);
        return true;
    });
}

void liquidColumnFill(Actor& top, std::string_view filler) {
    Scene& sc = top.scene();
    eachCellBelow(top, [&](double x, double y) {
        if (sc.firstAtPoint(x, y, top.kindIds().wall)) return false;
        if (!sc.firstAtPoint(x, y, top.kindIds().water)) sc.create(filler, x, y);
        return true;
    });
}

void pourColumn(Actor& top, std::string_view liquid) {
    Scene& sc = top.scene();
    eachCellBelow(top, [&](double x, double y) {
        // Each solid at the point is checked, since a stone may share the cell with a solid that
        // must end the pour.
        for (Entity* solid : sc.atPoint(x, y, top.kindIds().wall))
            if (!solid->is(top.kindIds().stone)) return false;
        if (!sc.firstAtPoint(x, y, top.kindIds().water)) sc.create(liquid, x, y);
        return true;
    });
}

}  // namespace bs
