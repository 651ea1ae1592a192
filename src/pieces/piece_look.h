#pragma once
// Small look helpers the stage pieces share at creation.
#include "core/actor.h"

namespace bs {

// Mirrors a piece left to right with even chance, so that repeated blocks do not
// all look alike. The box mirrors with it, so the art keeps its origin centred.
inline void randomMirror(Actor& piece) {
    piece.setXScale(piece.rng().sign());
}

}  // namespace bs
