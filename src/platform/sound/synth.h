#pragma once
// The game's own little synthesizer: oscillators, envelopes, filters, noise, an
// echo, and the mixing of voices into a stereo buffer. Every sound of the game is
// made from these parts (see sound_source.h for the text that describes them).
// Rendering is deterministic: the same description gives the same samples.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bs::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

// Attack and decay in seconds, sustain as a level 0..1, release in seconds. With
// sustain 0 the sound is a pluck or a hit: it ends after attack and decay, however
// long the key is held.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    // Shortest attack and release we render: anything quicker is heard as a click.
    static constexpr double kMinAttack = 0.001;
    static constexpr double kMinRelease = 0.002;

    // Seconds from the key's press until the sound has died away, for a key held `gate` s.
    double duration(double gate) const;
    // Loudness 0..1 at `t` seconds after the press.
    double level(double t, double gate) const;
};

// How one voice sounds: the parameters shared by an effect's voice and a song's
// instrument.
struct Patch {
    Wave wave = Wave::Square;
    double duty = 0.5;  // share of a square wave's period spent high
    double gain = 0.5;
    double pan = 0;  // -1 left .. 1 right
    Envelope envelope;

    // The pitch moves exponentially from `pitchFrom` to `pitchTo` times the note's
    // frequency over `slideTime` seconds, then stays.
    double pitchFrom = 1;
    double pitchTo = 1;
    double slideTime = 0;

    double vibratoDepth = 0;  // semitones
    double vibratoRate = 5;   // Hz
    double vibratoDelay = 0;  // seconds before the vibrato sets in

    double detuneCents = 0;  // above 0: two oscillators this far apart, for a fuller tone

    FilterKind filter = FilterKind::None;
    double cutoff = 2000;     // Hz at the press
    double cutoffEnd = 2000;  // Hz after cutoffTime
    double cutoffTime = 0;
    double resonance = 0.707;  // the filter's Q
};

// A frequency that holds from `time` seconds after the press until the next step.
struct PitchStep {
    double time = 0;
    double hz = 440;
};

// One press of a key: when, how high, how long held, how hard.
struct Note {
    int64_t startFrame = 0;
    std::vector<PitchStep> pitch;  // at least one step; the first at time 0
    double gate = 0.1;             // seconds the key is held
    double velocity = 1;
    uint32_t seed = 1;  // noise of this note
};

// Frames from a note's press until it has died away.
int64_t noteFrames(const Patch& patch, double gate);

// A mono track that voices are added into. In a looping track, sound that runs
// past the end comes in again at the start, so the loop's seam is continuous.
class Track {
public:
    Track(int64_t frames, bool loop) : samples_(static_cast<size_t>(frames), 0.0f), loop_(loop) {}

    void addNote(const Patch& patch, const Note& note);
    // Repeats of the sound `delay` s later, each `feedback` times the last, mixed in at `mix`.
    void echo(double delay, double feedback, double mix);

    int64_t frames() const { return static_cast<int64_t>(samples_.size()); }
    bool loops() const { return loop_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    void add(int64_t frame, float value);
    std::vector<float> samples_;
    bool loop_;
};

// Interleaved stereo floats, full scale at 1.
struct StereoMix {
    std::vector<float> samples;  // left, right, left, right...
    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

StereoMix makeMix(int64_t frames);
// Adds a mono track, placed at `pan` (-1 left .. 1 right) with equal loudness.
void addTrack(StereoMix& mix, const Track& track, double pan);

// Makes the mix ready to play: removes any DC offset of a loop (the average over
// a loop is its DC, and taking it off keeps the seam intact), fades a one-shot's
// last few milliseconds to silence, and scales it so that its loudest sample
// reaches `peak` of full scale.
void finish(StereoMix& mix, bool loop, double peak);

// 16-bit stereo samples as the sound device takes them.
struct Pcm {
    std::vector<int16_t> samples;  // left, right, left, right...
    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

Pcm toPcm(const StereoMix& mix);

double noteHz(int midiNote);

}  // namespace bs::synth
