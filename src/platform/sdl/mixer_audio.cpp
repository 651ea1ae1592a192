#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/quiet_stderr.h"
#include "platform/sound/sound_bank.h"

namespace bs {

namespace {
// Enough for a stone scraping every tick under a tune and a few effects; when all
// are busy a new sound is not heard, but it is counted all the same.
constexpr int kChannels = 32;
constexpr int kBufferFrames = 1024;
}  // namespace

MixerAudio::MixerAudio(const SoundBank& bank)
    : SilentAudio(bank),
      bank_(bank),
      names_(bank.names()),
      chunks_(names_.size(), nullptr),
      owners_(kChannels, 0),
      sounds_(kChannels, -1) {
    // Effects are small and wanted at once; the long tunes come after them (only
    // mapped: a tune comes into memory as it plays).
    std::vector<std::string> order = names_;
    std::stable_partition(order.begin(), order.end(),
                          [&](const std::string& n) { return !bank.loops(n); });
    loader_ = std::thread([this, order = std::move(order)] {
        for (const std::string& name : order) {
            if (stopLoading_) return;
            bank_.samples(name);
        }
    });
}

std::unique_ptr<MixerAudio> MixerAudio::open(const SoundBank& bank, std::string* whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (whyNot) *whyNot = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device if it must, so the
    // bank's 16-bit stereo samples can be handed over as they are.
    if (Mix_OpenAudioDevice(synth::kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        if (whyNot) *whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(bank));
}

MixerAudio::~MixerAudio() {
    stopLoading_ = true;
    if (loader_.joinable()) loader_.join();
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_) {
        if (c) Mix_FreeChunk(c);  // the samples stay with the bank
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(std::string_view name) {
    const int sound = soundIndex(name);
    if (sound < 0) return nullptr;
    Mix_Chunk*& c = chunks_[sound];
    if (!c) {
        const std::span<const int16_t> samples = bank_.samples(name);
        if (samples.empty()) return nullptr;
        // The mixer only reads the samples; it wants a non-const pointer all the same.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
        c = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size_bytes()));
    }
    return c;
}

int MixerAudio::channelOf(int handle) const {
    if (handle <= 0) return -1;
    const auto at = std::find(owners_.begin(), owners_.end(), handle);
    return at == owners_.end() ? -1 : static_cast<int>(at - owners_.begin());
}

int MixerAudio::play(std::string_view name, bool loop) {
    const int handle = SilentAudio::play(name, loop);
    if (handle == 0 || !isPlaying(handle)) return handle;
    Mix_Chunk* c = chunk(name);
    if (!c) return handle;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel >= 0 && channel < kChannels) {
        owners_[channel] = handle;  // whoever had this channel has finished sounding
        sounds_[channel] = soundIndex(name);
        Mix_Volume(channel, MIX_MAX_VOLUME);
    }
    return handle;
}

void MixerAudio::setGain(int handle, double gain) {
    SilentAudio::setGain(handle, gain);
    if (const int channel = channelOf(handle); channel >= 0) {
        Mix_Volume(channel,
                   static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
    }
}

void MixerAudio::pause(int handle) {
    SilentAudio::pause(handle);
    if (const int channel = channelOf(handle); channel >= 0) Mix_Pause(channel);
}

void MixerAudio::resume(int handle) {
    SilentAudio::resume(handle);
    if (const int channel = channelOf(handle); channel >= 0) Mix_Resume(channel);
}

void MixerAudio::stopAll() {
    SilentAudio::stopAll();
    Mix_HaltChannel(-1);
    std::fill(owners_.begin(), owners_.end(), 0);
    for (int channel = 0; channel < kChannels; ++channel) fallSilent(channel);
}

int MixerAudio::soundIndex(std::string_view name) const {
    const auto at = std::lower_bound(names_.begin(), names_.end(), name);
    return at == names_.end() || *at != name ? -1 : static_cast<int>(at - names_.begin());
}

void MixerAudio::fallSilent(int channel) {
    const int sound = sounds_[channel];
    sounds_[channel] = -1;
    // A tune that no channel plays any more gives its samples back (they are
    // megabytes; an effect is small and soon wanted again).
    if (sound < 0 || !bank_.loops(names_[sound])) return;
    if (std::find(sounds_.begin(), sounds_.end(), sound) == sounds_.end())
        bank_.rest(names_[sound]);
}

void MixerAudio::tick() {
    SilentAudio::tick();
    // The count decides: what has ended by it falls silent, even if a slow frame
    // left some of its samples unplayed.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (owners_[channel] != 0 && !isPlaying(owners_[channel])) {
            Mix_HaltChannel(channel);
            owners_[channel] = 0;
            fallSilent(channel);
        }
    }
}

std::unique_ptr<Audio> openAudio(const SoundBank& bank, bool wantDevice) {
    if (wantDevice) {
        std::string whyNot;
        std::unique_ptr<MixerAudio> mixer;
        {
            // Without a sound card the audio libraries would say so at length.
            QuietStderr quiet;
            mixer = MixerAudio::open(bank, &whyNot);
        }
        if (mixer) return mixer;
        std::fprintf(stderr, "bugstage: no sound device (%s); playing silently\n", whyNot.c_str());
    }
    return std::make_unique<SilentAudio>(bank);
}

}  // namespace bs
