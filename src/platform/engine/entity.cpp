/*
 * Keeps an entity's collision box in step with its place and look, and recycles entity memory. The
 * setters for position, sprite, scale and rotation return early when nothing changes and otherwise
 * end in updateBox, which works the box out afresh and reports it to the scene. Kinds, sprites and
 * the softened-flashing setting are all reached through the scene's game. The hold methods store a
 * second opacity and tint that replace the real ones only in drawing.
 */
#include "platform/engine/entity.h"

#include <cmath>
#include <new>
#include <vector>

#include "platform/engine/fault.h"
#include "platform/engine/game.h"
#include "platform/engine/scene.h"

namespace bs {

namespace {
// Blocks come in sizes of whole steps; the lists are by step count. The game makes
// and frees its entities on one thread. The lists are never destroyed, so that an
// entity freed while the program ends still has somewhere to go.
constexpr std::size_t kBlockStep = 16;
std::vector<std::vector<void*>>& keptBlocks() {
    static auto* lists = new std::vector<std::vector<void*>>();
    return *lists;
}
// Rounds up: 40 bytes make 3 steps, and so do all sizes from 33 to 48, which therefore share one
// list.
std::size_t stepsOf(std::size_t size) {
    return (size + kBlockStep - 1) / kBlockStep;
}
}  // namespace

void Entity::keepRoomFor(std::size_t size) {
    if (!kKeepsBlocks) return;
    constexpr std::size_t kRoomPerSize = 64;
    const std::size_t steps = stepsOf(size);
    auto& lists = keptBlocks();
    // Lists are indexed by the step count itself, hence the one extra.
    if (steps >= lists.size()) lists.resize(steps + 1);
    if (lists[steps].capacity() < kRoomPerSize) lists[steps].reserve(kRoomPerSize);
}

void* Entity::operator new(std::size_t size) {
    if (!kKeepsBlocks) return ::operator new(size);
    const std::size_t steps = stepsOf(size);
    auto& lists = keptBlocks();
    if (steps < lists.size() && !lists[steps].empty()) {
        void* block = lists[steps].back();
        lists[steps].pop_back();
        return block;
    }
    // The first block of its size (or one more than were ever kept at once): its
    // kept list gets room now, not when the block is given back in play.
    keepRoomFor(size);
    // Allocates whole steps rather than `size`, so the block fits any entity that shares its list:
    // one freed by a 40-byte class can serve a 48-byte one.
    return ::operator new(steps* kBlockStep);
}

// The virtual destructor makes `delete` pass the size of the entity's real class, even through a
// base pointer, so the block returns to the list for its own step count.
void Entity::operator delete(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kKeepsBlocks) return ::operator delete(block);
    const std::size_t steps = stepsOf(size);
    // Growing a list may throw, and an exception leaving this noexcept function would end the
    // program.
    try {
        auto& lists = keptBlocks();
        if (steps >= lists.size()) lists.resize(steps + 1);
        lists[steps].push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);  // no room to keep it: it goes back to the heap
    }
}

Game& Entity::game() const {
    return scene_->game();
}

const std::string& Entity::kindName() const {
    return game().kinds().info(kind_).name;
}

void Entity::wrongClass(const std::type_info& wanted) const {
    codeFault("an entity of kind '" + kindName() + "' taken for class " + wanted.name());
}

bool Entity::is(KindId group) const {
    return game().kinds().isA(kind_, group);
}

bool Entity::is(std::string_view group) const {
    return is(game().kinds().require(group));
}

bool Entity::parentIs(std::string_view group) const {
    const KindRegistry& k = game().kinds();
    return k.info(kind_).parent == k.require(group);
}

void Entity::setPosition(double x, double y) {
    if (x == x_ && y == y_) return;
    x_ = x;
    y_ = y;
    updateBox();
}

void Entity::setSprite(int number) {
    if (number == sprite_) return;
    sprite_ = number;
    updateBox();
}

void Entity::setSprite(std::string_view name) {
    setSprite(game().sprites().numberOf(name));
}

void Entity::setScale(double xs, double ys) {
    if (xs == xscale_ && ys == yscale_) return;
    xscale_ = xs;
    yscale_ = ys;
    updateBox();
}

void Entity::setScaleAndPosition(double xs, double ys, double x, double y) {
    if (xs == xscale_ && ys == yscale_ && x == x_ && y == y_) return;
    xscale_ = xs;
    yscale_ = ys;
    x_ = x;
    y_ = y;
    updateBox();
}

void Entity::setRotation(double degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    updateBox();
}

// Scales the sprite's box about its origin, turns it if needed, then moves it to the entity's
// position. A sprite number outside the catalogue gives a default box, not placed at the position.
void Entity::updateBox() {
    const SpriteCatalogue& cat = game().sprites();
    if (sprite_ < 0 || sprite_ >= cat.size()) {
        box_ = {};
    } else {
        const Box& b = cat.at(sprite_).box;
        double l = b.left * xscale_, r = b.right * xscale_;
        double t = b.top * yscale_, bt = b.bottom * yscale_;
        // A negative scale mirrors the box and swaps its edges: 0 to 10 at scale -1 becomes 0 to
        // -10, put back in order as -10 to 0.
        if (l > r) std::swap(l, r);
        if (t > bt) std::swap(t, bt);
        if (rotation_ != 0) {
            // The axis-aligned box round the rotated one (counter-clockwise, y down).
            const double c = cosDegrees(rotation_), s = sinDegrees(rotation_);
            const double xs[4] = {l, r, r, l}, ys[4] = {t, t, bt, bt};
            double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
            for (int i = 0; i < 4; ++i) {
                // At 90 degrees (10, 0) goes to (0, -10), which is up on the screen. A box 10 wide
                // and 4 high from the origin then spans 0 to 4 across and -10 to 0 down.
                const double px = xs[i] * c + ys[i] * s;
                const double py = -xs[i] * s + ys[i] * c;
                minx = std::min(minx, px);
                maxx = std::max(maxx, px);
                miny = std::min(miny, py);
                maxy = std::max(maxy, py);
            }
            l = minx, r = maxx, t = miny, bt = maxy;
        }
        box_ = {x_ + l, y_ + t, x_ + r, y_ + bt};
    }
    // Must come after box_ is set, as the spatial index follows the new box.
    if (scene_) scene_->boxChanged(this);
}

void Entity::setTimer(int timer, int ticks) {
    timers_[timer] = ticks;
    // Only a started timer is reported; setting 0 just stops it. `timer` must be below kTimers, as
    // it indexes the array directly.
    if (ticks > 0 && scene_) scene_->timerStarted(this);
}

bool Entity::timerRunning() const {
    for (int t : timers_)
        if (t > 0) return true;
    return false;
}

void Entity::remove() {
    if (removed_) return;
    // Set before the scene is told, so a repeated call, even one made from within entityRemoved,
    // does nothing.
    removed_ = true;
    scene_->entityRemoved(this);
}

void Entity::drawSelf(Canvas& canvas) {
    if (sprite_ < 0) return;
    // drawnTint() and drawnAlpha() in one: the game is asked once a sprite.
    const bool held = lookHeld_ && game().softFlashing();
    // Floor picks the frame, so 2.7 shows frame 2.
    canvas.sprite(sprite_, static_cast<int>(std::floor(frame)), x_, y_, xscale_, yscale_, rotation_,
                  held ? heldTint_ : tint, held ? heldAlpha_ : alpha);
}

void Entity::holdLook() {
    // A second hold must not take the look again: by then the effect may have changed `alpha` or
    // `tint`, and the flash itself would be kept.
    if (lookHeld_) return;
    lookHeld_ = true;
    takeLookMoment();
}

void Entity::holdLookOf(const Entity& from) {
    lookHeld_ = true;
    // Takes what `from` holds rather than its live values, which may be in mid-flash. Unlike
    // holdLook, this overwrites a look already held.
    heldAlpha_ = from.lookHeld_ ? from.heldAlpha_ : from.alpha;
    heldTint_ = from.lookHeld_ ? from.heldTint_ : from.tint;
}

void Entity::holdLookHidden() {
    lookHeld_ = true;
    heldAlpha_ = 0;
    heldTint_ = tint;
}

double Entity::drawnAlpha() const {
    // A hold alone changes nothing on the screen; with softening off the live value is drawn.
    return lookHeld_ && game().softFlashing() ? heldAlpha_ : alpha;
}

Color Entity::drawnTint() const {
    return lookHeld_ && game().softFlashing() ? heldTint_ : tint;
}

}  // namespace bs
