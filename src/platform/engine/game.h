#pragma once
// The engine's top: the kind registry, the scene being played and the facilities
// every rule reaches (input, sound, randomness, storage, frame rate).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/kinds.h"
#include "platform/engine/rng.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_catalogue.h"

namespace bs {

constexpr int kTicksPerSecond = 60;

class Game {
public:
    // Builds a scene by name into a fresh Scene; false when there is no such scene.
    using SceneBuilder = std::function<bool(const std::string& name, Scene& scene)>;

    Game(const SpriteCatalogue& sprites, Audio& audio, uint64_t seed);
    virtual ~Game();

    KindRegistry& kinds() { return kinds_; }
    const SpriteCatalogue& sprites() const { return sprites_; }
    Audio& audio() { return audio_; }
    Rng& rng() { return rng_; }
    const InputState& input() const { return input_; }
    Scene& scene() { return *scene_; }
    bool hasScene() const { return scene_ != nullptr; }

    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    // Builds the first scene now; false when the name is unknown.
    bool start(const std::string& name);
    // Asks for another scene; it is built after the current tick.
    void goTo(const std::string& name) { pending_ = name; }

    // One tick: input, the handler phases, drawing onto `canvas`, then a requested
    // scene change. Returns false once the game has ended.
    bool tick(const RawInput& raw, Canvas& canvas);
    uint64_t ticks() const { return ticks_; }

    // Ticks per second the last tick's processing time would allow, uncapped.
    double realFps() const { return realFps_; }
    void setRealFps(double fps) { realFps_ = fps; }

    void quit();
    // The player closed the game: game-end handlers run now.
    void shutDown();
    bool ended() const { return ended_; }

    // The scene to build when the one asked for cannot be built (its file missing
    // or damaged), so that the game goes on; "" or none ends the game.
    std::function<std::string(const std::string& failed)> sceneInstead;

    // Opening an address outside the game (the device's browser or store); false
    // when the address could not be handed on.
    std::function<bool(const std::string&)> openUrl = [](const std::string&) { return true; };
    // The device's clipboard, as the front end reaches it: text put on it, and a
    // request for what it holds, which comes back as pasted text in the input of a
    // later tick (a page's clipboard answers only later).
    std::function<void(const std::string&)> copyText = [](const std::string&) {};
    std::function<void()> askForPaste = [] {};

    // Where the INI files live.
    std::string storageFolder;

    uint64_t takeSerial() { return ++serials_; }
    uint64_t lastSerial() const { return serials_; }

    bool smoothFiltering() const { return smooth_; }
    // Drawn every tick over the scene, once the scene is drawn: what the game
    // shows above every scene (its notices).
    virtual void drawOverScene(Canvas&) {}
    // After the tick's input is read and before the scene runs: a game may add to
    // the input what its own state decides (the gamepad's choice of a button).
    virtual void readInput(InputState&) {}
    // The lists the scenes' queries lend their answers in, kept from scene to scene.
    ListPool& lists() { return lists_; }
    void setSmoothFiltering(bool on) { smooth_ = on; }

    // Softened flashing, a setting of the player's: what flashing effects do to the
    // opacity and tint of held entities (Entity::holdLook) is drawn only at look
    // moments, every kLookMomentTicks ticks, three times a second. It changes what
    // is drawn, never the play.
    // The game's own record says whether it is on.
    static constexpr int kLookMomentTicks = 20;
    virtual bool softFlashing() const { return false; }

private:
    bool buildScene(const std::string& name);

    KindRegistry kinds_;
    const SpriteCatalogue& sprites_;
    Audio& audio_;
    Rng rng_;
    InputState input_;
    ListPool lists_;  // outlives the scene, whose answers come back to it
    std::unique_ptr<Scene> scene_;
    SceneBuilder builder_;
    std::string pending_;
    uint64_t ticks_ = 0;
    double realFps_ = kTicksPerSecond;
    bool ended_ = false;
    bool smooth_ = false;
    uint64_t serials_ = 0;
};

}  // namespace bs
