#pragma once
// A scene: a sized area with a camera, its entities in creation order, and the
// queries the rules ask. Queries see active entities only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/entity_list.h"
#include "platform/engine/pass_list.h"
#include "platform/engine/spatial_index.h"

namespace bs {

class Game;

struct Camera {
    double left = 0, top = 0, width = 480, height = 270;
    double centerX() const { return left + width / 2; }
    double centerY() const { return top + height / 2; }
    Box box() const { return {left, top, left + width, top + height}; }
};

// A background image repeated horizontally behind (or in front of) the entities.
struct BackgroundLayer {
    int sprite = -1;
    double scale = 1;
    double offsetX = 0, offsetY = 0;  // scene pixels
    double driftX = 0, driftY = 0;    // added to the offset every tick
    double depth = 10000;
    bool visible = true;
};
using LayerId = int;

class Scene {
public:
    Scene(Game& game, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Game& game() const { return game_; }
    const std::string& name() const { return name_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setSize(double width, double height);
    Camera camera;

    // ---- entities
    // Creates an entity of a kind at (x, y) and runs its creation handler. Null
    // when the kind is a pure group or kNoKind: nothing can be made of it. A name
    // no kind bears is a fault of the code (KindRegistry::require).
    Entity* create(KindId kind, double x, double y);
    Entity* create(std::string_view kind, double x, double y);
    // The same, taken as the kind's class (see `as`).
    template <class T>
    T* create(std::string_view kind, double x, double y) {
        return as<T>(create(kind, x, y));
    }
    // What an entity made in another's place takes over from it.
    enum class Carry {
        // The whole look: sprite, both scales, depth, tint, opacity, rotation, frame.
        Look,
        // The shape only: sprite, both scales and depth; the rest as it made itself.
        SpriteAndScales,
    };
    // Makes an entity of `kind` at `old`'s position (running its creation handler
    // as always), gives it what `carry` says of `old`'s look, then removes `old`.
    // Returns the new entity; null when `kind` makes nothing, and `old` then stays.
    Entity* replace(Entity& old, KindId kind, Carry carry = Carry::Look);
    Entity* find(EntityRef ref) const;
    int entityCount() const { return liveCount_; }

    // ---- queries over active entities (the asker itself is never found)
    // The answers that name several entities come in creation order, in a list the
    // game lends (see entity_list.h): hold one no longer than the handler that asked.
    KindId kindId(std::string_view name) const;
    bool meets(const Entity& e, double dx, double dy, KindId group);
    bool meets(const Entity& e, double dx, double dy, std::string_view group) {
        return meets(e, dx, dy, kindId(group));
    }
    Entity* firstMeeting(const Entity& e, double dx, double dy, KindId group);
    Entity* firstMeeting(const Entity& e, double dx, double dy, std::string_view group) {
        return firstMeeting(e, dx, dy, kindId(group));
    }
    EntityList meeting(const Entity& e, double dx, double dy, KindId group);
    EntityList inBox(const Box& box, KindId group, const Entity* except = nullptr);
    EntityList atPoint(double x, double y, KindId group);
    Entity* firstAtPoint(double x, double y, KindId group);
    Entity* firstAtPoint(double x, double y, std::string_view group) {
        return firstAtPoint(x, y, kindId(group));
    }
    EntityList inCircle(double cx, double cy, double r, KindId group);
    // Whether some member inCircle would find passes `test` (a callable taking an
    // Entity*); stops at the first. A group of few members is looked through
    // member by member, a larger one through the index round the circle.
    template <class Test>
    bool anyInCircle(double cx, double cy, double r, KindId group, Test&& test);
    EntityList onLine(double x1, double y1, double x2, double y2, KindId group);
    Entity* nearest(double x, double y, KindId group, const Entity* except = nullptr);
    int count(KindId group) const;
    int count(std::string_view group) const { return count(kindId(group)); }
    // Every active entity of the group, in creation order.
    EntityList all(KindId group) const;
    EntityList all(std::string_view group) const { return all(kindId(group)); }
    // Those of them `keep` (a callable taking an Entity*) says yes to, in the same
    // order; of every active entity in one walk, with no second pass to filter.
    template <class Keep>
    EntityList allThat(KindId group, Keep&& keep) const;
    // Every active entity `keep` says yes to handed to `fn` as the walk reaches it,
    // in creation order, with no list taken first: for a pass that makes, removes,
    // wakes and puts to sleep nothing, and changes no entity but the one in hand.
    template <class Keep, class Fn>
    void eachActiveThat(Keep&& keep, Fn&& fn) const {
        for (Entity* e : active_.items())
            if (!e->removed_ && e->active_ && keep(e)) fn(e);
    }
    // The same entities handed to `fn` one by one. The list is taken before the
    // first call: what `fn` makes or removes does not change it.
    template <class Fn>
    void forEach(KindId group, Fn&& fn) {
        for (Entity* e : all(group)) fn(e);
    }
    void removeAll(std::string_view group);

    // ---- activity
    void deactivateAllExcept(std::initializer_list<const Entity*> keep);
    void activate(KindId group);
    void activate(std::string_view group) { activate(kindId(group)); }
    // Reactivates every entity whose box lies at least partly inside `area`
    // (entities without a box: whose origin lies inside).
    void activateInside(const Box& area);

    // ---- background layers
    LayerId addLayer(const BackgroundLayer& layer);
    BackgroundLayer& layer(LayerId id) { return layers_[id]; }
    void removeLayer(LayerId id) {
        layers_[id].visible = false;
        layers_[id].sprite = -1;
    }

    // ---- the engine's tick, see docs/engine.md
    void tick();
    void draw(Canvas& canvas);
    // Every held entity, active or not, is drawn from now on with the opacity and
    // tint it has now (see Entity::holdLook).
    void takeLookMoment();
    void end(bool gameEnds);  // scene-end (or game-end) handlers of every entity
    // Frees the entities removed during the tick (end of every tick).
    void compact();

    // Every live entity in creation order, active or not (tests and the runner).
    std::vector<Entity*> everyEntity() const;

private:
    friend class Entity;
    EntityList lendList() const;
    const KindRegistry& registry() const;
    void collectAll(KindId group, std::vector<Entity*>& out) const;
    template <class Keep>
    void collectThat(KindId group, std::vector<Entity*>& out, Keep&& keep) const;
    template <class Fn>
    void eachLive(Fn&& fn);
    void boxChanged(Entity* e) {
        if (!e->removed_) index_.update(e);
    }
    void entityRemoved(Entity* e);
    void timerStarted(Entity* e);
    void setActive(Entity* e, bool on);
    void runContacts();
    void runMotion();
    void runTimers();
    void drawInCreationOrder(Canvas& canvas);
    void updateDrawOrder();
    template <class Exact>
    EntityList collect(const Box& area, KindId group, const Entity* except, Exact&& exact);
    static void sortByCreation(std::vector<Entity*>& v);
    // Whether the box has a point strictly within r of (cx, cy).
    static bool circleMeets(const Box& b, double cx, double cy, double r);
    // Below this many members a group is looked through rather than the index.
    static constexpr size_t kFewMembers = 64;
    static constexpr size_t kRoomPerKind = 4;

    Game& game_;
    std::string name_;
    double width_ = 1280, height_ = 720;
    std::vector<std::unique_ptr<Entity>> entities_;
    std::vector<std::vector<Entity*>> byKind_;  // exact kind, creation order, lazily compacted
    std::vector<int> activeByKind_;
    std::vector<BackgroundLayer> layers_;
    SpatialIndex index_;
    int liveCount_ = 0;
    bool needsCompact_ = false;
    std::vector<Entity*> backListeners_;

    // The tick's passes walk these dense lists, never every entity.
    PassList active_{&Entity::listedActive_};  // live and active, stale ones pruned lazily
    PassList timing_{&Entity::listedTiming_};  // active, with a timer running
    bool activityDropped_ = false;             // some left the active list this tick
    std::vector<Entity*> contactScratch_;

    // The drawing order of the active entities, kept from frame to frame: deepest
    // first, then by creation. Depths rarely change, so it is mostly already sorted.
    struct DrawItem {
        double depth;
        uint64_t serial;
        Entity* e;
        bool visible;  // as the frame began
    };
    std::vector<DrawItem> drawOrder_;
    bool drawMembersChanged_ = true;
    std::vector<int> layerOrder_;
    std::vector<Entity*> waking_;  // what activateInside wakes, kept for reuse
};

template <class Test>
bool Scene::anyInCircle(double cx, double cy, double r, KindId group, Test&& test) {
    const KindRegistry& kinds = registry();
    auto found = [&](Entity* o) {
        return !o->removed_ && o->active_ && circleMeets(o->box_, cx, cy, r) && test(o);
    };
    if (group >= 0) {
        size_t members = 0;
        for (KindId k : kinds.descendants(group)) members += byKind_[k].size();
        if (members <= kFewMembers) {
            for (KindId k : kinds.descendants(group))
                for (Entity* o : byKind_[k])
                    if (found(o)) return true;
            return false;
        }
    } else if (group != kAnyKind) {
        return false;
    }
    bool any = false;
    index_.visit({cx - r, cy - r, cx + r, cy + r}, [&](Entity* o) {
        any = kinds.isA(o->kind_, group) && found(o);
        return any;
    });
    return any;
}

template <class Keep>
EntityList Scene::allThat(KindId group, Keep&& keep) const {
    EntityList out = lendList();
    collectThat(group, out.items(), keep);
    return out;
}

template <class Keep>
void Scene::collectThat(KindId group, std::vector<Entity*>& out, Keep&& keep) const {
    out.clear();
    const auto taken = [&](Entity* e) { return !e->removed_ && e->active_ && keep(e); };
    if (group == kAnyKind) {
        for (Entity* e : active_.items())
            if (taken(e)) out.push_back(e);
        return;
    }
    if (group < 0) return;
    const KindRegistry& kinds = registry();
    const auto& members = kinds.descendants(group);
    size_t count = 0;
    for (KindId k : members) count += byKind_[k].size();
    // A group of several kinds comes out of their lists unsorted; when it is a
    // good part of the scene, the active list, already in creation order, is
    // cheaper to filter than the group's members are to sort.
    if (members.size() > 1 && count * 8 > active_.size()) {
        for (Entity* e : active_.items())
            if (kinds.isA(e->kind_, group) && taken(e)) out.push_back(e);
        return;
    }
    for (KindId k : members)
        for (Entity* e : byKind_[k])
            if (taken(e)) out.push_back(e);
    if (members.size() > 1) sortByCreation(out);
}

}  // namespace bs
