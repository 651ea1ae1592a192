// The game's sound: how long the silent back end says a sound plays, that every
// sound the game asks for exists and fits its role, that the rendered samples are
// clean (no clipping, no DC, no click at a loop's seam), and that a broken source
// says where it is broken.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/mixer_audio.h"
#include "platform/sound/silent_audio.h"
#include "platform/sound/sound_bank.h"
#include "platform/sound/sound_render.h"
#include "platform/sound/sound_source.h"
#include "platform/sound/wav_file.h"
#include "support/temp_dir.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// One-shot sounds: each must exist, not loop and last more than 0.02 seconds. The render test goes
// through this list too, because these are short enough to render twice.
const std::vector<std::string> kEffects = {"jump", "water", "hit",   "hit2", "dead",  "dead2",
                                           "lose", "win",   "heart", "save", "stone", "bug",
                                           "fire", "fire2", "pop",   "pop2"};
// Tracks that must loop, last at least 30 seconds and come from a song source, not from a voice
// source.
const std::vector<std::string> kMusic = {"title", "title2", "bgm1", "bgm2"};

// The bank is opened on the first call and then shared by the tests that ask for it, so they all
// see one set of mapped files and renderings. A test must leave it as the others expect it.
const SoundBank& gameBank() {
    static const SoundBank bank = SoundBank::open(fs::path(BUGSTAGE_CONTENT_DIR) / "sound");
    return bank;
}

// ---- the silent back end -----------------------------------------------------

struct SilentAudioTest : ::testing::Test {
    // Lengths are in ticks, so the tests need no sound files. "empty" has a length of zero, which
    // is a known sound and not the same case as an unknown name.
    SilentAudio audio{SilentAudio::Lengths{{"short", 3}, {"long", 10}, {"empty", 0}}};

    // Ticks until `handle` stops playing, at most `limit`.
    int ticksUntilEnd(int handle, int limit = 100) {
        // Counting moves the whole back end on, so other sounds that are not paused get shorter by
        // the same ticks. The limit ends the loop for a sound that never stops, such as a loop or
        // a paused one, and the result is then the limit itself.
        int n = 0;
        while (audio.isPlaying(handle) && n < limit) audio.tick(), ++n;
        return n;
    }
};

TEST_F(SilentAudioTest, ASoundPlaysForItsLengthInTicks) {
    const int shortOne = audio.play("short", false);
    const int longOne = audio.play("long", false);
    EXPECT_GT(shortOne, 0);
    EXPECT_NE(shortOne, longOne);
    EXPECT_EQ(ticksUntilEnd(shortOne), 3);
    EXPECT_TRUE(audio.isPlaying(longOne));
    // The three ticks spent waiting for the short sound also counted for the long one, which
    // leaves 7 of its 10.
    EXPECT_EQ(ticksUntilEnd(longOne), 10 - 3);
    EXPECT_FALSE(audio.isPlaying("long"));
}

TEST_F(SilentAudioTest, UnknownAndEmptySounds) {
    // Handle 0 means that no sound was started. A known sound of length zero still gets a handle
    // above 0 and is recorded as started, though it is never playing, so a caller can't take a
    // valid handle as proof that something sounds.
    EXPECT_EQ(audio.play("nothing", false), 0);
    const int empty = audio.play("empty", false);
    EXPECT_GT(empty, 0);
    EXPECT_FALSE(audio.isPlaying(empty));
    EXPECT_EQ(audio.takeStarted(), std::vector<std::string>{"empty"});
    // Nothing happens to a handle that is not playing.
    audio.setGain(0, 0.5);
    audio.pause(12345);
    audio.resume(0);
    EXPECT_FALSE(audio.isPlaying(0));
}

TEST_F(SilentAudioTest, APausedSoundStillPlaysAndDoesNotCountDown) {
    const int h = audio.play("short", false);
    audio.tick();
    audio.pause(h);
    // One tick has brought the sound from 3 down to 2. Fifty more, far beyond its length, must
    // leave it at 2 because it is paused, and it still counts as playing by handle and by name.
    for (int i = 0; i < 50; ++i) audio.tick();
    EXPECT_TRUE(audio.isPlaying(h));
    EXPECT_TRUE(audio.isPlaying("short"));
    EXPECT_TRUE(audio.isPaused(h));
    EXPECT_EQ(audio.ticksLeft(h), 2);
    audio.resume(h);
    EXPECT_EQ(ticksUntilEnd(h), 2);
}

TEST_F(SilentAudioTest, ALoopPlaysUntilEverythingStops) {
    const int music = audio.play("short", true);
    const int effect = audio.play("long", false);
    // A thousand ticks are far more than either length, so only the looping flag can keep the
    // short sound alive. After that stopAll is the call that ends it.
    for (int i = 0; i < 1000; ++i) audio.tick();
    EXPECT_TRUE(audio.isPlaying(music));
    EXPECT_FALSE(audio.isPlaying(effect));
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying(music));
    EXPECT_FALSE(audio.isPlaying("short"));
}

TEST_F(SilentAudioTest, ANameIsPlayingWhileAnyOfItsSoundsIs) {
    const int first = audio.play("short", false);
    audio.tick();
    audio.tick();
    // The first sound has 1 tick left when the second starts with 3. Running the first out leaves
    // the second with 2, and the name must count as playing until that one ends as well.
    const int second = audio.play("short", false);
    EXPECT_EQ(ticksUntilEnd(first), 1);
    EXPECT_TRUE(audio.isPlaying("short"));
    EXPECT_EQ(ticksUntilEnd(second), 2);
    EXPECT_FALSE(audio.isPlaying("short"));
}

TEST_F(SilentAudioTest, RecordsWhatWasStartedAndItsGain) {
    const int h = audio.play("long", false);
    audio.setGain(h, 0.25);
    audio.play("short", true);
    audio.play("missing", false);
    EXPECT_DOUBLE_EQ(audio.gain(h), 0.25);
    EXPECT_EQ(*audio.nameOf(h), "long");
    // The names come in the order they were started, looping or not, and the unknown one is left
    // out. Taking them empties the record, so the same start is not reported twice.
    EXPECT_EQ(audio.takeStarted(), (std::vector<std::string>{"long", "short"}));
    EXPECT_TRUE(audio.takeStarted().empty());
}

// The window never takes the names: a long play keeps only the latest of them.
TEST_F(SilentAudioTest, NamesNobodyTakesAreKeptOnlyTheLatest) {
    // Short, long, short, ... one more than are kept: the first short one goes.
    for (std::size_t i = 0; i <= Audio::kHeldNames; ++i)
        audio.play(i % 2 ? "long" : "short", false);
    // The loop runs one time more than the limit. With a limit of 4 the plays would be short,
    // long, short, long, short; dropping the oldest leaves long in front and short at the back. An
    // odd limit ends on long instead.
    const std::vector<std::string> names = audio.takeStarted();
    ASSERT_EQ(names.size(), Audio::kHeldNames);
    EXPECT_EQ(names.front(), "long");
    EXPECT_EQ(names.back(), Audio::kHeldNames % 2 ? "long" : "short");
    EXPECT_TRUE(audio.takeStarted().empty());
}

// ---- the game's sounds -------------------------------------------------------

TEST(GameSounds, EveryNamedSoundExistsAndFitsItsRole) {
    const SoundBank& bank = gameBank();
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(bank.problems().empty()) << bank.problems().front();
    for (const std::string& name : kMusic) {
        ASSERT_TRUE(bank.has(name)) << name;
        EXPECT_TRUE(bank.loops(name)) << name;
        EXPECT_GE(bank.seconds(name), 30) << name;
    }
    for (const std::string& name : kEffects) {
        ASSERT_TRUE(bank.has(name)) << name;
        EXPECT_FALSE(bank.loops(name)) << name;
        EXPECT_GT(bank.seconds(name), 0.02) << name;
    }
    struct Role {
        const char* name;
        double atLeast, atMost;  // seconds
    };
    // Both bounds are inclusive. They tie the sound sources to the timing of play, so a source
    // edited past its bound fails here by name.
    const Role roles[] = {
        {"stone", 0.02, 0.1},  // pushed every tick: it must not pile up
        {"bug", 1, 2},         // an alarm; the music waits for it
        {"lose", 1, 2},        // a sad phrase before the restart
        {"win", 1, 2.9},       // a jingle, over before the next stage comes
        {"jump", 0.05, 0.4},  {"pop", 0.03, 0.2}, {"pop2", 0.03, 0.2}, {"hit", 0.1, 0.6},
    };
    for (const Role& r : roles) {
        EXPECT_GE(bank.seconds(r.name), r.atLeast) << r.name;
        EXPECT_LE(bank.seconds(r.name), r.atMost) << r.name;
    }
    // This goes over every name in the bank, so an effect missing from the list at the top is held
    // to the three seconds too.
    for (const std::string& name : bank.names()) {
        if (!bank.loops(name)) {
            EXPECT_LT(bank.seconds(name), 3) << name << " is long for an effect";
        }
    }
}

TEST(GameSounds, TheSilentBackEndKnowsEachLengthInTicks) {
    const SoundBank& bank = gameBank();
    SilentAudio audio(bank);
    for (const std::string& name : kEffects) {
        // A length is rounded up to whole ticks: 0.51 seconds is 30.6 ticks and counts as 31. The
        // tiny amount taken off first keeps a product that lands a hair above a whole number,
        // through floating point, from costing an extra tick.
        const int expected = static_cast<int>(std::ceil(bank.seconds(name) * 60 - 1e-9));
        const int h = audio.play(name, false);
        EXPECT_EQ(audio.ticksLeft(h), expected) << name;
    }
}

TEST(GameSounds, TheBuildRenderedEverySoundAhead) {
    const SoundBank& bank = gameBank();
    for (const std::string& name : bank.names()) {
        const fs::path wav = fs::path(BUGSTAGE_CONTENT_DIR) / "sound" / (name + ".wav");
        // A file that is missing or unreadable gives -1, which no frame count equals, so the check
        // fails with the sound's name instead of reading an empty optional.
        EXPECT_EQ(wavFrames(wav).value_or(-1), bank.frames(name)) << name;
        EXPECT_TRUE(bank.cameFromFile(name)) << name;
        EXPECT_EQ(bank.pcm(name)->frames(), bank.frames(name)) << name;
    }
}

// The mixer plays the rendered files mapped: the very samples the bank reads.
TEST(GameSounds, WhatIsPlayedIsWhatWasRendered) {
    const SoundBank& bank = gameBank();
    for (const std::string& name : bank.names()) {
        const std::span<const int16_t> played = bank.samples(name);
        const std::vector<int16_t>& rendered = bank.pcm(name)->samples;
        // The two must hold equal samples at different addresses. Equal addresses would mean that
        // the bank plays its rendering in memory and not the mapped file.
        EXPECT_NE(played.data(), rendered.data()) << name << " is not played from its file";
        EXPECT_TRUE(std::equal(played.begin(), played.end(), rendered.begin(), rendered.end()))
            << name;
        // Resting a sound may give its memory back but must not move it: a mixer voice holds a
        // plain pointer to the samples, which has to stay valid.
        bank.rest(name);
        EXPECT_EQ(bank.samples(name).data(), played.data()) << name;
    }
}

// Listen-free checks of the samples themselves.
TEST(GameSounds, SamplesAreCleanAndLoopsAreSeamless) {
    const SoundBank& bank = gameBank();
    // Dividing by 32768 brings 16-bit samples into the range from -1 up to just below 1, so the
    // limits below are fractions of full scale. The peak limit of 0.99, for instance, is a sample
    // value of about 32440.
    constexpr double kFull = 32768;
    for (const std::string& name : bank.names()) {
        const synth::Pcm& pcm = *bank.pcm(name);
        ASSERT_GT(pcm.frames(), 1) << name;
        const int64_t n = pcm.frames();
        // Left and right lie interleaved, frame i of channel c at index 2 * i + c. Each channel is
        // measured alone, since a fault in one could be hidden by averaging it with the other.
        for (int c = 0; c < 2; ++c) {
            auto at = [&](int64_t i) { return pcm.samples[2 * i + c] / kFull; };
            double sum = 0, squares = 0, peak = 0, steepest = 0;
            for (int64_t i = 0; i < n; ++i) {
                sum += at(i);
                squares += at(i) * at(i);
                peak = std::max(peak, std::abs(at(i)));
                // The largest step between neighbouring samples is kept as the measure for the
                // loop's seam below. The first frame has no neighbour before it.
                if (i > 0) steepest = std::max(steepest, std::abs(at(i) - at(i - 1)));
            }
            EXPECT_LT(peak, 0.99) << name << " clips";
            // This is the root mean square, the level over the whole length, so one loud peak in a
            // silent sound does not pass.
            EXPECT_GT(std::sqrt(squares / n), 0.02) << name << " is nearly silent";
            if (bank.loops(name)) {
                EXPECT_LT(std::abs(sum / n), 0.001) << name << " has a DC offset";
                // Going round the loop is no bigger a step than the music takes anyway,
                // and small by any measure.
                const double seam = std::abs(at(0) - at(n - 1));
                EXPECT_LT(seam, 0.05) << name << " clicks at its loop";
                EXPECT_LE(seam, steepest) << name;
            } else {
                EXPECT_LT(std::abs(sum / n), 0.01) << name << " has a DC offset";
                // An effect starts from silence and returns to it, so its first and last samples
                // must lie close to zero, within about 328 of 32768. A loop is not held to this,
                // because its end runs straight into its start.
                EXPECT_LT(std::abs(at(0)), 0.01) << name << " starts with a click";
                EXPECT_LT(std::abs(at(n - 1)), 0.01) << name << " ends with a click";
            }
        }
    }
}

// A tune is more than a beep: a melody, a bass line and drums in every track.
TEST(GameSounds, EveryTrackHasAMelodyABassAndDrums) {
    for (const std::string& name : kMusic) {
        // The source is a variant, and this gives null when the name belongs to a voice source,
        // hence the assertion before it is used.
        const auto* song = std::get_if<SongSource>(gameBank().source(name));
        ASSERT_NE(song, nullptr) << name;
        bool melody = false, bass = false, drums = false;
        for (const SongPattern& p : song->patterns) {
            const SongInstrument& inst = song->instruments[p.instrument];
            for (const SongNote& note : p.notes) {
                // For a chord this is the first pitch listed. The line runs for every note, drum
                // hits included, so each note needs at least one pitch.
                const double hz = note.hz.front();
                // Drums are sorted out first so that a low hit is not taken for a bass. After them
                // a single note from 440 Hz up is melody and anything below 200 Hz is bass; notes
                // in between, and high chords, count for neither.
                if (inst.patch.wave == synth::Wave::Noise || inst.hitHz > 0)
                    drums = true;
                else if (hz >= 440 && note.hz.size() == 1)
                    melody = true;
                else if (hz < 200)
                    bass = true;
            }
        }
        EXPECT_TRUE(melody && bass && drums) << name;
        // The order holds section indices and may repeat them, so sections are marked and not
        // counted as they come. A section left unmarked was written but is never heard.
        std::vector<bool> heard(song->sections.size(), false);
        for (int s : song->order) heard[s] = true;
        EXPECT_EQ(std::count(heard.begin(), heard.end(), true), std::ssize(song->sections))
            << name << " has a section it never plays";
    }
}

// ---- rendering ---------------------------------------------------------------

TEST(SoundRender, LengthsFollowFromTheSourceAndRendersRepeat) {
    const SoundBank& bank = gameBank();
    for (const std::string& name : kEffects) {  // the long ones are checked against their files
        const SoundSource& source = *bank.source(name);
        const synth::Pcm once = renderSound(source);
        // The length worked out from the source alone must match what is really rendered. The
        // second rendering must be identical sample for sample, so nothing in it, noise included,
        // may vary from one call to the next.
        EXPECT_EQ(once.frames(), soundFrames(source)) << name;
        EXPECT_EQ(once.samples, renderSound(source).samples) << name;
    }
}

TEST(SoundRender, ANoteRingingPastALoopsEndComesInAtItsStart) {
    // At tempo 120 a quarter note lasts half a second and a step a quarter of that. The note fills
    // the last step, from 0.375 to 0.5 seconds, and its release of 0.3 seconds runs past the end.
    const std::string song =
        "tempo 120\nbar 4\nloop yes\n"
        "instrument tone\n    wave sine\n    envelope 0.01 0.1 0.8 0.3\n"
        "pattern p tone\n    | . . . A4 |\nsection s p\norder s\n";
    const ParseResult parsed = parseSong(song);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const synth::Pcm pcm = renderSound(*parsed.source);
    ASSERT_EQ(pcm.frames(), 22050);  // four steps of an eighth of a second
    // The note is released at the loop's end; its release sounds at the start.
    double early = 0;
    // Three rests open the bar, so anything heard in these first 2000 frames, about 45
    // milliseconds, can only be the release carried round. The left channel alone is read.
    for (int i = 0; i < 2000; ++i) early = std::max(early, std::abs(pcm.samples[2 * i] / 32768.0));
    EXPECT_GT(early, 0.1);
}

// ---- faults in sources -------------------------------------------------------

TEST(SoundSource, AFaultNamesItsLine) {
    // Lines count from 1, and 0 stands for a fault that belongs to no line. The message is only
    // searched for a fragment, so its wording may change around that.
    struct Case {
        const char* file;
        const char* text;
        int line;
        const char* says;
    };
    // A fault of something left out is placed where it shows: a voice without a pitch at the line
    // that opens the voice, a file without a voice or an order at its last line.
    const Case cases[] = {
        {"a.sfx", "level 0.5\nvoice\n    wave sqare\n", 3, "unknown wave"},
        {"a.sfx", "voice\n    wave square\n", 1, "needs a 'pitch'"},
        {"a.sfx", "# nothing here\n\n", 2, "no voice"},
        {"a.sfx", "    wave sine\n", 1, "outside a voice"},
        {"a.sfx", "voice\n    pitch 440\n    duty 2\n", 3, "from 0.05 to 0.95"},
        {"a.sfx", "voice\n    pitch 440\n    envelope 0.1 0.1\n", 3, "takes 4 values"},
        {"a.sfx", "voice\n    pitch 44O\n", 2, "not a number"},
        {"a.sfx", "voice\n    pitch 440\n    notes 0.1 C5\n", 3, "not both"},
        {"a.song", "tempo 120\ninstrument i\n    wave sine\npattern p i\n    | C4 - - |\n", 5,
         "a bar of 3 steps"},
        {"a.song", "instrument i\n    wave sine\npattern p i\n    . - C4\n", 4, "must follow"},
        {"a.song", "instrument i\n    wave sine\npattern p i\n    C4 H4\n", 4, "unknown step"},
        {"a.song", "instrument i\n    wave sine\npattern p i\n    x\n", 4, "no 'pitch' for a hit"},
        {"a.song", "pattern p piano\n    C4\n", 1, "no instrument named 'piano'"},
        {"a.song", "instrument i\n    wave sine\npattern p i\n    C4\nsection s p q\norder s\n", 5,
         "no pattern named 'q'"},
        {"a.song",
         "instrument i\n    wave sine\npattern p i\n    C4 C4 C4\npattern q i\n    C4 C4\n"
         "section s p q\norder s\n",
         7, "do not fill"},
        {"a.song", "instrument i\n    wave sine\npattern p i\n    C4\nsection s p\norder s*0\n", 6,
         "bad repeat"},
        {"a.song", "instrument i\n    wave sine\npattern p i\n    C4\nsection s p\n", 5,
         "no 'order'"},
        {"a.song", "instrument i\ninstrument i\n", 2, "a second instrument"},
        {"a.song", "loop maybe\n", 1, "yes or no"},
        {"a.song", "tempo 1000\n", 1, "from 20 to 400"},
        {"a.wav", "", 0, "not a sound source"},
    };
    for (const Case& c : cases) {
        // The ending of the file name chooses the parser, which is why a .wav is turned down
        // before its text matters.
        const ParseResult r = parseSoundFile(c.file, c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text << "\n" << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

TEST(SoundSource, NotesChordsHoldsAndComments) {
    EXPECT_NEAR(*parseNoteName("A4"), 440, 1e-9);
    EXPECT_NEAR(*parseNoteName("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(*parseNoteName("F#5"), *parseNoteName("Gb5"), 1e-9);
    for (const char* bad : {"H4", "C", "c4", "C#", "C10", "Cb-1", "A4x"}) {
        EXPECT_FALSE(parseNoteName(bad)) << bad;
    }
    // The held chord is one note with two pitches and a length of 2, the rest makes no note, and
    // the quote mark lowers the velocity to 0.6. A # opens a comment after the tempo but belongs
    // to the note in F#4.
    const ParseResult r = parseSong(
        "# a comment\ntempo 60  # a quarter note a second\nsteps 2\nbar 4\n"
        "instrument i\n    wave square\npattern p i\n    | C4+E4 - F#4' . |\n"
        "section s p\norder s*3\n");
    ASSERT_TRUE(r.ok()) << r.line << ": " << r.error;
    const SongSource& song = std::get<SongSource>(*r.source);
    EXPECT_EQ(song.stepsPerBar, 4);
    EXPECT_EQ(song.totalSteps(), 12);
    ASSERT_EQ(song.patterns[0].notes.size(), 2u);
    const SongNote& chord = song.patterns[0].notes[0];
    EXPECT_EQ(chord.hz.size(), 2u);
    EXPECT_EQ(chord.length, 2);
    EXPECT_DOUBLE_EQ(song.patterns[0].notes[1].velocity, 0.6);
    EXPECT_EQ(song.patterns[0].notes[1].step, 2);
    // Three times four steps of half a second, however it sounds.
    EXPECT_EQ(soundFrames(*r.source), 6 * synth::kSampleRate);
}

// ---- the rendered files and the bank -----------------------------------------

struct SoundFilesTest : ::testing::Test {
    // The folder must be declared before the path, since members are initialised in that order and
    // the path is taken from it.
    bs::testing::TempDir folder{"sound"};
    const fs::path dir = folder.path();
    void put(const std::string& name, const std::string& text) const {
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // a test reads it. Binary mode keeps the bytes as given.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};

const char* kBlip = "voice\n    wave sine\n    pitch 880\n    length 0.05\n";

TEST_F(SoundFilesTest, AWavFileReadsBackAsWritten) {
    synth::Pcm pcm;
    // Six samples make three stereo frames, and both ends of the 16-bit range are among them.
    pcm.samples = {0, 1, -1, 32767, -32768, 1234};
    ASSERT_TRUE(writeWav(dir / "x.wav", pcm));
    EXPECT_EQ(wavFrames(dir / "x.wav").value_or(-1), 3);
    EXPECT_EQ(readWav(dir / "x.wav")->samples, pcm.samples);
    EXPECT_FALSE(fs::exists(dir / "x.wav.part"));
    EXPECT_FALSE(readWav(dir / "missing.wav"));
    // This carries the RIFF and WAVE marks in their places but no usable content after them, so
    // checking the marks alone would not be enough to refuse it.
    put("junk.wav", "RIFF....WAVEjunk");
    EXPECT_FALSE(wavFrames(dir / "junk.wav"));
}

TEST_F(SoundFilesTest, AMappedWavHoldsTheSamplesReadWouldGive) {
    synth::Pcm pcm;
    pcm.samples = {0, 1, -1, 32767, -32768, 1234};
    ASSERT_TRUE(writeWav(dir / "x.wav", pcm));
    const std::unique_ptr<MappedWav> mapped = MappedWav::open(dir / "x.wav");
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(mapped->frames(), 3);
    const std::span<const int16_t> samples = mapped->samples();
    EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.end()), pcm.samples);
    // Played pages given back are read again from the file: all of them, or those
    // of a part of a longer sound (whole pages inside it; an empty part is none).
    mapped->rest();
    EXPECT_EQ(std::vector<int16_t>(samples.begin(), samples.end()), pcm.samples);
    synth::Pcm tune;
    // The values wrap round in 16 bits, yet all 20000 differ because 7 is odd, so a page that came
    // back from the wrong place would show. At 40000 bytes the sound spans several pages of the
    // usual 4096.
    for (int i = 0; i < 20000; ++i) tune.samples.push_back(static_cast<int16_t>(i * 7 - 30000));
    ASSERT_TRUE(writeWav(dir / "tune.wav", tune));
    const std::unique_ptr<MappedWav> long_ = MappedWav::open(dir / "tune.wav");
    ASSERT_NE(long_, nullptr);
    const std::span<const int16_t> all = long_->samples();
    // In turn: a part well inside the sound, one that ends before it starts, one whose end lies
    // far beyond the sound, and one smaller than a page. Afterwards the whole sound is compared,
    // not just the part.
    for (auto [from, to] : {std::pair<std::size_t, std::size_t>{1000, 15000},
                            {15000, 100},
                            {0, SIZE_MAX},
                            {19999, 20000}}) {
        long_->rest(from, to);
        EXPECT_TRUE(std::equal(all.begin(), all.end(), tune.samples.begin(), tune.samples.end()))
            << from << " to " << to;
    }

    // A file cut short would fault where its end is played; one not ours is no sound.
    std::ifstream in(dir / "x.wav", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    put("short.wav", bytes.substr(0, bytes.size() - 2));
    put("junk.wav", "RIFF....WAVEjunk");
    for (const char* name : {"short.wav", "junk.wav", "missing.wav"})
        EXPECT_EQ(MappedWav::open(dir / name), nullptr) << name;
}

TEST_F(SoundFilesTest, TheBankRendersWhatTheBuildDidNot) {
    put("blip.sfx", kBlip);
    put("broken.sfx", "voice\n    wave triangel\n");
    put("notes.txt", "not a sound");
    synth::Pcm wrongLength;
    // Twenty samples are 10 frames where the source asks for 4410, and that mismatch is how the
    // bank can tell that the file does not belong to the source.
    wrongLength.samples.assign(20, 0);
    ASSERT_TRUE(writeWav(dir / "blip.wav", wrongLength));  // left over from an older source

    const SoundBank bank = SoundBank::open(dir);
    EXPECT_EQ(bank.names(), std::vector<std::string>{"blip"});
    // Only the broken source is a problem. It is also left out of the names, while the text file
    // is passed over without a word.
    ASSERT_EQ(bank.problems().size(), 1u);
    EXPECT_EQ(bank.problems()[0].rfind("broken.sfx:2: ", 0), 0u) << bank.problems()[0];
    EXPECT_EQ(bank.ticks("blip"), 6);  // held 0.05 s, released over 0.05 s
    EXPECT_EQ(bank.pcm("blip")->frames(), bank.frames("blip"));
    EXPECT_FALSE(bank.cameFromFile("blip"));
    // What is played is the rendering too, not the stale file.
    EXPECT_EQ(bank.samples("blip").data(), bank.pcm("blip")->samples.data());
    EXPECT_TRUE(bank.samples("nothing").empty());
    EXPECT_EQ(bank.pcm("nothing"), nullptr);
    EXPECT_EQ(bank.ticks("nothing"), 0);
}

// At 44100 Hz and 60 ticks a second a tick is 735 frames. A part of a tick counts as a whole one,
// so a sound is not reported as over while its last frames are still due.
TEST(SoundBankTicks, RoundUpToWholeTicks) {
    EXPECT_EQ(ticksForFrames(0), 0);
    EXPECT_EQ(ticksForFrames(1), 1);
    EXPECT_EQ(ticksForFrames(735), 1);  // exactly one tick at 44100 Hz
    EXPECT_EQ(ticksForFrames(736), 2);
    EXPECT_EQ(ticksForFrames(44100 * 30), 1800);
}

// ---- the mixer back end ------------------------------------------------------

// Sets SDL's audio driver for the life of the guard: the dummy driver takes the
// mixer's samples and plays them nowhere, so a test never sounds on a speaker.
class AudioDriver {
public:
    // The old value is copied into a string because the pointer from getenv may not outlive the
    // setenv that follows.
    explicit AudioDriver(const char* name) {
        if (const char* now = std::getenv("SDL_AUDIODRIVER")) saved_ = now;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~AudioDriver() {
        if (saved_) {
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> saved_;
};

// The same calls on the mixer and on the silent back end get the same answers.
TEST(MixerAudio, AgreesWithTheSilentBackEnd) {
    const SoundBank bank = SoundBank::fromTexts({{"blip.sfx", kBlip},
                                                 {"tone.sfx",
                                                  "voice\n    wave square\n    pitch 220\n"
                                                  "    length 0.3\n"}});
    // The guard has to stand before the mixer is opened, and being declared first it is also
    // destroyed after it. The bank comes before both, so it outlives the back ends that were
    // opened on it.
    const AudioDriver driver("dummy");
    std::string whyNot;
    std::unique_ptr<MixerAudio> mixer = MixerAudio::open(bank, &whyNot);
    if (!mixer) GTEST_SKIP() << "no audio driver here: " << whyNot;
    SilentAudio silent(bank);
    std::vector<Audio*> both{mixer.get(), &silent};
    auto agree = [&](const char* when) {
        // Handle 4 is never given out, so both must also agree that an unknown handle is not
        // playing.
        for (int h = 1; h <= 4; ++h) EXPECT_EQ(mixer->isPlaying(h), silent.isPlaying(h)) << when;
        for (const char* n : {"blip", "tone"}) {
            EXPECT_EQ(mixer->isPlaying(n), silent.isPlaying(n)) << when << " " << n;
        }
    };
    for (Audio* a : both) {
        EXPECT_EQ(a->play("blip", false), 1);
        EXPECT_EQ(a->play("tone", false), 2);
        EXPECT_EQ(a->play("blip", true), 3);
        a->setGain(2, 0.5);
        a->pause(2);
    }
    // The single blip ends after 6 ticks while its looping twin keeps the name playing. The tone
    // stands still for the first 11 ticks and needs 21 of its own, so it is still sounding when
    // stopAll comes.
    for (int t = 0; t < 30; ++t) {
        for (Audio* a : both) a->tick();
        agree("while paused");
        if (t == 10) {
            for (Audio* a : both) a->resume(2);
        }
    }
    for (Audio* a : both) a->stopAll();
    agree("after stopAll");
    EXPECT_EQ(mixer->takeStarted(), silent.takeStarted());
}

// What the device hears: the voices added one onto another, each at its volume,
// clipped at full scale; a loop goes round, a paused voice neither sounds nor moves.
TEST(MixerAudio, VoicesAreAddedAtTheirVolumeAndLoopsGoRound) {
    const std::vector<int16_t> ramp = {100, 200, 300, 400};  // two stereo frames
    const std::vector<int16_t> loud = {30000, -30000};
    using Voice = MixerAudio::Voice;
    // Positions count samples, not frames, so a start at 2 is the second stereo frame. The last
    // field gives where each voice must stand after mixing.
    struct Case {
        const char* what;
        std::vector<Voice> voices;
        std::vector<int16_t> heard;  // six samples
        std::vector<std::size_t> atAfter;
    };
    // Volume 64 halves a sample, so 100 becomes 50. Two voices of 30000 would make 60000 and are
    // held at 32767. A loop that stops exactly at its end stays at 4 and goes back to 0 only when
    // more samples are wanted.
    const Case cases[] = {
        {"one voice, then silence",
         {{.samples = ramp.data(), .count = 4}},
         {100, 200, 300, 400, 0, 0},
         {4}},
        {"a loop goes round",
         {{.samples = ramp.data(), .count = 4, .at = 2, .loops = true}},
         {300, 400, 100, 200, 300, 400},
         {4}},
        {"at half volume",
         {{.samples = ramp.data(), .count = 4, .volume = 64}},
         {50, 100, 150, 200, 0, 0},
         {4}},
        {"two voices add up and clip",
         {{.samples = loud.data(), .count = 2, .loops = true},
          {.samples = loud.data(), .count = 2, .loops = true}},
         {32767, -32768, 32767, -32768, 32767, -32768},
         {2, 2}},
        {"a paused voice waits",
         {{.samples = ramp.data(), .count = 4, .paused = true},
          {.samples = ramp.data(), .count = 4, .at = 3}},
         {400, 0, 0, 0, 0, 0},
         {0, 4}},
    };
    // Each case is copied because mixing moves the voices' positions and the table is constant.
    for (Case c : cases) {
        // The buffer starts out filled with a stray value, so the zeros expected after a voice
        // ends show that mix clears what it is given and does not merely add to it.
        std::vector<int16_t> out(6, 1234);
        MixerAudio::mix(c.voices, reinterpret_cast<uint8_t*>(out.data()),
                        static_cast<int>(out.size() * sizeof(int16_t)));
        EXPECT_EQ(out, c.heard) << c.what;
        for (std::size_t v = 0; v < c.atAfter.size(); ++v)
            EXPECT_EQ(c.voices[v].at, c.atAfter[v]) << c.what << ", voice " << v;
    }
}

TEST(MixerAudio, WithoutADeviceTheGamePlaysOnSilently) {
    const SoundBank bank = SoundBank::fromTexts({{"blip.sfx", kBlip}});
    // With the flag off the silent back end is chosen outright, without a driver being tried.
    EXPECT_NE(dynamic_cast<SilentAudio*>(openAudio(bank, false).get()), nullptr);
    std::unique_ptr<Audio> audio;
    {
        // The wrong driver name is needed only while the sound is opened. The inner block puts the
        // environment back before the result is looked at.
        const AudioDriver driver("no-such-driver");
        audio = openAudio(bank, true);
    }
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(dynamic_cast<MixerAudio*>(audio.get()), nullptr);
    // The fallback must behave like a real back end, handing out handles and counting lengths,
    // since the game waits on sounds whether or not they are heard.
    const int h = audio->play("blip", false);
    EXPECT_TRUE(audio->isPlaying(h));
}

}  // namespace
}  // namespace bs
