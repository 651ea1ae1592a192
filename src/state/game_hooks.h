#pragma once
// The few calls a layer of the game makes into one above it. A lower layer never
// includes a higher one: the higher one fills its hook in when the game opens
// (shell/app.cpp), and a lower one calls through `hooks` of the game record. A hook
// called while still empty is a fault of the code.
#include <string>

#include "platform/engine/fault.h"

namespace bs {

class Entity;
struct GameState;

struct GameHooks {
    // Stores the clear of `state.stage` in `state.mode` (the shell's progress
    // files), moving `stage` on. False when the write failed. The hero calls it at
    // the flag.
    using StoreClear = bool (*)(const std::string& folder, GameState& state);
    StoreClear storeClear = nullptr;

    // A fireball at (fromX, fromY) struck the hero: the hero's rules knock it back,
    // away from there, unless a hit before left it invulnerable.
    using BurnHero = void (*)(Entity& hero, double fromX, double fromY);
    BurnHero burnHero = nullptr;
};

// `hook`, or a fault of the code naming it when nothing filled it in.
template <class Hook>
Hook filledHook(Hook hook, const char* name) {
    if (!hook) codeFault(std::string("the game hook '") + name + "' was never filled in");
    return hook;
}

}  // namespace bs
