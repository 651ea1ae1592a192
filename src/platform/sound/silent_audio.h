#pragma once
// Sound without a device: it plays nothing, but keeps every sound's time as if it
// did. A sound started once plays for its length in ticks (its seconds times 60,
// rounded up), counted down by tick(); a paused one does not count down and still
// plays; a looping one plays until stopAll(). So the game asks "is it still
// playing?" and gets the same answers with a sound device as without one.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/audio.h"

namespace bs {

class SoundBank;

class SilentAudio : public Audio {
public:
    // Lengths in ticks by sound name.
    using Lengths = std::map<std::string, int, std::less<>>;
    explicit SilentAudio(const SoundBank& bank);
    explicit SilentAudio(Lengths lengths) : lengths_(std::move(lengths)) {}

    int play(std::string_view name, bool loop) override;
    void setGain(int handle, double gain) override;
    void pause(int handle) override;
    void resume(int handle) override;
    bool isPlaying(int handle) const override;
    bool isPlaying(std::string_view name) const override;
    void stopAll() override;
    void tick() override;

    // What a test or a trace may want to know of a playing sound; a handle that
    // is not playing has gain 0, is not paused and has no ticks left.
    double gain(int handle) const;
    bool isPaused(int handle) const;
    int ticksLeft(int handle) const;  // -1 while looping
    const std::string* nameOf(int handle) const;

private:
    struct Playing {
        std::string name;
        int ticksLeft = 0;
        bool loop = false;
        bool paused = false;
        double gain = 1;
    };
    const Playing* find(int handle) const;

    Lengths lengths_;
    std::map<int, Playing> playing_;  // by handle
    int nextHandle_ = 1;
};

}  // namespace bs
