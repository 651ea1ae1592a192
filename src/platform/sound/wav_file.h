#pragma once
// 16-bit stereo WAV files at the synthesizer's rate: the rendered sounds the
// build leaves in the content folder.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/sound/synth.h"

namespace bs {

// Writes through a temporary file renamed into place, so a stopped build never
// leaves a half-written sound. False when the file could not be written.
bool writeWav(const std::filesystem::path& path, const synth::Pcm& pcm);
// The samples, or nullopt when the file is missing or not 16-bit stereo at our rate.
std::optional<synth::Pcm> readWav(const std::filesystem::path& path);
// Only the length in frames, read from the header.
std::optional<int64_t> wavFrames(const std::filesystem::path& path);

}  // namespace bs
