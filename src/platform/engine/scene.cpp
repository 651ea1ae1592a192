/*
 * Holds a scene's entities and runs their tick, queries and drawing. create() enters an entity in
 * the owning list, its kind's list, the spatial index and the list of active entities that the
 * passes walk. Removal takes it out of the index at once but, like sleep, leaves it in the other
 * lists as a stale member that readers filter out. During play only compact() frees entities, so
 * pointers taken within a tick hold until then. Handlers may make, remove, wake or put to sleep
 * entities in mid-pass, so the tick's passes recheck an entity before calling it.
 */
#include "platform/engine/scene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game.h"

namespace bs {

Scene::Scene(Game& game, std::string name) : game_(game), name_(std::move(name)) {
    // Both per-kind tables are indexed directly by KindId and sized once here, so every kind has
    // to be declared before a scene is built.
    byKind_.resize(game_.kinds().size());
    // Room for a few of every kind from the start: the first puff, body or
    // afterimage made in play joins its kind's list without asking the heap.
    for (auto& members : byKind_) members.reserve(kRoomPerKind);
    activeByKind_.assign(game_.kinds().size(), 0);
    index_.resize(width_, height_);
}

Scene::~Scene() = default;

void Scene::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    index_.resize(width, height);
}

KindId Scene::kindId(std::string_view name) const {
    return game_.kinds().require(name);
}

Entity* Scene::create(std::string_view kind, double x, double y) {
    return create(kindId(kind), x, y);
}

// The creation handler runs last, when the entity is in all the lists and counters, so it can
// already query the scene, make others or remove itself. In that last case the pointer returned is
// to a removed entity, which stays allocated until compact().
Entity* Scene::create(KindId kind, double x, double y) {
    if (kind < 0) return nullptr;
    const KindInfo& info = game_.kinds().info(kind);
    if (!info.make) return nullptr;
    std::unique_ptr<Entity> owned = info.make();
    Entity* e = owned.get();
    e->kind_ = kind;
    // Serials have to rise in the order of entities_, because find() searches that list by
    // bisection. An entity made inside onCreate() takes its serial after this one is in the list,
    // which keeps the order.
    e->serial_ = game_.takeSerial();
    e->x_ = x;
    e->y_ = y;
    e->scene_ = this;
    entities_.push_back(std::move(owned));
    byKind_[kind].push_back(e);
    ++activeByKind_[kind];
    ++liveCount_;
    index_.insert(e);
    active_.add(e);
    drawMembersChanged_ = true;
    if (info.options.back) backListeners_.push_back(e);
    e->onCreate();
    return e;
}

// The new entity's creation handler runs while `old` is still in the scene, so its queries can
// find both. The look is copied after that handler and overrides what it set.
Entity* Scene::replace(Entity& old, KindId kind, Carry carry) {
    Entity* e = create(kind, old.x_, old.y_);
    if (!e) return nullptr;
    e->setSprite(old.sprite_);
    e->setScale(old.xscale_, old.yscale_);
    e->depth = old.depth;
    // Until the next look moment the newcomer is drawn as the old one was.
    e->holdLookOf(old);
    if (carry == Carry::Look) {
        e->tint = old.tint;
        e->alpha = old.alpha;
        e->setRotation(old.rotation_);
        e->frame = old.frame;
    }
    old.remove();
    return e;
}

// Takes the first entity whose serial is not below the one sought, then checks that it is the very
// one. With serials 3, 7 and 9, a search for 8 lands on 9 and gives null. A removed entity stays
// in the list until compact(), hence the test of its flag.
Entity* Scene::find(EntityRef ref) const {
    // The entities stand in creation order, which is the order of their serials.
    const auto it = std::lower_bound(
        entities_.begin(), entities_.end(), ref.serial,
        [](const std::unique_ptr<Entity>& e, uint64_t serial) { return e->serial_ < serial; });
    if (it == entities_.end() || (*it)->serial_ != ref.serial || (*it)->removed_) return nullptr;
    return it->get();
}

void Scene::entityRemoved(Entity* e) {
    index_.erase(e);
    // A sleeping entity was already taken off this counter by setActive(); taking it off again
    // would make count() too low.
    if (e->active_) --activeByKind_[e->kind_];
    --liveCount_;
    needsCompact_ = true;
    activityDropped_ = true;
    drawMembersChanged_ = true;
}

void Scene::timerStarted(Entity* e) {
    // A timer started on a sleeping entity is not listed yet; setActive() lists it when the entity
    // wakes.
    if (!e->removed_ && e->active_) timing_.add(e);
}

// Keeps the flag, the counter per kind and the lists in step. Going to sleep leaves the entity in
// the active and timing lists until they are pruned. If it wakes before that, add() finds it still
// listed and does nothing, so it is never in a list twice.
void Scene::setActive(Entity* e, bool on) {
    if (e->removed_ || e->active_ == on) return;
    e->active_ = on;
    activeByKind_[e->kind_] += on ? 1 : -1;
    drawMembersChanged_ = true;
    if (!on) {
        activityDropped_ = true;
        return;
    }
    active_.add(e);
    if (e->timerRunning()) timing_.add(e);
}

void Scene::sortByCreation(std::vector<Entity*>& v) {
    std::sort(v.begin(), v.end(), [](Entity* a, Entity* b) { return a->serial_ < b->serial_; });
}

namespace {
bool seen(const Entity* e, const Entity* except) {
    return !e->removed() && e->active() && e != except;
}
}  // namespace

const KindRegistry& Scene::registry() const {
    return game_.kinds();
}

EntityList Scene::lendList() const {
    return EntityList(game_.lists());
}

// The common path of the queries that return a list: the index proposes candidates around `area`,
// and `exact` decides on each one's real box. The index does not hand them over in creation order,
// so they are sorted at the end.
template <class Exact>
EntityList Scene::collect(const Box& area, KindId group, const Entity* except, Exact&& exact) {
    EntityList out = lendList();
    std::vector<Entity*>& found = out.items();
    const KindRegistry& kinds = game_.kinds();
    index_.visit(area, [&](Entity* e) {
        if (seen(e, except) && kinds.isA(e->kind_, group) && exact(e)) found.push_back(e);
        // False tells the index to go on; true would end the visit.
        return false;
    });
    sortByCreation(found);
    return out;
}

// Tests the asker's box as if moved by (dx, dy) against the others where they stand now. Each
// candidate overwrites `found`, which is right only because the visit stops at the first true.
bool Scene::meets(const Entity& e, double dx, double dy, KindId group) {
    const Box b = e.boxAt(dx, dy);
    if (b.empty()) return false;
    const KindRegistry& kinds = game_.kinds();
    bool found = false;
    index_.visit(b, [&](Entity* o) {
        found = seen(o, &e) && kinds.isA(o->kind_, group) && o->box_.overlaps(b);
        return found;
    });
    return found;
}

// Unlike meets(), this cannot stop at the first hit: the index might reach serial 12 before serial
// 5, and the answer has to be 5.
Entity* Scene::firstMeeting(const Entity& e, double dx, double dy, KindId group) {
    const Box b = e.boxAt(dx, dy);
    if (b.empty()) return nullptr;
    const KindRegistry& kinds = game_.kinds();
    Entity* first = nullptr;
    index_.visit(b, [&](Entity* o) {
        if (seen(o, &e) && kinds.isA(o->kind_, group) && o->box_.overlaps(b) &&
            (!first || o->serial_ < first->serial_))
            first = o;
        return false;
    });
    return first;
}

EntityList Scene::meeting(const Entity& e, double dx, double dy, KindId group) {
    const Box b = e.boxAt(dx, dy);
    if (b.empty()) return lendList();
    return collect(b, group, &e, [&](Entity* o) { return o->box_.overlaps(b); });
}

EntityList Scene::inBox(const Box& box, KindId group, const Entity* except) {
    if (box.empty()) return lendList();
    return collect(box, group, except, [&](Entity* o) { return o->box_.overlaps(box); });
}

EntityList Scene::atPoint(double x, double y, KindId group) {
    // The point becomes a box one representable step wide and high, so that the index has an area
    // to look in. contains() then decides for the point itself.
    const Box probe{x, y, std::nextafter(x, 1e300), std::nextafter(y, 1e300)};
    return collect(probe, group, nullptr, [&](Entity* o) { return o->box_.contains(x, y); });
}

Entity* Scene::firstAtPoint(double x, double y, KindId group) {
    const Box probe{x, y, std::nextafter(x, 1e300), std::nextafter(y, 1e300)};
    const KindRegistry& kinds = game_.kinds();
    Entity* first = nullptr;
    index_.visit(probe, [&](Entity* o) {
        if (seen(o, nullptr) && kinds.isA(o->kind_, group) && o->box_.contains(x, y) &&
            (!first || o->serial_ < first->serial_))
            first = o;
        return false;
    });
    return first;
}

bool Scene::circleMeets(const Box& b, double cx, double cy, double r) {
    if (b.empty()) return false;
    // The box's closest point to the centre lies within the radius.
    const double px = std::clamp(cx, b.left, b.right);
    // The comparison is strict, so a box that only touches the circle is not met. For a box from
    // 10 to 20 across and 0 to 10 down and a centre at (5, 5), the closest point is (10, 5):
    // radius 5 gives 25 < 25 and fails, radius 6 gives 25 < 36 and passes.
    const double py = std::clamp(cy, b.top, b.bottom);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) < r * r;
}

EntityList Scene::inCircle(double cx, double cy, double r, KindId group) {
    const Box area{cx - r, cy - r, cx + r, cy + r};
    return collect(area, group, nullptr,
                   [&](Entity* o) { return circleMeets(o->box_, cx, cy, r); });
}

namespace {
// Whether the segment meets the box (Liang-Barsky clipping).
bool segmentMeetsBox(double x1, double y1, double x2, double y2, const Box& b) {
    if (b.empty()) return false;
    // t0 to t1 is the stretch of the segment, as fractions of its length, that is still within the
    // edges tested so far.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - b.left, b.right - x1, y1 - b.top, b.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either outside it for its whole length or
        // not limited by it. This also avoids a division by zero, and turns a segment of no length
        // into a test of one point.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        // A negative p enters across the edge and raises t0, a positive one leaves and lowers t1.
        // From (0, 5) to (20, 5) against a box 10 to 15 across and 0 to 10 down, t0 becomes -10 /
        // -20 = 0.5 and t1 becomes 15 / 20 = 0.75, so they meet. Equal values pass too: touching
        // an edge or corner counts.
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

EntityList Scene::onLine(double x1, double y1, double x2, double y2, KindId group) {
    // The step added to the far sides gives a level or upright line an area with some width and
    // height for the index.
    const Box area{std::min(x1, x2), std::min(y1, y2), std::nextafter(std::max(x1, x2), 1e300),
                   std::nextafter(std::max(y1, y2), 1e300)};
    return collect(area, group, nullptr,
                   [&](Entity* o) { return segmentMeetsBox(x1, y1, x2, y2, o->box_); });
}

// The nearest origin among the group's own members (not the whole scene).
Entity* Scene::nearest(double x, double y, KindId group, const Entity* except) {
    Entity* best = nullptr;
    double bestD = 0;
    for (Entity* e : all(group)) {
        if (e == except) continue;
        // Squared distances rank the same as real ones and need no root. They run between origins,
        // so boxes play no part.
        const double d = (e->x_ - x) * (e->x_ - x) + (e->y_ - y) * (e->y_ - y);
        // With a strict comparison, the earliest made wins among equally near entities.
        if (!best || d < bestD) {
            best = e;
            bestD = d;
        }
    }
    return best;
}

int Scene::count(KindId group) const {
    // kAnyKind is negative as well, so it has to be dealt with before the test for invalid groups.
    if (group == kAnyKind) {
        int n = 0;
        for (int c : activeByKind_) n += c;
        return n;
    }
    if (group < 0) return 0;
    int n = 0;
    // The descendants include the group itself, so its own members are counted too. No entity is
    // visited: the counters are kept up by create(), setActive() and entityRemoved().
    for (KindId k : game_.kinds().descendants(group)) n += activeByKind_[k];
    return n;
}

EntityList Scene::all(KindId group) const {
    EntityList out = lendList();
    collectAll(group, out.items());
    return out;
}

void Scene::collectAll(KindId group, std::vector<Entity*>& out) const {
    collectThat(group, out, [](const Entity*) { return true; });
}

void Scene::removeAll(std::string_view group) {
    // The list is taken before the first removal and holds active members only; sleeping ones stay
    // in the scene.
    for (Entity* e : all(kindId(group))) e->remove();
}

void Scene::deactivateAllExcept(std::initializer_list<const Entity*> keep) {
    // Only active entities can change; the ones kept are made active if they were not.
    for (Entity* e : active_.items())
        if (std::find(keep.begin(), keep.end(), e) == keep.end()) setActive(e, false);
    for (const Entity* e : keep)
        if (e) setActive(const_cast<Entity*>(e), true);
}

void Scene::activate(KindId group) {
    // This covers kAnyKind too, which wakes nothing here.
    if (group < 0) return;
    for (KindId k : game_.kinds().descendants(group))
        for (Entity* e : byKind_[k]) setActive(e, true);
}

void Scene::activateInside(const Box& area) {
    std::vector<Entity*>& found = waking_;
    // Pointers left by an earlier call may be to entities freed since, so the list is emptied
    // before use.
    found.clear();
    index_.visit(area, [&](Entity* e) {
        if (!e->removed_ && !e->active_) {
            const bool inside =
                e->box_.empty() ? area.contains(e->x_, e->y_) : e->box_.overlaps(area);
            if (inside) found.push_back(e);
        }
        return false;
    });
    // The order of waking does not matter: the active list sorts itself by serial before its next
    // pass.
    for (Entity* e : found) setActive(e, true);
}

LayerId Scene::addLayer(const BackgroundLayer& layer) {
    // The id is the position in this list. removeLayer() only hides a layer and never erases it,
    // which keeps the other ids valid. Adding one may move the storage, so a reference from
    // layer() should not be held across this call.
    layers_.push_back(layer);
    return static_cast<LayerId>(layers_.size() - 1);
}

std::vector<Entity*> Scene::everyEntity() const {
    std::vector<Entity*> out;
    for (auto& e : entities_)
        if (!e->removed_) out.push_back(e.get());
    return out;
}

// ---- the tick -------------------------------------------------------------

namespace {
bool liveAndActive(const Entity* e) {
    return !e->removed() && e->active();
}
}  // namespace

template <class Fn>
void Scene::eachLive(Fn&& fn) {
    // Entities made during a phase are not visited by it (the list sees to that).
    active_.visit(game_.lastSerial(), liveAndActive, fn);
}

// Input comes first, then the phases in a fixed order. Contacts follow motion, so they are judged
// at the positions reached in this tick, and the late update sees their results.
void Scene::tick() {
    const InputState& in = game_.input();
    if (in.back()) {
        // Walks a copy, because a handler that makes an entity answering Back appends to
        // backListeners_ and could move its storage. The newcomer is not asked about this press.
        const std::vector<Entity*> listeners = backListeners_;
        for (Entity* e : listeners)
            if (!e->removed_ && e->active_) e->onBack();
    }
    for (int i = 0; i < kTouchPoints; ++i) {
        const TouchPoint& t = in.touch(i);
        if (!t.pressed) continue;
        // Turns the touch from screen into scene coordinates. With the camera's left at 100 and a
        // width of 480, a touch halfway across the screen lands at 100 + 240 = 340.
        const double px = camera.left + t.sx * camera.width / kScreenWidth;
        const double py = camera.top + t.sy * camera.height / kScreenHeight;
        // Every entity under the finger gets the tap, in creation order, not just the one drawn on
        // top. An earlier handler may have removed or put to sleep a later one, hence the recheck.
        for (Entity* e : atPoint(px, py, kAnyKind))
            if (!e->removed_ && e->active_) e->onTap(i);
    }

    eachLive([](Entity* e) { e->onEarlyUpdate(); });
    runTimers();
    eachLive([](Entity* e) { e->onUpdate(); });
    runMotion();
    runContacts();
    eachLive([](Entity* e) { e->onLateUpdate(); });
}

void Scene::runTimers() {
    // Only entities with a running timer are visited; one whose timer is started
    // during the pass joins it if it comes later in creation order.
    timing_.visit(game_.lastSerial(), liveAndActive, [](Entity* e) {
        // The slots run in rising order, so a handler that starts a higher slot sees it counted
        // down in this same pass, while a lower slot waits for the next tick.
        for (int t = 0; t < kTimers && !e->removed_ && e->active_; ++t) {
            if (e->timers_[t] <= 0) continue;
            // The slot is already 0, that is stopped, when the handler runs, so the handler can
            // start the same timer again. A timer set to 3 fires on the third countdown.
            if (--e->timers_[t] == 0) e->onTimer(t);
        }
    });
    timing_.prune([](const Entity* e) { return liveAndActive(e) && e->timerRunning(); });
}

void Scene::runMotion() {
    const SpriteCatalogue& cat = game_.sprites();
    eachLive([&](Entity* e) {
        if (e->speed != 0) {
            const Vec step = along(e->speed, e->direction);
            e->moveBy(step.x, step.y);
        }
        if (e->frameSpeed != 0 && e->sprite_ >= 0 && e->sprite_ < cat.size()) {
            const double frames = static_cast<double>(cat.at(e->sprite_).frames.size());
            e->frame += e->frameSpeed;
            if (frames > 0) {
                // fmod keeps the sign of the frame, so playing backwards needs the correction
                // below. With 4 frames, 0.5 and a speed of -1 give -0.5, which becomes 3.5. The
                // test above keeps a sprite without frames from dividing by zero.
                e->frame = std::fmod(e->frame, frames);
                if (e->frame < 0) e->frame += frames;
            }
        }
    });
    for (auto& l : layers_) {
        l.offsetX += l.driftX;
        l.offsetY += l.driftY;
    }
}

void Scene::runContacts() {
    const KindRegistry& kinds = game_.kinds();
    std::vector<Entity*>& met = contactScratch_;  // reused: no allocation per tick
    eachLive([&](Entity* e) {
        const auto& groups = kinds.info(e->kind_).contacts;
        for (KindId g : groups) {
            // Read anew for each group, since the handlers of the group before may have moved the
            // entity or changed its box.
            const Box b = e->box_;
            if (b.empty()) continue;
            met.clear();
            index_.visit(b, [&](Entity* o) {
                if (seen(o, e) && kinds.isA(o->kind_, g) && o->box_.overlaps(b)) met.push_back(o);
                return false;
            });
            sortByCreation(met);
            // The overlaps were settled before the first call for this group. If a handler moves
            // either entity away, the remaining contacts are still reported.
            for (std::size_t i = 0; i < met.size(); ++i) {
                Entity* other = met[i];
                // Ends the contacts of this entity for all its remaining groups, whereas a partner
                // that has gone is merely skipped.
                if (e->removed_ || !e->active_) return;
                if (other->removed_ || !other->active_) continue;
                e->onContact(*other);
            }
        }
    });
}

void Scene::draw(Canvas& canvas) {
    canvas.setView(camera.left, camera.top, camera.width, camera.height);
    canvas.setSmoothFiltering(game_.smoothFiltering());
    canvas.clear(Color{0, 0, 0});
    if (!canvas.drawsPixels()) return drawInCreationOrder(canvas);
    updateDrawOrder();
    // Layers by depth, deepest first; at equal depth the earlier-added one behind.
    layerOrder_.clear();
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].visible && layers_[i].sprite >= 0)
            layerOrder_.push_back(static_cast<int>(i));
    // The index breaks ties, which keeps the order stable without the buffer a
    // stable sort would ask the heap for every frame.
    std::sort(layerOrder_.begin(), layerOrder_.end(), [&](int a, int b) {
        if (layers_[a].depth != layers_[b].depth) return layers_[a].depth > layers_[b].depth;
        return a < b;
    });
    // At equal depth layers go behind the entities.
    size_t next = 0;
    // Draws the layers not yet drawn whose depth is at least `depth`. `next` only moves forward,
    // which works because entities come deepest first. With layers at 10000 and -50 and entities
    // at 100 and 0, the first layer precedes both entities and the second is left to the final
    // call.
    const auto layersDownTo = [&](double depth) {
        for (; next < layerOrder_.size(); ++next) {
            const BackgroundLayer& l = layers_[layerOrder_[next]];
            if (l.depth < depth) break;
            canvas.layer(l.sprite, l.scale, l.offsetX, l.offsetY);
        }
    };
    // Drawing handlers may hide, remove or make entities: the frame shows what was
    // there and visible when it began, less what went away meanwhile.
    const size_t n = drawOrder_.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference holds through the handlers: entities they make enter the active list, and
        // drawOrder_ takes them in at the next updateDrawOrder().
        const DrawItem& it = drawOrder_[i];
        if (!it.visible) continue;
        layersDownTo(it.depth);
        Entity* e = it.e;
        if (!e->removed_ && e->active_ && e->visible) e->onDraw(canvas);
    }
    // No finite depth is below minus infinity, so this draws the layers in front of the last
    // entity, or all of them when there are no entities.
    layersDownTo(-HUGE_VAL);
}

// A canvas that draws nothing still runs every drawing handler (they may measure
// texts, count down what they show), in creation order: the order of drawing only
// matters for pixels.
void Scene::takeLookMoment() {
    for (const std::unique_ptr<Entity>& e : entities_)
        if (e->lookHeld_ && !e->removed_) e->takeLookMoment();
}

void Scene::drawInCreationOrder(Canvas& canvas) {
    eachLive([&](Entity* e) {
        if (e->visible) e->onDraw(canvas);
    });
}

// Updates the membership only when it has changed, but rereads depth and visibility every frame,
// because those are plain fields that entities change without telling the scene.
void Scene::updateDrawOrder() {
    if (drawMembersChanged_) {
        drawMembersChanged_ = false;
        // An entity that slept and woke between two frames passes this test and keeps its item.
        // Clearing the flag of the others lets them be listed again after a later waking.
        std::erase_if(drawOrder_, [](const DrawItem& it) {
            if (liveAndActive(it.e)) return false;
            it.e->listedDrawn_ = false;
            return true;
        });
        for (Entity* e : active_.items()) {
            if (e->listedDrawn_ || !liveAndActive(e)) continue;
            e->listedDrawn_ = true;
            drawOrder_.push_back({e->depth, e->serial_, e, e->visible});
        }
    }
    const auto before = [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.serial < b.serial;
    };
    size_t outOfPlace = 0;
    for (size_t i = 0; i < drawOrder_.size(); ++i) {
        DrawItem& it = drawOrder_[i];
        it.depth = it.e->depth;
        it.visible = it.e->visible;
        // Counts neighbours in the wrong order. The item before has already been refreshed, so a
        // count of zero proves that the whole list is sorted.
        if (i > 0 && before(it, drawOrder_[i - 1])) ++outOfPlace;
    }
    if (outOfPlace == 0) return;
    // A few newcomers or changed depths move into place; many at once are sorted.
    if (outOfPlace > 16) {
        std::sort(drawOrder_.begin(), drawOrder_.end(), before);
        return;
    }
    // An insertion sort, cheap when few items move. With depths 10, 4, 0 and a newcomer at 6, the
    // items 0 and 4 shift up by one and 6 lands after 10. Serials break ties, so this and the full
    // sort give the same order.
    for (size_t i = 1; i < drawOrder_.size(); ++i) {
        if (!before(drawOrder_[i], drawOrder_[i - 1])) continue;
        const DrawItem moving = drawOrder_[i];
        size_t j = i;
        for (; j > 0 && before(moving, drawOrder_[j - 1]); --j) drawOrder_[j] = drawOrder_[j - 1];
        drawOrder_[j] = moving;
    }
}

void Scene::end(bool gameEnds) {
    // Sleeping entities are not called, and neither are those made by these handlers.
    eachLive([&](Entity* e) { gameEnds ? e->onGameEnd() : e->onSceneEnd(); });
}

// Has to run outside all passes, as it shrinks the lists they walk and frees entities. The two
// flags let a tick without removals or sleep cost almost nothing; sleep alone prunes the active
// list and frees nothing.
void Scene::compact() {
    if (activityDropped_) {
        activityDropped_ = false;
        active_.prune(liveAndActive);
    }
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Nothing may point at an entity once it is freed.
    timing_.prune(liveAndActive);
    std::erase_if(drawOrder_, [](const DrawItem& it) { return it.e->removed_; });
    auto gone = [](Entity* e) { return e->removed_; };
    for (auto& list : byKind_) std::erase_if(list, gone);
    std::erase_if(backListeners_, gone);
    // This frees the entities, so it comes last: the steps above read their flags, and prune()
    // writes to them.
    std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return e->removed_; });
}

}  // namespace bs
