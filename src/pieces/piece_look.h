#pragma once
// Small look helpers the stage pieces share.
#include "state/actor.h"

namespace bs {

// Mirrors a piece left to right with even chance, so that repeated blocks do not
// all look alike. The box mirrors with it, so the art keeps its origin centred.
inline void randomMirror(Actor& piece) {
    piece.setXScale(piece.rng().sign());
}

// Whether a piece wears the ground's look: earth inside a column or its top.
inline bool groundLooking(const Entity& piece) {
    const SpriteCatalogue& cat = piece.game().sprites();
    const int s = piece.sprite();
    return s >= 0 && (s == cat.numberOf("dirt") || s == cat.numberOf("dirt2"));
}

// Blocks are drawn behind the hero; liquids in front of it, so it is seen through them.
constexpr double kGroundDepth = 5;
constexpr double kLiquidDepth = -10;

}  // namespace bs
