#pragma once
// The base of every kind of this game: an entity that reaches the game record,
// the sounds by role and the screen frames laid over the camera.
#include "platform/engine/entity.h"
#include "platform/engine/scene.h"
#include "state/bugstage_game.h"

namespace bs {

class Actor : public Entity {
public:
    // This game's own game, its game-wide record and the ids of the kinds the
    // rules test.
    BugstageGame& bugstage() const { return static_cast<BugstageGame&>(game()); }
    GameState& state() const { return bugstage().state; }
    const KindIds& kindIds() const { return bugstage().kindIds; }
    Rng& rng() const { return game().rng(); }
    void sfx(std::string_view name) const { bugstage().sfx(name); }

    bool meets(double dx, double dy, KindId group) const {
        return scene().meets(*this, dx, dy, group);
    }
    bool meetsWall(double dx, double dy) const { return meets(dx, dy, kindIds().wall); }
    bool inLiquid() const { return meets(0, 0, kindIds().water); }

    // The point (px, py) of a w x h frame stretched over the camera.
    Vec framePoint(double px, double py, double w, double h) const {
        const Camera& c = scene().camera;
        return {c.left + px * c.width / w, c.top + py * c.height / h};
    }
    // A touch point's place in the scene.
    Vec touchPoint(int i) const {
        const TouchPoint& t = game().input().touch(i);
        return framePoint(t.sx, t.sy, kScreenWidth, kScreenHeight);
    }
};

}  // namespace bs
