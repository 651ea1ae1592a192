#pragma once
// The motion steps every falling body shares: the hero, monsters, stones,
// crumbling blocks and the bodies of the fallen.
#include "state/actor.h"

namespace bs {

// Falling speeds, in pixels per tick, positive downward.
inline constexpr double kMostFallSpeed = 60;   // in the open
inline constexpr double kMostSinkSpeed = 2.5;  // in a liquid
// In a liquid a body feels gravity divided by this.
inline constexpr double kLiquidGravityDivisor = 40;

// How sinking in a liquid meets its cap. A body with a will of its own (the hero,
// a monster) never sinks faster than the cap; a thing that only drops (a stone, a
// crumbling block, a fallen body) is slowed to the cap and then still takes the
// tick's sinking, so it settles a little faster.
enum class Sinking { WithinCap, PastCap };

// A falling speed one tick on: gravity in the open, the slow sinking of a liquid.
double fallOrSink(double vsp, double grav, bool inLiquid, Sinking sinking);

// Whether a liquid lies just under a body's origin, where monsters and dropping
// things feel for it (the hero feels with its whole box instead).
bool liquidUnderOrigin(const Actor& body);

}  // namespace bs
