#pragma once
// The text that describes a sound: an effect (".sfx", voices given by their
// parameters) or a song (".song", instruments, note patterns, sections and their
// order). docs/sound.md describes both formats.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sound/synth.h"

namespace bs {

// One voice of an effect: a patch heard from `start` s on, its key held `length` s.
struct EffectVoice {
    synth::Patch patch;
    double start = 0;
    double length = 0.1;
    std::vector<synth::PitchStep> pitch;  // empty: unpitched noise
};

struct EffectSource {
    double level = 0.7;  // loudest sample, as a share of full scale
    std::vector<EffectVoice> voices;
};

struct SongInstrument {
    std::string name;
    synth::Patch patch;
    double hitHz = 0;     // the pitch of a hit ('x'), for drums
    double legato = 0.9;  // share of a note's steps that its key is held
    double echoDelay = 0, echoFeedback = 0, echoMix = 0;
};

struct SongNote {
    int step = 0;            // from the pattern's start
    int length = 1;          // steps
    std::vector<double> hz;  // more than one: a chord
    double velocity = 1;
};

struct SongPattern {
    std::string name;
    int instrument = 0;
    int steps = 0;
    std::vector<SongNote> notes;
};

// Patterns heard together; a shorter one repeats to fill the longest.
struct SongSection {
    std::string name;
    std::vector<int> patterns;
    int steps = 0;
};

struct SongSource {
    double tempo = 120;  // beats a minute
    int stepsPerBeat = 4;
    int stepsPerBar = 16;
    bool loop = true;
    double tail = 0.5;  // seconds a one-shot song rings on after its last step
    double level = 0.7;
    std::vector<SongInstrument> instruments;
    std::vector<SongPattern> patterns;
    std::vector<SongSection> sections;
    std::vector<int> order;  // sections, in playing order

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int totalSteps() const;
};

using SoundSource = std::variant<EffectSource, SongSource>;

// A source, or the first fault found in its text and the line it is on (from 1).
struct ParseResult {
    std::optional<SoundSource> source;
    int line = 0;
    std::string error;
    bool ok() const { return source.has_value(); }
};

ParseResult parseEffect(std::string_view text);
ParseResult parseSong(std::string_view text);

// By the file's extension: ".sfx" or ".song"; anything else is not a sound source.
bool isSoundSourceFile(std::string_view fileName);
ParseResult parseSoundFile(std::string_view fileName, std::string_view text);

// "C4", "F#5", "Bb3" as a frequency; nullopt for anything else.
std::optional<double> parseNoteName(std::string_view text);

}  // namespace bs
