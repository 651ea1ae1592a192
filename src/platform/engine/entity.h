#pragma once
// An entity: one thing in a scene, of one kind, with its look and its handlers.
// A kind is a subclass that overrides the handlers it needs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/cell_slots.h"
#include "platform/engine/color.h"
#include "platform/engine/geometry.h"
#include "platform/engine/kinds.h"

namespace bs {

class Scene;
class Game;

// A reference that survives the entity's removal: resolving it then gives null.
struct EntityRef {
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
};

constexpr int kTimers = 12;

// Whether the memory of entities that went away is kept for the next ones: not in
// a build with the address sanitizer (see Entity::operator new).
#if defined(__SANITIZE_ADDRESS__)
#define BUGSTAGE_KEEP_ENTITY_BLOCKS false
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUGSTAGE_KEEP_ENTITY_BLOCKS false
#endif
#endif
#ifndef BUGSTAGE_KEEP_ENTITY_BLOCKS
#define BUGSTAGE_KEEP_ENTITY_BLOCKS true
#endif

class Entity {
public:
    virtual ~Entity() = default;
    // Every entity's memory comes from blocks kept by size: a piece made after
    // another of its size went away asks the heap nothing (see entity.cpp). The
    // water swaps, the fireballs, the puffs and the clouds of steady play make as
    // many pieces as they remove. A sanitized build gives every entity a block of
    // its own instead, so that a pointer kept past its entity's removal is caught.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static constexpr bool kKeepsBlocks = BUGSTAGE_KEEP_ENTITY_BLOCKS;
    // Room in the kept lists for blocks of an entity class's size, made as its kind
    // is declared or its first block is made: the first of them to go away in play
    // (a stomped monster, its puff) is kept without the lists asking the heap.
    static void keepRoomFor(std::size_t size);

    // ---- handlers; the engine calls them in the tick order, see docs/engine.md
    virtual void onCreate() {}
    virtual void onEarlyUpdate() {}
    virtual void onTimer(int /*timer*/) {}
    virtual void onUpdate() {}
    virtual void onContact(Entity& /*other*/) {}
    virtual void onLateUpdate() {}
    virtual void onTap(int /*touch*/) {}
    virtual void onBack() {}
    virtual void onDraw(Canvas& canvas) { drawSelf(canvas); }
    virtual void onSceneEnd() {}
    virtual void onGameEnd() {}

    // ---- identity
    KindId kind() const { return kind_; }
    const std::string& kindName() const;
    bool is(KindId group) const;
    bool is(std::string_view group) const;
    // Whether the kind's immediate parent is `group`.
    bool parentIs(std::string_view group) const;
    uint64_t serial() const { return serial_; }
    EntityRef ref() const { return EntityRef{serial_}; }
    Scene& scene() const { return *scene_; }
    Game& game() const;
    // A fault of the code: this entity was taken for a class it is not (see `as`).
    [[noreturn]] void wrongClass(const std::type_info& wanted) const;

    // ---- place; every change keeps the spatial index up to date
    double x() const { return x_; }
    double y() const { return y_; }
    void setPosition(double x, double y);
    void setX(double x) { setPosition(x, y_); }
    void setY(double y) { setPosition(x_, y); }
    void moveBy(double dx, double dy) { setPosition(x_ + dx, y_ + dy); }

    // ---- look; sprite, scale and rotation change the collision box
    int sprite() const { return sprite_; }
    void setSprite(int number);
    void setSprite(std::string_view name);
    double xscale() const { return xscale_; }
    double yscale() const { return yscale_; }
    void setScale(double xs, double ys);
    void setXScale(double xs) { setScale(xs, yscale_); }
    void setYScale(double ys) { setScale(xscale_, ys); }
    // Scale and position at once, the box worked out once for both.
    void setScaleAndPosition(double xs, double ys, double x, double y);
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double frame = 0;       // current frame, advanced by frameSpeed every tick
    double frameSpeed = 0;  // frames per tick
    Color tint = kWhite;
    double alpha = 1;
    bool visible = true;
    double depth = 0;  // lower is drawn in front

    // ---- what is drawn of opacity and tint while flashing is softened
    // An effect that flashes (the bugs) holds the entity's look before it changes
    // `alpha` or `tint`. While the game softens flashing, a held entity is drawn with
    // the opacity and tint it had at the last look moment (a few a second, see
    // Game::kLookMomentTicks), so its flashing reaches the screen no oftener; the
    // play reads `alpha` and `tint` as ever, whether flashing is softened or not.
    void holdLook();
    // Held and drawn as `from` is drawn until the next look moment: a piece that
    // takes another's place shows no change of opacity or tint in between.
    void holdLookOf(const Entity& from);
    // Held and drawn unseen until the next look moment: what a flashing effect makes
    // appears only then.
    void holdLookHidden();
    bool lookHeld() const { return lookHeld_; }
    double drawnAlpha() const;
    Color drawnTint() const;

    // ---- built-in motion: `speed` pixels per tick along `direction` degrees
    double speed = 0;
    double direction = 0;

    // ---- collision box: the sprite's box at the current scale and rotation
    Box box() const { return box_; }
    Box boxAt(double dx, double dy) const { return box_.moved(dx, dy); }

    // ---- frame timers, counted in ticks; a timer set to N fires in the N-th tick
    void setTimer(int timer, int ticks);
    int timer(int timer) const { return timers_[timer]; }

    // ---- life
    void remove();
    bool removed() const { return removed_; }
    bool active() const { return active_; }

protected:
    // Draws the sprite with the entity's own look.
    void drawSelf(Canvas& canvas);

private:
    friend class Scene;
    friend class SpatialIndex;
    void updateBox();
    bool timerRunning() const;
    void takeLookMoment() {
        heldAlpha_ = alpha;
        heldTint_ = tint;
    }

    // What the passes over every entity read (its kind, whether it is there, its
    // box and cells) lies together, in as few cache lines as the fields allow: a
    // stage of thousands of blocks is walked several times a tick.
    Scene* scene_ = nullptr;
    KindId kind_ = kNoKind;
    bool removed_ = false;
    bool active_ = true;
    bool lookHeld_ = false;
    uint64_t serial_ = 0;
    double x_ = 0, y_ = 0;
    int sprite_ = -1;
    double xscale_ = 1, yscale_ = 1, rotation_ = 0;
    Box box_;
    // spatial index bookkeeping
    int cellX0_ = 0, cellY0_ = 0, cellX1_ = -1, cellY1_ = -1;
    // Where the box's edges may go and keep those cells: left and top in [lo, hi),
    // right and bottom in (lo, hi], in the order left, top, right, bottom. Edge
    // cells reach on past the scene's edge (infinite bounds). Multiples of a cell
    // and infinities are exact in a float.
    std::array<float, 4> cellEdgeLo_{}, cellEdgeHi_{};
    std::array<int, kTimers> timers_{};  // 0: not running
    Color heldTint_ = kWhite;
    double heldAlpha_ = 1;
    // Where the entity stands in each cell it covers, row by row, so that leaving a
    // crowded cell takes no search.
    CellSlots cellSlots_;
    uint64_t queryStamp_ = 0;
    int indexSlot_ = -1;
    // the scene's pass lists this entity sits in (see pass_list.h)
    bool listedActive_ = false, listedTiming_ = false, listedDrawn_ = false;
};

// ---- an entity as the class of its kind
// Code that found an entity by its kind or group takes it as that kind's class
// through `as`, which checks: an entity of another class is a fault of the code
// (platform/engine/fault.h), never a read of the wrong fields.
template <class T>
T& as(Entity& e) {
    if (T* t = dynamic_cast<T*>(&e)) return *t;
    e.wrongClass(typeid(T));
}
template <class T>
const T& as(const Entity& e) {
    if (const T* t = dynamic_cast<const T*>(&e)) return *t;
    e.wrongClass(typeid(T));
}
// A query's answer: null (nothing found) stays null.
template <class T>
T* as(Entity* e) {
    return e ? &as<T>(*e) : nullptr;
}

}  // namespace bs
