#include "platform/sound/silent_audio.h"

#include "platform/sound/sound_bank.h"

namespace bs {

SilentAudio::SilentAudio(const SoundBank& bank) {
    for (const std::string& name : bank.names()) lengths_[name] = bank.ticks(name);
}

int SilentAudio::play(std::string_view name, bool loop) {
    const auto length = lengths_.find(name);
    if (length == lengths_.end()) return 0;
    const int handle = nextHandle_++;
    noteStarted(name);
    // A sound of no length has ended before anyone can ask.
    if (loop || length->second > 0) {
        playing_[handle] = Playing{std::string(name), loop ? -1 : length->second, loop};
    }
    return handle;
}

const SilentAudio::Playing* SilentAudio::find(int handle) const {
    const auto at = playing_.find(handle);
    return at == playing_.end() ? nullptr : &at->second;
}

void SilentAudio::setGain(int handle, double gain) {
    if (auto at = playing_.find(handle); at != playing_.end()) at->second.gain = gain;
}

void SilentAudio::pause(int handle) {
    if (auto at = playing_.find(handle); at != playing_.end()) at->second.paused = true;
}

void SilentAudio::resume(int handle) {
    if (auto at = playing_.find(handle); at != playing_.end()) at->second.paused = false;
}

bool SilentAudio::isPlaying(int handle) const {
    return find(handle) != nullptr;
}

bool SilentAudio::isPlaying(std::string_view name) const {
    for (const auto& [handle, p] : playing_) {
        if (p.name == name) return true;
    }
    return false;
}

void SilentAudio::stopAll() {
    playing_.clear();
}

void SilentAudio::tick() {
    for (auto at = playing_.begin(); at != playing_.end();) {
        Playing& p = at->second;
        if (!p.loop && !p.paused && --p.ticksLeft <= 0) {
            at = playing_.erase(at);
        } else {
            ++at;
        }
    }
}

double SilentAudio::gain(int handle) const {
    const Playing* p = find(handle);
    return p ? p->gain : 0;
}

bool SilentAudio::isPaused(int handle) const {
    const Playing* p = find(handle);
    return p && p->paused;
}

int SilentAudio::ticksLeft(int handle) const {
    const Playing* p = find(handle);
    return p ? p->ticksLeft : 0;
}

const std::string* SilentAudio::nameOf(int handle) const {
    const Playing* p = find(handle);
    return p ? &p->name : nullptr;
}

}  // namespace bs
