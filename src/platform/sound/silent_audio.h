#pragma once
// Sound without a device: it plays nothing, but keeps every sound's time as if it
// did. A sound started once plays for its length in ticks (its seconds times 60,
// rounded up), counted down by tick(); a paused one does not count down and still
// plays; a looping one plays until stopAll(). So the game asks "is it still
// playing?" and gets the same answers with a sound device as without one.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio.h"

namespace bs {

class SoundBank;

class SilentAudio : public Audio {
public:
    // Lengths in ticks by sound name.
    using Lengths = std::map<std::string, int, std::less<>>;
    explicit SilentAudio(const SoundBank& bank);
    explicit SilentAudio(Lengths lengths) : lengths_(std::move(lengths)) {
        playing_.reserve(kRoomForPlaying);
    }
    // What plays points at the names it holds.
    SilentAudio(const SilentAudio&) = delete;
    SilentAudio& operator=(const SilentAudio&) = delete;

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
        int handle = 0;
        const std::string* name = nullptr;  // the name as `lengths_` holds it
        int ticksLeft = 0;
        bool loop = false;
        bool paused = false;
        double gain = 1;
    };
    const Playing* find(int handle) const;
    Playing* find(int handle) {
        return const_cast<Playing*>(static_cast<const SilentAudio*>(this)->find(handle));
    }

    // Room for this many sounds at once from the start, so that the first stomp
    // or jump heard over the music asks the heap nothing.
    static constexpr size_t kRoomForPlaying = 32;
    Lengths lengths_;
    // By handle, which only grows: a sound started joins at the end, and the
    // list keeps its room when sounds end.
    std::vector<Playing> playing_;
    int nextHandle_ = 1;
};

}  // namespace bs
