#pragma once
// 16-bit stereo WAV files at the synthesizer's rate: the rendered sounds the
// build leaves in the content folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "platform/sound/synth.h"

namespace bs {

// Writes through a temporary file renamed into place, so a stopped build never
// leaves a half-written sound. False when the file could not be written.
bool writeWav(const std::filesystem::path& path, const synth::Pcm& pcm);
// The samples, or nullopt when the file is missing or not 16-bit stereo at our rate.
std::optional<synth::Pcm> readWav(const std::filesystem::path& path);
// Only the length in frames, read from the header.
std::optional<int64_t> wavFrames(const std::filesystem::path& path);

// A rendered file's samples mapped read-only instead of read: only the pages that
// are played come into memory, and rest() gives them back. The build replaces a
// file by renaming a new one over it, so a mapped file never changes under us.
class MappedWav {
public:
    // Nullptr when the file is missing, not ours (as readWav), shorter than its
    // header says, or when this machine's samples are not little-endian.
    static std::unique_ptr<MappedWav> open(const std::filesystem::path& path);
    ~MappedWav();
    MappedWav(const MappedWav&) = delete;
    MappedWav& operator=(const MappedWav&) = delete;

    std::span<const int16_t> samples() const { return {samples_, count_}; }
    int64_t frames() const { return static_cast<int64_t>(count_ / 2); }
    // Brings the samples into memory now (a short effect, wanted at once).
    void touch() const;
    // Asks the system to read the file ahead without bringing it into memory.
    void readAhead() const;
    // Lets the pages of samples [from, to) go, or of them all; they are read again
    // from the file if played again. Only whole pages inside the range go.
    void rest(std::size_t from = 0, std::size_t to = SIZE_MAX) const;

private:
    MappedWav(void* base, std::size_t length, const int16_t* samples, std::size_t count)
        : base_(base), length_(length), samples_(samples), count_(count) {}
    void* base_;
    std::size_t length_;
    const int16_t* samples_;
    std::size_t count_;
};

}  // namespace bs
