#pragma once
// Turns a parsed sound source into samples. The length of every sound follows
// from its source alone, so the game can know how long a sound lasts without
// rendering it.
#include <cstdint>

#include "platform/sound/sound_source.h"
#include "platform/sound/synth.h"

namespace bs {

// Frames (at synth::kSampleRate) that renderSound() gives for this source.
int64_t soundFrames(const SoundSource& source);
// Whether the sound is made to loop (a song with `loop yes`).
bool soundLoops(const SoundSource& source);

synth::Pcm renderSound(const SoundSource& source);

}  // namespace bs
