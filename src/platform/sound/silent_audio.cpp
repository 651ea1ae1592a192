/*
 * Keeps the playing sounds in a list ordered by handle and counts down their remaining ticks.
 * play() looks up the length by name and appends an entry, the methods taking a handle find it by
 * binary search, and tick() removes what has run out. A handle no longer in the list is ignored by
 * the setters and answered with zero, false or null by the queries.
 */
#include "platform/sound/silent_audio.h"

#include <algorithm>

#include "platform/sound/sound_bank.h"

namespace bs {

SilentAudio::SilentAudio(const SoundBank& bank) {
    playing_.reserve(kRoomForPlaying);
    for (const std::string& name : bank.names()) lengths_[name] = bank.ticks(name);
}

int SilentAudio::play(std::string_view name, bool loop) {
    const auto length = lengths_.find(name);
    // Handles start at 1, so 0 matches no sound in later calls.
    if (length == lengths_.end()) return 0;
    const int handle = nextHandle_++;
    noteStarted(name);
    // A sound of no length has ended before anyone can ask.
    if (loop || length->second > 0) {
        // The name points at the map's own key, which stays in place as long as lengths_ does.
        playing_.push_back(Playing{.handle = handle,
                                   .name = &length->first,
                                   .ticksLeft = loop ? -1 : length->second,
                                   .loop = loop});
    }
    return handle;
}

const SilentAudio::Playing* SilentAudio::find(int handle) const {
    // The search needs handles in rising order: play() appends growing ones, and the erase in
    // tick() keeps the order.
    const auto at = std::lower_bound(playing_.begin(), playing_.end(), handle,
                                     [](const Playing& p, int h) { return p.handle < h; });
    return at == playing_.end() || at->handle != handle ? nullptr : &*at;
}

void SilentAudio::setGain(int handle, double gain) {
    if (Playing* p = find(handle)) p->gain = gain;
}

void SilentAudio::pause(int handle) {
    if (Playing* p = find(handle)) p->paused = true;
}

void SilentAudio::resume(int handle) {
    if (Playing* p = find(handle)) p->paused = false;
}

bool SilentAudio::isPlaying(int handle) const {
    return find(handle) != nullptr;
}

bool SilentAudio::isPlaying(std::string_view name) const {
    for (const Playing& p : playing_) {
        if (*p.name == name) return true;
    }
    return false;
}

void SilentAudio::stopAll() {
    playing_.clear();
}

void SilentAudio::tick() {
    const auto running = [](const Playing& p) { return !p.loop && !p.paused; };
    for (Playing& p : playing_)
        if (running(p)) --p.ticksLeft;
    // A sound of 2 ticks drops to 1 at the first tick() and is removed at the second.
    std::erase_if(playing_, [&](const Playing& p) { return running(p) && p.ticksLeft <= 0; });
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
    return p ? p->name : nullptr;
}

}  // namespace bs
