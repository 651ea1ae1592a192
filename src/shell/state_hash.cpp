/*
 * Feeds the game state and the current scene into a running hash, value by value in a fixed order.
 * Adding, dropping or moving a value here changes the hashes, so they compare only between
 * programs that fold the same values.
 */
#include "shell/state_hash.h"

#include <algorithm>
#include <vector>

namespace bs {

void addGameState(RunHash& h, const GameState& s) {
    for (int v :
         {s.mode,        s.gametype,      s.stage,         s.load,          s.stagepage,
          s.reload,      s.rate2,         s.dead,          s.goal,          s.goal2,
          s.savezone,    s.savebug,       s.savespr,       s.bug,           s.bug2,
          s.pausebgm,    s.bugtype1delay, s.bugtype5delay, s.bugtype8delay, s.bugtype10delay,
          s.bugtype9set, s.bugtypesave,   s.block,         s.blocking})
        h.add(v);
    for (double v : {s.maxstage, s.loadnum, s.bgmv, s.sfxv, s.rate, s.grav, s.hp, s.savezonex,
                     s.savezoney, s.savehp})
        h.add(v);
    h.add(std::string_view(s.revroom));
    for (int t : s.bugtype) h.add(t);
    // The length goes in before the elements, so a list's end can't be confused with the values
    // that follow it. The clear counts below do the same.
    h.add(static_cast<int>(s.sprlist.size()));
    for (int n : s.sprlist) h.add(n);
    // The clear counts in stage order: the map's own order is no part of the game.
    std::vector<std::pair<int, double>> clears(s.clear.begin(), s.clear.end());
    std::sort(clears.begin(), clears.end());
    h.add(static_cast<int>(clears.size()));
    for (const auto& [stage, count] : clears) {
        h.add(stage);
        h.add(count);
    }
}

void addScene(RunHash& h, BugstageGame& game) {
    // A fixed text marks the absence of a scene, so such a tick still contributes to the hash.
    if (!game.hasScene()) return h.add("no scene");
    Scene& scene = game.scene();
    h.add(std::string_view(scene.name()));
    const Camera& c = scene.camera;
    for (double v : {c.left, c.top, c.width, c.height}) h.add(v);
    for (const Entity* e : scene.everyEntity()) {
        h.add(e->kindName());
        const int sprite = e->sprite();
        // A valid sprite is hashed by name, which keeps the result independent of its number in
        // the catalogue. A number outside the catalogue has no name and goes in as it is.
        if (sprite >= 0 && sprite < game.sprites().size())
            h.add(std::string_view(game.sprites().at(sprite).name));
        else
            h.add(sprite);
        for (double v : {e->x(), e->y(), e->frame, e->frameSpeed, e->xscale(), e->yscale(),
                         e->rotation(), e->alpha, e->depth, e->speed, e->direction})
            h.add(v);
        // The colour is packed into one number, widened before the shifts: red 30, green 20, blue
        // 40 becomes 0x1E1428.
        h.add(uint64_t{e->tint.r} << 16 | uint64_t{e->tint.g} << 8 | e->tint.b);
        h.add(e->active());
        h.add(e->visible);
        for (int t = 0; t < kTimers; ++t) h.add(e->timer(t));
    }
}

}  // namespace bs
