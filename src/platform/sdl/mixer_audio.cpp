#include "platform/sdl/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "platform/sdl/quiet_stderr.h"
#include "platform/sound/sound_bank.h"

namespace bs {

namespace {
constexpr int kBufferFrames = 1024;
// A second of 16-bit stereo samples.
constexpr std::size_t kSecond = 2 * static_cast<std::size_t>(synth::kSampleRate);

// Holds SDL's audio device locked for a scope: the device's thread mixes the
// voices, the game changes them.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

void SDLCALL mixInto(void* voices, Uint8* stream, int bytes) {
    MixerAudio::mix(*static_cast<std::vector<MixerAudio::Voice>*>(voices), stream, bytes);
}
}  // namespace

MixerAudio::MixerAudio(const SoundBank& bank)
    : SilentAudio(bank), bank_(bank), names_(bank.names()), voices_(kVoices) {}

void MixerAudio::startLoading() {
    // Effects are small and wanted at once; the long tunes come after them (only
    // mapped: a tune comes into memory as it plays).
    std::vector<std::string> order = names_;
    std::stable_partition(order.begin(), order.end(),
                          [&](const std::string& n) { return !bank_.loops(n); });
#ifdef __EMSCRIPTEN__
    // A page has no threads: the sounds are made one a frame (loadNext).
    toLoad_ = std::move(order);
    std::reverse(toLoad_.begin(), toLoad_.end());
#else
    loader_ = std::thread([this, order = std::move(order)] {
        for (const std::string& name : order) {
            if (stopLoading_) return;
            bank_.samples(name);
        }
    });
#endif
}

bool MixerAudio::loadNext() {
    if (toLoad_.empty()) return false;
    bank_.samples(toLoad_.back());
    toLoad_.pop_back();
    return true;
}

std::unique_ptr<MixerAudio> MixerAudio::open(const SoundBank& bank, std::string* whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (whyNot) *whyNot = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerAudio> mixer(new MixerAudio(bank));
    // No format changes allowed: SDL converts for the device if it must, so the
    // bank's 16-bit stereo samples are mixed as they are.
    SDL_AudioSpec wanted{};
    wanted.freq = synth::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = mixInto;
    wanted.userdata = &mixer->voices_;
    mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (mixer->device_ == 0) {
        if (whyNot) *whyNot = SDL_GetError();
        return nullptr;  // the destructor lets the audio subsystem go
    }
    mixer->startLoading();
    SDL_PauseAudioDevice(mixer->device_, 0);
    return mixer;
}

MixerAudio::~MixerAudio() {
    stopLoading_ = true;
    if (loader_.joinable()) loader_.join();
    // Closing waits for the device's thread, which mixes from this object.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::mix(std::vector<Voice>& voices, uint8_t* out, int bytes) {
    std::memset(out, 0, static_cast<std::size_t>(bytes));  // silence for signed samples
    const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(int16_t);
    // Voice by voice in order, each added onto the others with SDL's clipping
    // mix at its own volume; a looping voice goes round as often as it must.
    for (Voice& v : voices) {
        if (v.paused || !v.sounding() || v.count == 0) continue;
        std::size_t done = 0;
        while (done < wanted && v.sounding()) {
            if (v.at == v.count) v.at = 0;  // only a loop gets here
            const std::size_t n = std::min(wanted - done, v.count - v.at);
            SDL_MixAudioFormat(out + done * sizeof(int16_t),
                               reinterpret_cast<const Uint8*>(v.samples + v.at), AUDIO_S16SYS,
                               static_cast<Uint32>(n * sizeof(int16_t)), v.volume);
            v.at += n;
            done += n;
        }
    }
}

int MixerAudio::soundIndex(std::string_view name) const {
    const auto at = std::lower_bound(names_.begin(), names_.end(), name);
    return at == names_.end() || *at != name ? -1 : static_cast<int>(at - names_.begin());
}

int MixerAudio::voiceOf(int handle) const {
    if (handle <= 0) return -1;
    const auto at = std::find_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.owner == handle; });
    return at == voices_.end() ? -1 : static_cast<int>(at - voices_.begin());
}

void MixerAudio::halt(int voice) {
    Voice& v = voices_[voice];
    const int sound = v.sound;
    v = Voice{};
    // A tune that no voice plays any more gives its samples back (they are
    // megabytes; an effect is small and soon wanted again).
    if (sound < 0 || !bank_.loops(names_[sound])) return;
    if (std::none_of(voices_.begin(), voices_.end(),
                     [&](const Voice& other) { return other.sound == sound; }))
        bank_.rest(names_[sound]);
}

void MixerAudio::restBehind(Voice& v) {
    if (!v.samples || !v.loops || v.sound < 0) return;
    if (v.at < v.restedTo) v.restedTo = 0;  // it went round
    // A tune comes into memory as it plays; what it has left behind goes again
    // (it comes back from the file next time round), all but its first second,
    // where a loop goes round to, and the second just played.
    if (v.at < v.restedTo + kSecond || v.at < 3 * kSecond) return;
    bank_.rest(names_[v.sound], kSecond, v.at - kSecond);
    v.restedTo = v.at;
}

int MixerAudio::play(std::string_view name, bool loop) {
    const int handle = SilentAudio::play(name, loop);
    if (handle == 0 || !isPlaying(handle)) return handle;
    const int sound = soundIndex(name);
    if (sound < 0) return handle;
    const std::span<const int16_t> samples = bank_.samples(name);
    if (samples.empty()) return handle;
    DeviceLock lock(device_);
    // The first voice that is not sounding; a paused one still is. When all are
    // busy the sound is not heard, but it is counted all the same.
    const auto free =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sounding(); });
    if (free == voices_.end()) return handle;
    *free = Voice{.samples = samples.data(),
                  .count = samples.size(),
                  .loops = loop,
                  .sound = sound,
                  .owner = handle};
    return handle;
}

void MixerAudio::setGain(int handle, double gain) {
    SilentAudio::setGain(handle, gain);
    DeviceLock lock(device_);
    if (const int voice = voiceOf(handle); voice >= 0)
        voices_[voice].volume =
            static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * SDL_MIX_MAXVOLUME));
}

void MixerAudio::pause(int handle) {
    SilentAudio::pause(handle);
    DeviceLock lock(device_);
    if (const int voice = voiceOf(handle); voice >= 0) voices_[voice].paused = true;
}

void MixerAudio::resume(int handle) {
    SilentAudio::resume(handle);
    DeviceLock lock(device_);
    if (const int voice = voiceOf(handle); voice >= 0) voices_[voice].paused = false;
}

void MixerAudio::stopAll() {
    SilentAudio::stopAll();
    DeviceLock lock(device_);
    for (int voice = 0; voice < kVoices; ++voice) halt(voice);
}

void MixerAudio::tick() {
    SilentAudio::tick();
    // The count decides: what has ended by it falls silent, even if a slow frame
    // left some of its samples unplayed.
    DeviceLock lock(device_);
    for (int voice = 0; voice < kVoices; ++voice) {
        Voice& v = voices_[voice];
        if (v.owner != 0 && !isPlaying(v.owner))
            halt(voice);
        else
            restBehind(v);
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
