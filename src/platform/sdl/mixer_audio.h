#pragma once
// Sound through SDL2_mixer. Whether a sound is playing is answered by the same
// tick count as the silent back end (this class is one, with real sound added),
// never by the device: the game behaves alike with and without sound, and a
// slow frame never makes a rule see a sound end early or late.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sound/silent_audio.h"

struct Mix_Chunk;

namespace bs {

class SoundBank;

class MixerAudio : public SilentAudio {
public:
    // Opens the default sound device; nullptr when there is none. `bank` must
    // outlive the result. Samples are loaded in the background, effects first.
    static std::unique_ptr<MixerAudio> open(const SoundBank& bank, std::string* whyNot = nullptr);
    ~MixerAudio() override;

    int play(std::string_view name, bool loop) override;
    void setGain(int handle, double gain) override;
    void pause(int handle) override;
    void resume(int handle) override;
    void stopAll() override;
    void tick() override;

private:
    explicit MixerAudio(const SoundBank& bank);
    Mix_Chunk* chunk(std::string_view name);
    int channelOf(int handle) const;
    int soundIndex(std::string_view name) const;  // into names_, or -1
    // Bookkeeping once a channel was halted: a tune no channel plays any more rests.
    void fallSilent(int channel);

    const SoundBank& bank_;
    std::vector<std::string> names_;
    std::vector<Mix_Chunk*> chunks_;  // by index in names_, made on first play
    std::vector<int> owners_;         // by mixer channel: the handle sounding there, or 0
    std::vector<int> sounds_;         // by mixer channel: what it plays, into names_, or -1
    std::atomic<bool> stopLoading_{false};
    std::thread loader_;
};

// The sound device when one is wanted and opens, else the silent back end: a
// machine without sound plays on silently.
std::unique_ptr<Audio> openAudio(const SoundBank& bank, bool wantDevice);

}  // namespace bs
