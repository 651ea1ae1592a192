/*
 * The falling arithmetic and the liquid probe for bodies that drop.
 */
#include "state/motion_steps.h"

#include <algorithm>

namespace bs {

double fallOrSink(double vsp, double grav, bool inLiquid, Sinking sinking) {
    if (!inLiquid) return std::min(vsp + grav, kMostFallSpeed);
    // With grav 2 sink is 0.05, so a body entering at 60 leaves with 2.5 WithinCap or 2.55
    // PastCap.
    const double sink = grav / kLiquidGravityDivisor;
    if (sinking == Sinking::WithinCap) return std::min(vsp + sink, kMostSinkSpeed);
    return std::min(vsp, kMostSinkSpeed) + sink;
}

bool liquidUnderOrigin(const Actor& body) {
    return body.scene().firstAtPoint(body.x(), body.y() + 15, body.kindIds().water) != nullptr;
}

}  // namespace bs
