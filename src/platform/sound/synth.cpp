/*
 * Builds sound from oscillators, filters and envelopes. addNote() runs one note frame by frame:
 * the pitch drives one or two Oscillators, their sum goes through the Filter, and gain and
 * envelope shape it before add() sums it into the mono Track. echo(), addTrack(), finish() and
 * toPcm() follow in that order, as each needs the complete result of the step before. noteFrames()
 * and Envelope::level() rest on the same envelope times, so a note ends where its level reaches
 * zero.
 */
#include "platform/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bs::synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Pitch, vibrato and filter settings are refreshed this often (frames); finer
// steps are not heard and cost time.
constexpr int kControlFrames = 16;
// A one-shot ends with a fade this long, in case anything still sounds at its end.
constexpr double kEndFade = 0.01;

// Softens the jump of a square or saw wave so that high notes do not alias
// into harsh tones (the polynomial band-limited step).
double polyBlep(double phase, double step) {
    // The correction climbs from 0 to 1 in the last step before the wrap and from -1 back to 0 in
    // the first step after it, which spreads the jump over two frames. The phase must lie in [0,
    // 1). A step of 0 takes neither branch, so nothing is divided by zero.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// A xorshift generator. A state of 0 would stay 0 for good, which is why addNote() sets the lowest
// bit of each seed.
uint32_t nextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double randomSigned(uint32_t& state) {
    return nextRandom(state) / 2147483648.0 - 1.0;
}

// One oscillator; every wave starts at zero and averages zero.
struct Oscillator {
    double phase = 0;
    double held = 0;  // the noise value being held
    bool primed = false;
    uint32_t rng = 1;

    double next(const Patch& p, double hz) {
        const double step = std::min(hz / kSampleRate, 0.5);
        double v = 0;
        switch (p.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle: {
                double shifted = phase + 0.75;
                if (shifted >= 1) shifted -= 1;
                v = 4 * std::abs(shifted - 0.5) - 1;
                break;
            }
            case Wave::Square: {
                v = phase < p.duty ? 1.0 : -1.0;
                v += polyBlep(phase, step);
                // The falling edge sits where the phase equals the duty, so the phase is shifted
                // to make that edge the wrap that polyBlep() expects.
                double fall = phase + 1 - p.duty;
                if (fall >= 1) fall -= 1;
                v -= polyBlep(fall, step);
                // With a duty of 0.25 the plain wave averages -0.5; taking that off gives levels
                // of 1.5 and -0.5.
                v -= 2 * p.duty - 1;  // a narrow pulse is not centred on zero
                break;
            }
            case Wave::Saw: {
                double shifted = phase + 0.5;  // starts at zero
                if (shifted >= 1) shifted -= 1;
                v = 2 * shifted - 1 - polyBlep(shifted, step);
                break;
            }
            case Wave::Noise:
                // Noise at a pitch holds each random value for one period: lower
                // pitches rumble, and no pitch at all is plain white noise.
                if (hz <= 0 || hz >= kSampleRate) return randomSigned(rng);
                if (!primed) held = randomSigned(rng), primed = true;
                phase += hz / kSampleRate;
                if (phase >= 1) {
                    phase -= std::floor(phase);
                    held = randomSigned(rng);
                }
                return held;
        }
        phase += step;
        if (phase >= 1) phase -= std::floor(phase);
        return v;
    }
};

// The state-variable filter in its trapezoidal form, which stays stable while the
// cutoff moves.
struct Filter {
    double ic1 = 0, ic2 = 0;
    double a1 = 0, a2 = 0, a3 = 0, k = 1;

    // Sets the coefficients but leaves ic1 and ic2 alone, so the filter can be retuned in mid-note
    // without losing its state. It must run before the first next(). The cutoff is held below half
    // the sample rate, where the tangent runs to infinity.
    void tune(double cutoff, double q) {
        const double fc = std::clamp(cutoff, 20.0, kSampleRate * 0.45);
        const double g = std::tan(std::numbers::pi * fc / kSampleRate);
        k = 1 / std::max(q, 0.1);
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    double next(FilterKind kind, double v0) {
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (kind) {
            case FilterKind::Lowpass:
                return v2;
            case FilterKind::Highpass:
                return v0 - k * v1 - v2;
            case FilterKind::Bandpass:
                return v1;
            case FilterKind::None:
                break;
        }
        return v0;
    }
};

double attackOf(const Envelope& e) {
    return std::max(e.attack, Envelope::kMinAttack);
}
double releaseOf(const Envelope& e) {
    return std::max(e.release, Envelope::kMinRelease);
}

// Moves from `from` to `to` over `time` seconds along an exponential path.
double glide(double from, double to, double time, double t) {
    // With a time of 0 the value is `to` at once. The exponential path needs both ends above zero;
    // otherwise `from` holds until the time is up. From 1 to 0.25 over 0.2 s it passes 0.5 at 0.1
    // s.
    if (time <= 0 || t >= time || from <= 0 || to <= 0) return t >= time ? to : from;
    return from * std::pow(to / from, t / time);
}

// Takes the last step that has begun. The steps must be in order of time, and addNote() has
// already turned away an empty list.
double pitchAt(const std::vector<PitchStep>& steps, double t) {
    double hz = steps.front().hz;
    for (const PitchStep& s : steps) {
        if (s.time > t) break;
        hz = s.hz;
    }
    return hz;
}

}  // namespace

// Must agree with level(). Without sustain the sound is over after attack and decay, however long
// the key is held; otherwise the release follows the gate.
double Envelope::duration(double gate) const {
    if (sustain <= 0) return attackOf(*this) + std::max(decay, 0.0);
    return std::max(gate, 0.0) + releaseOf(*this);
}

double Envelope::level(double t, double gate) const {
    const double a = attackOf(*this);
    const double d = std::max(decay, 0.0);
    auto held = [&](double at) {
        if (at < a) return at / a;
        if (at < a + d) {
            const double x = 1 - (at - a) / d;
            // Squared, so the fall is steep at first: with a sustain of 0.5 the level halfway
            // through the decay is 0.5 + 0.5 * 0.25 = 0.625.
            return sustain + (1 - sustain) * x * x;
        }
        return sustain;
    };
    if (t < 0) return 0;
    if (sustain <= 0) return t < a + d ? held(t) : 0.0;
    if (t < gate) return held(t);
    const double r = releaseOf(*this);
    if (t >= gate + r) return 0;
    const double x = 1 - (t - gate) / r;
    // The release starts from the level reached at the gate, so letting go in mid-attack makes no
    // jump.
    return held(std::max(gate, 0.0)) * x * x;
}

int64_t noteFrames(const Patch& patch, double gate) {
    return static_cast<int64_t>(std::ceil(patch.envelope.duration(gate) * kSampleRate));
}

void Track::add(int64_t frame, float value) {
    const int64_t n = frames();
    if (n == 0) return;
    if (loop_) {
        // Sound past the end of a loop comes round to its start: with n = 1000, frame 1005 lands
        // on 5. A one-shot drops it instead.
        frame %= n;
    } else if (frame >= n) {
        return;
    }
    samples_[static_cast<size_t>(frame)] += value;
}

void Track::addNote(const Patch& p, const Note& note) {
    if (note.pitch.empty()) return;
    const int64_t length = noteFrames(p, note.gate);
    const bool doubled = p.detuneCents > 0;
    // An octave has 1200 cents; dividing by 2400 puts half the detune on each side, so 10 cents
    // move one oscillator 5 up and the other 5 down.
    const double spread = doubled ? std::pow(2.0, p.detuneCents / 2400) : 1.0;
    Oscillator osc[2];
    osc[0].rng = note.seed | 1;
    osc[1].rng = (note.seed * 2654435761u) | 1;
    Filter filter;
    double hz = 0;
    const double loudness = p.gain * note.velocity * (doubled ? 0.5 : 1.0);
    for (int64_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // This also holds for i = 0, which sets the pitch and the filter before the first sample
        // is made.
        if (i % kControlFrames == 0) {
            hz = pitchAt(note.pitch, t) * glide(p.pitchFrom, p.pitchTo, p.slideTime, t);
            if (p.vibratoDepth > 0 && t > p.vibratoDelay) {
                // The vibrato fades in over a tenth of a second instead of starting at full depth.
                const double since = t - p.vibratoDelay;
                const double depth = p.vibratoDepth * std::min(since / 0.1, 1.0);
                hz *= std::pow(2.0, depth * std::sin(kTwoPi * p.vibratoRate * since) / 12);
            }
            if (p.filter != FilterKind::None) {
                filter.tune(glide(p.cutoff, p.cutoffEnd, p.cutoffTime, t), p.resonance);
            }
        }
        double v = osc[0].next(p, hz * spread);
        if (doubled) v += osc[1].next(p, hz / spread);
        if (p.filter != FilterKind::None) v = filter.next(p.filter, v);
        add(note.startFrame + i, static_cast<float>(v * loudness * p.envelope.level(t, note.gate)));
    }
}

void Track::echo(double delay, double feedback, double mix) {
    const int64_t d = std::llround(delay * kSampleRate);
    const int64_t n = frames();
    if (d <= 0 || n == 0 || mix <= 0) return;
    // The echoes build up in a line of their own, so samples_ stays dry until the end. A single
    // click of 1 with feedback 0.5 and mix 0.4 comes back at 0.4, 0.2 and 0.1.
    std::vector<float> echoes(samples_.size(), 0.0f);
    // A loop's echoes come round from its end, so the line runs over the loop twice:
    // the first pass only fills it.
    const int passes = loop_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int64_t i = 0; i < n; ++i) {
            int64_t from = i - d;
            if (from < 0) {
                if (!loop_) continue;
                // The delay may exceed the loop, and % keeps the sign: with n = 10, a `from` of
                // -25 becomes -5 and then 5.
                from = ((from % n) + n) % n;
            }
            echoes[i] = static_cast<float>(samples_[from] + feedback * echoes[from]);
        }
    }
    for (int64_t i = 0; i < n; ++i) samples_[i] += static_cast<float>(mix * echoes[i]);
}

StereoMix makeMix(int64_t frames) {
    StereoMix mix;
    mix.samples.assign(static_cast<size_t>(frames) * 2, 0.0f);
    return mix;
}

void addTrack(StereoMix& mix, const Track& track, double pan) {
    // Equal loudness across the field: the centre gets both channels at full.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    // At pan 0 both factors are cos(pi/4) * sqrt(2) = 1; hard left gives about 1.41 and 0.
    const float left = static_cast<float>(std::cos(angle) * std::numbers::sqrt2);
    const float right = static_cast<float>(std::sin(angle) * std::numbers::sqrt2);
    const int64_t n = std::min(mix.frames(), track.frames());
    const std::vector<float>& s = track.samples();
    for (int64_t i = 0; i < n; ++i) {
        mix.samples[2 * i] += left * s[i];
        mix.samples[2 * i + 1] += right * s[i];
    }
}

void finish(StereoMix& mix, bool loop, double peak) {
    const int64_t n = mix.frames();
    if (n == 0) return;
    if (loop) {
        for (int c = 0; c < 2; ++c) {
            double sum = 0;
            for (int64_t i = 0; i < n; ++i) sum += mix.samples[2 * i + c];
            const float mean = static_cast<float>(sum / n);
            for (int64_t i = 0; i < n; ++i) mix.samples[2 * i + c] -= mean;
        }
    } else {
        const int64_t fade = std::min<int64_t>(n, std::llround(kEndFade * kSampleRate));
        for (int64_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            mix.samples[2 * (n - 1 - i)] *= g;
            mix.samples[2 * (n - 1 - i) + 1] *= g;
        }
    }
    // Measured after the offset is removed or the end faded, so that the loudest sample left is
    // the one brought to `peak`. Quiet mixes are raised as loud ones are lowered: 2.0 with a peak
    // of 0.7 is scaled by 0.35. Silence returns early, as it would divide by zero.
    float loudest = 0;
    for (float s : mix.samples) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    const float scale = static_cast<float>(peak) / loudest;
    for (float& s : mix.samples) s *= scale;
}

Pcm toPcm(const StereoMix& mix) {
    Pcm pcm;
    pcm.samples.resize(mix.samples.size());
    for (size_t i = 0; i < mix.samples.size(); ++i) {
        const double v = std::clamp(static_cast<double>(mix.samples[i]), -1.0, 1.0);
        // 1 and -1 map to 32767 and -32767, and the clamp above keeps the cast within 16 bits.
        pcm.samples[i] = static_cast<int16_t>(std::lround(v * 32767));
    }
    return pcm;
}

double noteHz(int midiNote) {
    // Note 69 is 440 Hz and 12 notes up double it, so 81 gives 880.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

}  // namespace bs::synth
