/*
 * Runs the game a tick at a time and changes scenes at a tick's end. A name given to goTo waits in
 * pending_ until the scene has run, been drawn and compacted; tick then ends and destroys that
 * scene and has buildScene make the next. quit only raises ended_, and the tick under way still
 * finishes before it ends the scene.
 */
#include "platform/engine/game.h"

namespace bs {

Game::Game(const SpriteCatalogue& sprites, Audio& audio, uint64_t seed)
    : sprites_(sprites), audio_(audio), rng_(seed) {}

Game::~Game() = default;

bool Game::buildScene(const std::string& name) {
    auto next = std::make_unique<Scene>(*this, name);
    Scene* raw = next.get();
    // The new scene is current while it is built, so creation handlers see it.
    std::swap(scene_, next);
    if (!builder_ || !builder_(name, *raw)) {
        // Puts back what scene_ held before, so a failed build leaves it unchanged; the half-built
        // scene dies with next.
        std::swap(scene_, next);
        return false;
    }
    return true;
}

bool Game::start(const std::string& name) {
    pending_.clear();
    return buildScene(name);
}

bool Game::tick(const RawInput& raw, Canvas& canvas) {
    if (ended_ || !scene_) return false;
    input_.advance(raw);
    readInput(input_);
    scene_->tick();
    if (softFlashing() && ticks_ % kLookMomentTicks == 0) scene_->takeLookMoment();
    scene_->draw(canvas);
    drawOverScene(canvas);
    audio_.tick();
    ++ticks_;
    scene_->compact();
    if (ended_) {
        scene_->end(true);
        return false;
    }
    if (!pending_.empty()) {
        const std::string name = std::move(pending_);
        // Emptied before the build, so a goTo made during it stays for the next tick.
        pending_.clear();
        scene_->end(false);
        std::unique_ptr<Scene> old = std::move(scene_);
        old.reset();  // leaving a scene destroys its entities before the next is built
        if (!buildScene(name)) {
            const std::string instead = sceneInstead ? sceneInstead(name) : std::string();
            if (instead.empty() || !buildScene(instead)) return false;
        }
    }
    return true;
}

void Game::quit() {
    ended_ = true;
}

void Game::shutDown() {
    if (scene_ && !ended_) scene_->end(true);
    ended_ = true;
}

}  // namespace bs
