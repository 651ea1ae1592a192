#pragma once
// Sound through SDL's audio device, mixed by us: a few dozen voices of the bank's
// 16-bit stereo samples, each at its own volume. Whether a sound is playing is
// answered by the same tick count as the silent back end (this class is one, with
// real sound added), never by the device: the game behaves alike with and without
// sound, and a slow frame never makes a rule see a sound end early or late.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sound/silent_audio.h"

namespace bs {

class SoundBank;

class MixerAudio : public SilentAudio {
public:
    // Opens the default sound device; nullptr when there is none. `bank` must
    // outlive the result. Samples are loaded in the background, effects first.
    static std::unique_ptr<MixerAudio> open(const SoundBank& bank, std::string* whyNot = nullptr);
    // In a page, which has no threads, makes the next sound not yet made (effects
    // first); false once all are. A sound played before its turn is made then.
    // Elsewhere a thread of the mixer's own makes them all and this does nothing.
    bool loadNext();
    ~MixerAudio() override;

    int play(std::string_view name, bool loop) override;
    void setGain(int handle, double gain) override;
    void pause(int handle) override;
    void resume(int handle) override;
    void stopAll() override;
    void tick() override;

    // Voices that can sound at once.
    static constexpr int kVoices = 32;

    // One voice: what it plays and where it is. The device's thread reads and
    // advances these; the game changes them only with the device locked.
    struct Voice {
        const int16_t* samples = nullptr;  // null: silent
        std::size_t count = 0;             // samples in all
        std::size_t at = 0;                // the next sample to sound
        bool loops = false;
        bool paused = false;
        int volume = 128;          // 0 to 128, as SDL mixes
        int sound = -1;            // into the bank's names
        int owner = 0;             // the handle sounding here, or 0
        std::size_t restedTo = 0;  // a tune: its pages before this were given back
        bool sounding() const { return samples && (at < count || loops); }
    };
    // Fills `bytes` of 16-bit stereo from the voices, advancing each: what the
    // device asks for, every few milliseconds.
    static void mix(std::vector<Voice>& voices, uint8_t* out, int bytes);

private:
    explicit MixerAudio(const SoundBank& bank);
    void startLoading();
    int soundIndex(std::string_view name) const;  // into names_, or -1
    int voiceOf(int handle) const;                // -1 when it has none
    // Silences a voice (the device locked); a tune that no voice plays any more
    // gives its samples back to the bank.
    void halt(int voice);
    // A playing tune gives back what it has left behind (the device locked).
    void restBehind(Voice& voice);

    const SoundBank& bank_;
    uint32_t device_ = 0;  // 0 until opened
    std::vector<std::string> names_;
    std::vector<Voice> voices_;
    std::atomic<bool> stopLoading_{false};
    std::thread loader_;
    std::vector<std::string> toLoad_;  // the page's sounds still to make, last first
};

// The sound device when one is wanted and opens, else the silent back end: a
// machine without sound plays on silently.
std::unique_ptr<Audio> openAudio(const SoundBank& bank, bool wantDevice);

}  // namespace bs
