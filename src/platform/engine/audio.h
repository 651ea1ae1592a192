#pragma once
// Sound playback. Handles are positive; 0 means "no sound". A paused sound still
// counts as playing: it has not ended.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

class Audio {
public:
    // The names held have their room from the start: the first sound of a kind
    // started in play asks the heap nothing.
    Audio() { started_.reserve(kHeldNames); }
    virtual ~Audio() = default;

    // Starts sound `name` once or looping; returns its handle, or 0 for an unknown name.
    virtual int play(std::string_view name, bool loop) = 0;
    virtual void setGain(int handle, double gain) = 0;
    virtual void pause(int handle) = 0;
    virtual void resume(int handle) = 0;
    virtual bool isPlaying(int handle) const = 0;
    // Whether any sound of that name is playing.
    virtual bool isPlaying(std::string_view name) const = 0;
    virtual void stopAll() = 0;
    // One game tick has passed (the silent back end counts its sounds down by it).
    virtual void tick() {}

    // Names started since the last call, in order (the runner's trace prints them).
    // A game nobody asks (the window) keeps only the last kHeldNames of them.
    std::vector<std::string> takeStarted() {
        std::vector<std::string> out(started_.begin(), started_.end());
        started_.clear();  // keeps its room: a sound started asks the heap nothing
        return out;
    }
    static constexpr std::size_t kHeldNames = 64;

protected:
    void noteStarted(std::string_view name) {
        if (started_.size() == kHeldNames) started_.erase(started_.begin());
        started_.emplace_back(name);
    }

private:
    std::vector<std::string> started_;
};

}  // namespace bs
