#pragma once
// Every sound of the game by name: its length, whether it loops, and its samples
// (16-bit stereo at 44100 Hz). The names are the sources' file names in the
// sound folder ("jump.sfx" is `jump`, "title.song" is `title`).
//
// Opening the bank reads only the small source texts, which tell each sound's
// length; the samples are read from the WAV file the build rendered beside each
// source, or rendered from the source when that file is missing or stale.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/sound_source.h"
#include "platform/sound/synth.h"

namespace bs {

class SoundBank {
public:
    static SoundBank open(const std::filesystem::path& soundFolder);
    // A bank of sources given as text, each with its file name ("jump.sfx").
    struct Text {
        std::string fileName;
        std::string text;
    };
    static SoundBank fromTexts(const std::vector<Text>& texts);

    SoundBank(SoundBank&&) noexcept;
    SoundBank& operator=(SoundBank&&) noexcept;
    ~SoundBank();

    // Sources that did not parse, as "file:line: message"; their sounds are absent.
    const std::vector<std::string>& problems() const { return problems_; }

    std::vector<std::string> names() const;  // sorted
    bool has(std::string_view name) const { return find(name) != nullptr; }
    int64_t frames(std::string_view name) const;  // 0 for an unknown name
    double seconds(std::string_view name) const;
    // Game ticks the sound lasts: its seconds times 60, rounded up.
    int ticks(std::string_view name) const;
    bool loops(std::string_view name) const;
    // The parsed source; nullptr for an unknown name.
    const SoundSource* source(std::string_view name) const;

    // The samples, made once and then kept; nullptr for an unknown name. Safe to
    // call from several threads (the mixer loads in the background).
    const synth::Pcm* pcm(std::string_view name) const;
    // Where the samples came from, once made: a rendered file, or rendered now.
    bool cameFromFile(std::string_view name) const;

    // The samples to play. A rendered file of the right length is mapped rather
    // than read, so only what is played comes into memory: an effect is brought in
    // at once (it is wanted without delay), a tune only as it plays. Otherwise
    // pcm()'s samples. Empty for an unknown name; safe from several threads.
    std::span<const int16_t> samples(std::string_view name) const;
    // A mapped sound gives back the pages of samples [from, to), or of them all
    // (they come back from the file if played again): a tune that stopped, or the
    // part of a playing tune it has left behind. Nothing for any other sound.
    void rest(std::string_view name, std::size_t from = 0, std::size_t to = SIZE_MAX) const;

private:
    struct Entry;
    SoundBank();
    const Entry* find(std::string_view name) const;
    void add(const std::string& fileName, std::string_view text, const std::filesystem::path& wav);

    std::vector<std::unique_ptr<Entry>> entries_;  // by name
    std::vector<std::string> problems_;
};

// Frames as game ticks, rounded up: a sound sounds in every tick it reaches into.
int ticksForFrames(int64_t frames);

}  // namespace bs
