/*
 * Renders a parsed effect or song to stereo samples. soundFrames() and renderSound() both size a
 * sound through effectFrames() or songFrames(), so the length told in advance and the rendered one
 * agree. Notes are added to mono tracks, the tracks are panned into one StereoMix, and finish()
 * sets the loudness of the whole before toPcm() converts it. The song path uses indices unchecked
 * and divides by pattern lengths, so it relies on the checks made in parsing.
 */
#include "platform/sound/sound_render.h"

#include <algorithm>
#include <cmath>

namespace bs {

namespace {

int64_t voiceStart(const EffectVoice& v) {
    return std::llround(v.start * synth::kSampleRate);
}

int64_t effectFrames(const EffectSource& e) {
    int64_t frames = 0;
    for (const EffectVoice& v : e.voices) {
        // Voices may overlap, so the length is the latest end of any voice, its envelope included,
        // and not a sum.
        frames = std::max(frames, voiceStart(v) + synth::noteFrames(v.patch, v.length));
    }
    return frames;
}

double framesPerStep(const SongSource& s) {
    return s.stepSeconds() * synth::kSampleRate;
}

int64_t songFrames(const SongSource& s) {
    // At 120 beats a minute and 4 steps a beat a step lasts 0.125 s: 16 steps loop after 2 s,
    // while a one-shot with a tail of 0.5 s gets 2.5 s. A loop needs no tail, because its tracks
    // wrap late sound round to the start.
    const double steps = s.totalSteps() * framesPerStep(s);
    return std::llround(s.loop ? steps : steps + s.tail * synth::kSampleRate);
}

synth::StereoMix renderEffect(const EffectSource& e) {
    const int64_t frames = effectFrames(e);
    synth::StereoMix mix = synth::makeMix(frames);
    uint32_t seed = 1;
    for (const EffectVoice& v : e.voices) {
        synth::Track track(frames, false);
        synth::Note note{voiceStart(v), v.pitch, v.length, 1, seed++ * 7919u};
        // addNote() ignores a note with an empty pitch list, so 0 Hz is put in, which the noise
        // oscillator plays as white noise.
        if (note.pitch.empty()) note.pitch = {{0, 0}};  // unpitched noise
        track.addNote(v.patch, note);
        synth::addTrack(mix, track, v.patch.pan);
    }
    synth::finish(mix, false, e.level);
    return mix;
}

synth::StereoMix renderSong(const SongSource& s) {
    const int64_t frames = songFrames(s);
    const double perStep = framesPerStep(s);
    std::vector<synth::Track> tracks(s.instruments.size(), synth::Track(frames, s.loop));
    int sectionStart = 0;
    for (int sectionIndex : s.order) {
        const SongSection& section = s.sections[sectionIndex];
        for (int patternIndex : section.patterns) {
            const SongPattern& pattern = s.patterns[patternIndex];
            const SongInstrument& inst = s.instruments[pattern.instrument];
            // resolveSong() made sure that this divides evenly: a 16-step pattern in a 32-step
            // section plays exactly twice.
            for (int repeat = 0; repeat < section.steps / pattern.steps; ++repeat) {
                for (const SongNote& n : pattern.notes) {
                    const int step = sectionStart + repeat * pattern.steps + n.step;
                    const double gate = n.length * s.stepSeconds() * inst.legato;
                    for (size_t k = 0; k < n.hz.size(); ++k) {
                        // Each note has noise of its own, the same in every render.
                        const uint32_t seed = static_cast<uint32_t>(
                            (step * 131 + pattern.instrument * 17 + k) * 2654435761u);
                        synth::Note note{
                            std::llround(step * perStep), {{0, n.hz[k]}}, gate, n.velocity, seed};
                        tracks[pattern.instrument].addNote(inst.patch, note);
                    }
                }
            }
        }
        sectionStart += section.steps;
    }
    synth::StereoMix mix = synth::makeMix(frames);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const SongInstrument& inst = s.instruments[i];
        // The echo reads the finished track, so it comes after all notes and before the mix.
        tracks[i].echo(inst.echoDelay, inst.echoFeedback, inst.echoMix);
        synth::addTrack(mix, tracks[i], inst.patch.pan);
    }
    synth::finish(mix, s.loop, s.level);
    return mix;
}

}  // namespace

int64_t soundFrames(const SoundSource& source) {
    if (const auto* e = std::get_if<EffectSource>(&source)) return effectFrames(*e);
    return songFrames(std::get<SongSource>(source));
}

bool soundLoops(const SoundSource& source) {
    const auto* s = std::get_if<SongSource>(&source);
    return s && s->loop;
}

synth::Pcm renderSound(const SoundSource& source) {
    if (const auto* e = std::get_if<EffectSource>(&source)) return synth::toPcm(renderEffect(*e));
    return synth::toPcm(renderSong(std::get<SongSource>(source)));
}

}  // namespace bs
