/*
 * Reads the line-based text of an effect or a song into an EffectSource or a SongSource.
 * splitLines() cuts the text into Lines of words, and readEffect() or readSong() walks them in
 * order: an unindented line closes the open voice, instrument or pattern, and indented lines fill
 * the one that is open. Songs keep their section and order lines aside until resolveSong() can
 * look up the names. The first fault found is thrown as a Fault from any depth, and parseWith()
 * turns it into a ParseResult.
 */
#include "platform/sound/sound_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/text/number_text.h"
#include "platform/text/text_file.h"

namespace bs {

namespace {

// One line with its comment cut off. The words are views, not copies, so the text behind them must
// outlive the Line. key() needs at least one word, which splitLines() ensures by dropping blank
// lines.
struct Line {
    int number = 0;
    bool indented = false;
    std::vector<std::string_view> words;
    std::string_view key() const { return words.front(); }
};

struct Fault {
    int line;
    std::string message;
};

[[noreturn]] void fail(const Line& line, std::string message) {
    throw Fault{line.number, std::move(message)};
}

std::string quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

std::vector<Line> splitLines(std::string_view text, int* lineCount) {
    std::vector<Line> lines;
    bs::text::LineReader reader(text);
    for (std::string_view raw; reader.next(&raw);) {
        // A comment starts with '#' at the start of a line or after a space; the
        // sharp of "F#4" is no comment.
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '#' && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
                raw = raw.substr(0, i);
                break;
            }
        }
        // The comment is already cut here, so an indented line that held only a comment has no
        // words left and is dropped below, instead of counting as a line outside a voice.
        Line line{reader.number(), !raw.empty() && (raw[0] == ' ' || raw[0] == '\t'), {}};
        size_t i = 0;
        while (i < raw.size()) {
            while (i < raw.size() && std::isspace(static_cast<unsigned char>(raw[i]))) ++i;
            const size_t start = i;
            while (i < raw.size() && !std::isspace(static_cast<unsigned char>(raw[i]))) ++i;
            if (i > start) line.words.push_back(raw.substr(start, i - start));
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    *lineCount = std::max(reader.number(), 1);  // a fault of the whole text points at its last line
    return lines;
}

// Checks the count of values, the key itself not counted. Callers run it before they read words by
// index, because number() and its like use at(), whose exception is not a Fault.
void expectWords(const Line& line, size_t least, size_t most) {
    const size_t given = line.words.size() - 1;
    if (given < least || given > most) {
        std::string wanted = std::to_string(least);
        if (most != least) wanted += most > 99 ? " or more" : " to " + std::to_string(most);
        fail(line,
             quoted(line.key()) + " takes " + wanted + " values, not " + std::to_string(given));
    }
}

double number(const Line& line, size_t i, double lo, double hi) {
    const std::string_view w = line.words.at(i);
    double v = 0;
    if (!text::readNumber(w, &v) || !std::isfinite(v)) {
        fail(line, quoted(w) + " is not a number");
    }
    if (v < lo || v > hi) {
        auto text = [](double x) {
            // std::to_string() gives six decimals: 0.050000 is cut to 0.05, and 10.000000 first to
            // "10." and then to 10.
            std::string s = std::to_string(x);
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
            return s;
        };
        fail(line, quoted(line.key()) + " must be from " + text(lo) + " to " + text(hi) + ", not " +
                       std::string(w));
    }
    return v;
}

int wholeNumber(const Line& line, size_t i, int lo, int hi) {
    const double v = number(line, i, lo, hi);
    if (v != std::floor(v)) fail(line, quoted(line.key()) + " must be a whole number");
    return static_cast<int>(v);
}

// A frequency in hertz, or a note name.
double pitch(const Line& line, size_t i) {
    // number() throws for a word it cannot read, so the note name has to be tried first. A plain
    // "440" starts with no letter from A to G and falls through.
    if (auto hz = parseNoteName(line.words.at(i))) return *hz;
    return number(line, i, 1, 20000);
}

bool yesNo(const Line& line, size_t i) {
    const std::string_view w = line.words.at(i);
    if (w == "yes") return true;
    if (w == "no") return false;
    fail(line, quoted(line.key()) + " is yes or no, not " + quoted(w));
}

// The keys that an effect's voice and a song's instrument share.
bool patchKey(synth::Patch& p, const Line& line) {
    using synth::FilterKind;
    using synth::Wave;
    // The result is false only for a key not known here, so the caller can try its own keys next;
    // a known key with a bad value throws.
    const std::string_view key = line.key();
    if (key == "wave") {
        expectWords(line, 1, 1);
        static const std::map<std::string_view, Wave> waves{{"sine", Wave::Sine},
                                                            {"triangle", Wave::Triangle},
                                                            {"square", Wave::Square},
                                                            {"saw", Wave::Saw},
                                                            {"noise", Wave::Noise}};
        const auto found = waves.find(line.words[1]);
        if (found == waves.end()) {
            fail(line, "unknown wave " + quoted(line.words[1]) +
                           " (sine, triangle, square, saw or noise)");
        }
        p.wave = found->second;
    } else if (key == "duty") {
        expectWords(line, 1, 1);
        p.duty = number(line, 1, 0.05, 0.95);
    } else if (key == "gain") {
        expectWords(line, 1, 1);
        p.gain = number(line, 1, 0, 4);
    } else if (key == "pan") {
        expectWords(line, 1, 1);
        p.pan = number(line, 1, -1, 1);
    } else if (key == "envelope") {
        expectWords(line, 4, 4);
        p.envelope = {number(line, 1, 0, 10), number(line, 2, 0, 10), number(line, 3, 0, 1),
                      number(line, 4, 0, 10)};
    } else if (key == "slide") {
        expectWords(line, 1, 1);
        p.slideTime = number(line, 1, 0.001, 10);
    } else if (key == "glide") {
        expectWords(line, 2, 2);
        // The offset in semitones becomes a factor on the note's pitch: 12 starts an octave above
        // at 2, -12 an octave below at 0.5, and the slide ends on the note itself at 1.
        p.pitchFrom = std::pow(2.0, number(line, 1, -24, 24) / 12);
        p.pitchTo = 1;
        p.slideTime = number(line, 2, 0.001, 10);
    } else if (key == "vibrato") {
        expectWords(line, 2, 3);
        p.vibratoDepth = number(line, 1, 0, 12);
        p.vibratoRate = number(line, 2, 0.1, 40);
        p.vibratoDelay = line.words.size() > 3 ? number(line, 3, 0, 10) : 0;
    } else if (key == "detune") {
        expectWords(line, 1, 1);
        p.detuneCents = number(line, 1, 0, 100);
    } else if (key == "filter") {
        expectWords(line, 2, 4);
        static const std::map<std::string_view, FilterKind> kinds{
            {"lowpass", FilterKind::Lowpass},
            {"highpass", FilterKind::Highpass},
            {"bandpass", FilterKind::Bandpass}};
        const auto found = kinds.find(line.words[1]);
        if (found == kinds.end()) {
            fail(line,
                 "unknown filter " + quoted(line.words[1]) + " (lowpass, highpass or bandpass)");
        }
        // Four words are the key, the kind and two cutoffs, as in "filter lowpass 200 2000".
        // expectWords() lets that count through, but an end cutoff is of no use without the time
        // to reach it.
        if (line.words.size() == 4) fail(line, "a moving filter needs its end cutoff and time");
        p.filter = found->second;
        p.cutoff = number(line, 2, 20, 20000);
        p.cutoffEnd = line.words.size() > 3 ? number(line, 3, 20, 20000) : p.cutoff;
        p.cutoffTime = line.words.size() > 4 ? number(line, 4, 0.001, 10) : 0;
    } else if (key == "resonance") {
        expectWords(line, 1, 1);
        p.resonance = number(line, 1, 0.3, 20);
    } else {
        return false;
    }
    return true;
}

// `pitch A [B]`: starts at A and slides to B.
double pitchKey(synth::Patch& p, const Line& line) {
    expectWords(line, 1, 2);
    const double from = pitch(line, 1);
    p.pitchFrom = 1;
    // The slide is kept as a ratio: "pitch 880 440" returns 880 and sets pitchTo to 0.5, which
    // then bends whatever note the patch plays. pitch() gives values above zero, so the division
    // holds.
    p.pitchTo = line.words.size() > 2 ? pitch(line, 2) / from : 1;
    return from;
}

// ---- effects -----------------------------------------------------------------

struct VoiceDraft {
    EffectVoice voice;
    // Kept so that a fault found only when the voice is closed can point at its opening line.
    Line header;
    bool hasPitch = false, hasNotes = false;
};

void voiceKey(VoiceDraft& d, const Line& line) {
    EffectVoice& v = d.voice;
    const std::string_view key = line.key();
    if (patchKey(v.patch, line)) return;
    if (key == "start") {
        expectWords(line, 1, 1);
        v.start = number(line, 1, 0, 30);
    } else if (key == "length") {
        expectWords(line, 1, 1);
        v.length = number(line, 1, 0, 30);
    } else if (key == "pitch") {
        if (d.hasNotes) fail(line, "a voice takes either 'pitch' or 'notes', not both");
        v.pitch = {{0, pitchKey(v.patch, line)}};
        d.hasPitch = true;
    } else if (key == "notes") {
        if (d.hasPitch) fail(line, "a voice takes either 'pitch' or 'notes', not both");
        expectWords(line, 2, 1000);
        const double step = number(line, 1, 0.001, 10);
        v.pitch.clear();
        for (size_t i = 2; i < line.words.size(); ++i) {
            // Word 2 is the first note and sounds at time 0: "notes 0.1 C4 E4 G4" gives steps at
            // 0, 0.1 and 0.2 s. The times rise, as pitchAt() expects.
            v.pitch.push_back({step * static_cast<double>(i - 2), pitch(line, i)});
        }
        d.hasNotes = true;
    } else {
        fail(line, "unknown key " + quoted(key) + " in a voice");
    }
}

// Runs once the voice has all its lines, because they may come in any order. An unpitched noise
// voice keeps its pitch list empty, and renderEffect() fills in 0 Hz. The voice is moved out, so
// the draft must not be used again.
void finishVoice(VoiceDraft& d, EffectSource& effect) {
    EffectVoice& v = d.voice;
    if (v.pitch.empty() && v.patch.wave != synth::Wave::Noise) {
        fail(d.header, "this voice needs a 'pitch' or 'notes' (only noise may go without)");
    }
    // A slide with no time of its own stretches over the whole length of the voice, which is not
    // settled until now.
    if (v.patch.pitchTo != 1 && v.patch.slideTime == 0) v.patch.slideTime = v.length;
    effect.voices.push_back(std::move(v));
}

SoundSource readEffect(const std::vector<Line>& lines, int lineCount) {
    EffectSource effect;
    std::optional<VoiceDraft> draft;
    for (const Line& line : lines) {
        if (line.indented) {
            if (!draft) fail(line, "indented line outside a voice");
            voiceKey(*draft, line);
            continue;
        }
        // An unindented line ends the open voice whatever its key, so indented lines that follow
        // 'level' are outside a voice.
        if (draft) finishVoice(*draft, effect), draft.reset();
        if (line.key() == "level") {
            expectWords(line, 1, 1);
            effect.level = number(line, 1, 0.01, 0.98);
        } else if (line.key() == "voice") {
            expectWords(line, 0, 0);
            draft = VoiceDraft{{}, line};
        } else {
            fail(line, "unknown key " + quoted(line.key()) + " (level or voice)");
        }
    }
    if (draft) finishVoice(*draft, effect);
    if (effect.voices.empty()) throw Fault{lineCount, "the effect has no voice"};
    return effect;
}

// ---- songs -------------------------------------------------------------------

struct PatternDraft {
    Line header;
    // Carried from one indented line to the next, so a bar may run over a line break; canHold does
    // the same for a held note.
    int stepsSinceBar = 0;
    bool usesBars = false;
    bool canHold = false;  // the last step was a note or its hold
};

struct SongDraft {
    SongSource song;
    // Names to positions in the song's vectors. std::less<> lets find() take a string_view without
    // building a string.
    std::map<std::string, int, std::less<>> instruments, patterns, sections;
    std::vector<Line> sectionLines, orderLines;
    bool barGiven = false;
};

// Compares the steps since the last bar line with a full bar, but only once the pattern has used
// '|'. A count of 0 passes, so a bar line may open or close the pattern. With 16 steps to a bar,
// "x . . . |" is a fault.
void checkBar(const SongSource& song, PatternDraft& d, const Line& line) {
    if (d.usesBars && d.stepsSinceBar != 0 && d.stepsSinceBar != song.stepsPerBar) {
        fail(line, "a bar of " + std::to_string(d.stepsSinceBar) + " steps in pattern " +
                       quoted(d.header.words[1]) + " (a bar has " +
                       std::to_string(song.stepsPerBar) + ")");
    }
    d.stepsSinceBar = 0;
}

// Turns each word but '|' into one step of the open pattern, which is the last in the list. "C4 -
// - ." gives one note at step 0 with length 3 and adds 4 steps to the pattern.
void patternLine(SongDraft& s, PatternDraft& d, const Line& line) {
    SongPattern& p = s.song.patterns.back();
    const SongInstrument& instrument = s.song.instruments[p.instrument];
    for (std::string_view w : line.words) {
        if (w == "|") {
            d.usesBars = true;
            checkBar(s.song, d, line);
            continue;
        }
        if (w == "-") {
            if (!d.canHold) fail(line, "a hold '-' must follow a note");
            // canHold is set only after a note was added, so back() exists here.
            ++p.notes.back().length;
        } else if (w == ".") {
            d.canHold = false;
        } else {
            SongNote note{p.steps, 1, {}, 1};
            if (w == "x" || w == "o") {
                if (instrument.hitHz <= 0 && instrument.patch.wave != synth::Wave::Noise) {
                    fail(line, "instrument " + quoted(instrument.name) +
                                   " has no 'pitch' for a hit 'x': give it one or write notes");
                }
                note.hz = {instrument.hitHz};
                note.velocity = w == "x" ? 1.0 : 0.5;
            } else {
                std::string_view chord = w;
                if (chord.back() == '\'') chord.remove_suffix(1), note.velocity = 0.6;
                size_t at = 0;
                // The bound includes the end itself, so that "C4+" yields an empty last name and
                // is refused.
                while (at <= chord.size()) {
                    size_t plus = chord.find('+', at);
                    if (plus == std::string_view::npos) plus = chord.size();
                    const auto hz = parseNoteName(chord.substr(at, plus - at));
                    if (!hz) fail(line, "unknown step " + quoted(w));
                    note.hz.push_back(*hz);
                    at = plus + 1;
                }
            }
            p.notes.push_back(std::move(note));
            d.canHold = true;
        }
        ++p.steps;
        ++d.stepsSinceBar;
    }
}

// Closes the last bar as a '|' would, but reports a wrong one at the pattern's header. Empty
// patterns are refused because resolveSong() and renderSong() divide by the step count.
void finishPattern(SongDraft& s, PatternDraft& d) {
    checkBar(s.song, d, d.header);
    if (s.song.patterns.back().steps == 0) fail(d.header, "the pattern has no steps");
}

void instrumentKey(SongInstrument& inst, const Line& line) {
    const std::string_view key = line.key();
    if (patchKey(inst.patch, line)) return;
    if (key == "pitch") {
        // Only hits take this pitch, but the slide ratio goes into the patch and so bends written
        // notes too.
        inst.hitHz = pitchKey(inst.patch, line);
    } else if (key == "legato") {
        expectWords(line, 1, 1);
        inst.legato = number(line, 1, 0.05, 1);
    } else if (key == "echo") {
        expectWords(line, 3, 3);
        inst.echoDelay = number(line, 1, 0.01, 2);
        inst.echoFeedback = number(line, 2, 0, 0.9);
        inst.echoMix = number(line, 3, 0, 1);
    } else {
        fail(line, "unknown key " + quoted(key) + " in an instrument");
    }
}

void finishInstrument(SongInstrument& inst) {
    synth::Patch& p = inst.patch;
    if (p.pitchTo != 1 && p.slideTime == 0) {
        // An instrument has no single note length to slide over, so the slide fills attack and
        // decay: 0.01 s and 0.1 s give 0.11 s. This waits for the end of the instrument, as the
        // envelope may be written after the pitch.
        p.slideTime = p.envelope.attack + p.envelope.decay;
    }
}

// Only checks the name; the caller enters it in the map, with the vector's size as its index,
// before it appends the element.
std::string newName(const std::map<std::string, int, std::less<>>& names, const Line& line,
                    const char* what) {
    const std::string name(line.words.at(1));
    if (names.count(name)) fail(line, std::string("a second ") + what + " named " + quoted(name));
    return name;
}

// Runs after all lines are read, so a section may name patterns, and an order may name sections,
// that are written further down.
void resolveSong(SongDraft& s, int lineCount) {
    SongSource& song = s.song;
    for (size_t i = 0; i < s.sectionLines.size(); ++i) {
        const Line& line = s.sectionLines[i];
        // readSong() appends a section and its line together, so the same i fits both lists.
        SongSection& section = song.sections[i];
        for (size_t w = 2; w < line.words.size(); ++w) {
            const auto found = s.patterns.find(line.words[w]);
            if (found == s.patterns.end()) fail(line, "no pattern named " + quoted(line.words[w]));
            section.patterns.push_back(found->second);
            section.steps = std::max(section.steps, song.patterns[found->second].steps);
        }
        // The check needs the final longest length, hence a second pass: in 32 steps a pattern of
        // 16 repeats twice, but one of 12 leaves 8 over and is refused.
        for (int p : section.patterns) {
            if (section.steps % song.patterns[p].steps != 0) {
                fail(line, "pattern " + quoted(song.patterns[p].name) + " has " +
                               std::to_string(song.patterns[p].steps) +
                               " steps, which do not fill the section's " +
                               std::to_string(section.steps) + " evenly");
            }
        }
    }
    for (const Line& line : s.orderLines) {
        for (size_t w = 1; w < line.words.size(); ++w) {
            // "A*2 B" becomes A, A, B; a name without a star plays once.
            std::string_view item = line.words[w];
            int times = 1;
            if (const size_t star = item.find('*'); star != std::string_view::npos) {
                const std::string_view count = item.substr(star + 1);
                const auto [end, ec] =
                    std::from_chars(count.data(), count.data() + count.size(), times);
                // A count that stops short of the end catches "A*2x", and an empty one, as in
                // "A*", gives an error code.
                if (ec != std::errc() || end != count.data() + count.size() || times < 1 ||
                    times > 999) {
                    fail(line, "bad repeat " + quoted(item) + " (write name*2)");
                }
                item = item.substr(0, star);
            }
            const auto found = s.sections.find(item);
            if (found == s.sections.end()) fail(line, "no section named " + quoted(item));
            for (int t = 0; t < times; ++t) song.order.push_back(found->second);
        }
    }
    if (song.order.empty()) throw Fault{lineCount, "the song has no 'order'"};
}

SoundSource readSong(const std::vector<Line>& lines, int lineCount) {
    SongDraft s;
    SongSource& song = s.song;
    SongInstrument* instrument = nullptr;
    std::optional<PatternDraft> pattern;
    for (const Line& line : lines) {
        const std::string_view key = line.key();
        if (line.indented) {
            if (instrument) {
                instrumentKey(*instrument, line);
            } else if (pattern) {
                patternLine(s, *pattern, line);
            } else {
                fail(line, "indented line outside an instrument or a pattern");
            }
            continue;
        }
        // At most one of the two is open. Both are closed before the new key is handled, so a
        // pattern's last bar is checked against the bar length set above it and not by a 'bar'
        // line that follows.
        if (instrument) finishInstrument(*instrument), instrument = nullptr;
        if (pattern) finishPattern(s, *pattern), pattern.reset();
        if (key == "tempo") {
            expectWords(line, 1, 1);
            song.tempo = number(line, 1, 20, 400);
        } else if (key == "steps") {
            expectWords(line, 1, 1);
            song.stepsPerBeat = wholeNumber(line, 1, 1, 16);
            // The default bar is four beats and follows 'steps': 3 steps a beat make a bar of 12.
            // A 'bar' line given earlier is kept.
            if (!s.barGiven) song.stepsPerBar = 4 * song.stepsPerBeat;
        } else if (key == "bar") {
            expectWords(line, 1, 1);
            song.stepsPerBar = wholeNumber(line, 1, 1, 256);
            s.barGiven = true;
        } else if (key == "loop") {
            expectWords(line, 1, 1);
            song.loop = yesNo(line, 1);
        } else if (key == "tail") {
            expectWords(line, 1, 1);
            song.tail = number(line, 1, 0, 10);
        } else if (key == "level") {
            expectWords(line, 1, 1);
            song.level = number(line, 1, 0.01, 0.98);
        } else if (key == "instrument") {
            expectWords(line, 1, 1);
            const std::string name = newName(s.instruments, line, "instrument");
            s.instruments[name] = static_cast<int>(song.instruments.size());
            song.instruments.push_back({name, {}});
            // The pointer holds until the vector grows, and the next unindented line clears it
            // above before anything is appended.
            instrument = &song.instruments.back();
        } else if (key == "pattern") {
            expectWords(line, 2, 2);
            const std::string name = newName(s.patterns, line, "pattern");
            const auto found = s.instruments.find(line.words[2]);
            // Unlike the names in a section, the instrument must already be read, since
            // patternLine() checks hits against its pitch and wave.
            if (found == s.instruments.end()) {
                fail(line, "no instrument named " + quoted(line.words[2]) + " above this line");
            }
            s.patterns[name] = static_cast<int>(song.patterns.size());
            song.patterns.push_back({name, found->second, 0, {}});
            pattern = PatternDraft{line};
        } else if (key == "section") {
            expectWords(line, 2, 1000);
            const std::string name = newName(s.sections, line, "section");
            s.sections[name] = static_cast<int>(song.sections.size());
            song.sections.push_back({name, {}, 0});
            s.sectionLines.push_back(line);
        } else if (key == "order") {
            expectWords(line, 1, 1000);
            s.orderLines.push_back(line);
        } else {
            fail(line, "unknown key " + quoted(key));
        }
    }
    if (instrument) finishInstrument(*instrument);
    if (pattern) finishPattern(s, *pattern);
    resolveSong(s, lineCount);
    return song;
}

// Gives either a source or a fault, never both: the source is assigned only when the reader
// returns. Exceptions other than Fault pass through.
ParseResult parseWith(SoundSource (*reader)(const std::vector<Line>&, int), std::string_view text) {
    ParseResult result;
    try {
        int lineCount = 0;
        const std::vector<Line> lines = splitLines(text, &lineCount);
        result.source = reader(lines, lineCount);
    } catch (const Fault& fault) {
        result.line = fault.line;
        result.error = fault.message;
    }
    return result;
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

int SongSource::totalSteps() const {
    int steps = 0;
    // A section counts each time it is played, so repeats in the order add up.
    for (int s : order) steps += sections[s].steps;
    return steps;
}

ParseResult parseEffect(std::string_view text) {
    return parseWith(readEffect, text);
}
ParseResult parseSong(std::string_view text) {
    return parseWith(readSong, text);
}

bool isSoundSourceFile(std::string_view fileName) {
    return endsWith(fileName, ".sfx") || endsWith(fileName, ".song");
}

ParseResult parseSoundFile(std::string_view fileName, std::string_view text) {
    if (endsWith(fileName, ".sfx")) return parseEffect(text);
    if (endsWith(fileName, ".song")) return parseSong(text);
    ParseResult result;
    // The line stays 0, since the fault is in the file's name and not in its text.
    result.error = "not a sound source (.sfx or .song): " + std::string(fileName);
    return result;
}

std::optional<double> parseNoteName(std::string_view text) {
    // Semitones above C, not above A, because the octave number changes at C.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int semitone = kSemitones[text[0] - 'A'];
    size_t at = 1;
    if (text[at] == '#')
        ++semitone, ++at;
    else if (text[at] == 'b')
        --semitone, ++at;
    int octave = 0;
    const std::string_view rest = text.substr(at);
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), octave);
    // The octave must use up the rest of the text: "F#" leaves nothing for it, "C4x" leaves a
    // letter over, and both are refused.
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || octave < 0 ||
        octave > 9) {
        return std::nullopt;
    }
    // C4 gives 12 * 5 + 0 = 60, and A4 gives 69, which noteHz() turns into 440. A flat may drop
    // below its octave: Cb4 is 59, the same as B3.
    return synth::noteHz(12 * (octave + 1) + semitone);
}

}  // namespace bs
