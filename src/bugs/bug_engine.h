#pragma once
// The bug engine: once a stage's bugs are armed it distorts the running stage
// every tick, by the types the stage has switched on, in the order 1 to 10.
// It has no entity of its own; the stage controller runs it in its late update
// and it changes the other entities of the scene directly.
//
// Every pass visits the active entities near the camera, taken from the scene's
// kept lists of active entities, never the whole scene. The proximity tests ("no
// stone within 250 px") look through the few members of their kind, or the
// index round the entity for a kind of many; they measure between the
// entities' positions and are strict.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "state/actor.h"

namespace bs {

class BugEngine {
public:
    // One bug tick on the controller's behalf. `delay` is the controller's start
    // delay: the types act from the fifteenth armed tick on.
    void tick(Actor& controller, int& delay);

    // The frame rate at or below which the bugs stand still.
    static constexpr double kSlowFps = 40;

private:
    struct Kinds {
        KindId hero, hero2, button, mob, wall, water, heart, grass, ladder, stone, gasi3, gasi4,
            save, save2, effect, lava, autolava, moveLR, moveUD, broken, bugwall, bugwater, ground,
            plainwall, waters, shadow, btn11, btn21, pop, pop2, pop3;
    };

    void begin(Actor& controller);
    // Active members of `group` near the camera, in creation order. An open dialog
    // is never among them: the bugs leave the player's questions readable.
    EntityList around(KindId group) const;
    // What around(kAnyKind) holds handed to `fn` one by one, without the list:
    // for the passes that change only the entity in hand (Scene::eachActiveThat).
    template <class Fn>
    void eachAround(Fn&& fn) const;
    // The same for the members of `group` alone, in creation order.
    template <class Fn>
    void eachAround(KindId group, Fn&& fn) const;
    // Some active member of `group` lies strictly within `r` of the entity's position.
    bool near(const Entity& e, KindId group, double r) const;
    Entity* firstHero() const;
    // The tests on an entity's immediate parent kind: a liquid's is `water`, a
    // monster's `mob`, a control's `button`; the steady ground's is `ground`.
    // They and the other questions every pass asks of each entity are answered
    // once per kind, into a row of bits (`traits_`).
    enum Trait : uint8_t {
        kHero = 1 << 0,      // the `hero` group
        kControl = 1 << 1,   // parent `button`
        kLiquid = 1 << 2,    // parent `water`
        kMonster = 1 << 3,   // parent `mob`
        kSteady = 1 << 4,    // parent `ground`
        kLavaLook = 1 << 5,  // `lava`, `autolava`
        kPlatform = 1 << 6,  // `moveLR`, `moveUD`
        kPuff = 1 << 7,      // `pop`, `pop2`, `pop3`: never among the entities visited
    };
    bool has(const Entity& e, uint8_t trait) const { return (traits_[e.kind()] & trait) != 0; }
    bool isHero(const Entity& e) const { return has(e, kHero); }
    bool isControl(const Entity& e) const { return has(e, kControl); }
    bool isLiquid(const Entity& e) const { return has(e, kLiquid); }
    bool isMonster(const Entity& e) const { return has(e, kMonster); }
    bool isSteady(const Entity& e) const { return has(e, kSteady); }
    bool looksLikeLava(const Entity& e) const { return has(e, kLavaLook); }
    bool isPlatform(const Entity& e) const { return has(e, kPlatform); }
    // A random sprite of the pool no larger than maxW x maxH; -1 when none fits.
    int drawSprite(int maxW, int maxH);
    void swapSprite(Entity& e, int maxW = 32, int maxH = 32);

    void blink();              // 1, wall_invisible
    void shuffleCharacters();  // 2, character_random
    void shuffleWalls();       // 3, wall_random
    void strengthenJumps();    // 4, jump_bug
    void swapWallsAndWater();  // 5, water_bug
    void narrowSight();        // 6, sight
    void hideHero();           // 7, hero_invisible
    void hopBlocks();          // 8, wall_move
    void wanderControls();     // 9, button_move
    void rainbow();            // 10, rainbow

    // the four swaps of water_bug, in the order they run
    void solidsToWater();
    void waterBackToWalls();
    void liquidsToWalls();
    void wallsBackToLiquids();
    bool hops(Entity& e, double dx, double dy);
    void markForRainbow();
    void wobble();
    // The box round the camera the bugs look in.
    Box reach() const;

    Actor* controller_ = nullptr;
    GameState* s_ = nullptr;
    Rng* rng_ = nullptr;
    Kinds k_{};
    std::vector<uint8_t> traits_;  // by kind
    bool resolved_ = false;
    // The serials the rainbow marked, in order; the marking merges a fresh list
    // into them through a second list, both kept from marking to marking.
    std::vector<uint64_t> marked_, fresh_, merged_;
};

template <class Fn>
void BugEngine::eachAround(Fn&& fn) const {
    eachAround(kAnyKind, std::forward<Fn>(fn));
}

template <class Fn>
void BugEngine::eachAround(KindId group, Fn&& fn) const {
    if (group == kNoKind) return;
    const Box area = reach();
    const KindRegistry& kinds = controller_->game().kinds();
    controller_->scene().eachActiveThat(
        [&](const Entity* e) {
            return (group == kAnyKind || kinds.isA(e->kind(), group)) && !has(*e, kPuff) &&
                   e->box().overlaps(area);
        },
        fn);
}

}  // namespace bs
