/*
 * Holds parsed sounds sorted by name and makes their samples on first demand. open() and
 * fromTexts() pass each source to add(), which parses and measures it, then inserts it or records
 * a problem. Lookups go through find(). Samples come by two routes, each settled once per entry:
 * pcm() reads or renders a whole buffer, while samples() maps the WAV file and falls back on
 * pcm().
 */
#include "platform/sound/sound_bank.h"

#include <algorithm>

#include "platform/sound/sound_render.h"
#include "platform/sound/wav_file.h"
#include "platform/text/text_file.h"

namespace bs {

namespace {
constexpr int kTicksPerSecond = 60;
}

// The plain fields are set in add() and then only read. The mutable ones are filled by const
// methods under the once_flag above them. A once_flag can be neither copied nor moved, so the bank
// holds entries by pointer, which also keeps their addresses when the list grows.
struct SoundBank::Entry {
    std::string name;
    SoundSource source;
    int64_t frames = 0;
    bool loops = false;
    std::filesystem::path wav;  // empty: always rendered

    mutable std::once_flag made;
    mutable synth::Pcm pcm;
    mutable bool fromFile = false;

    mutable std::once_flag opened;
    mutable std::unique_ptr<MappedWav> mapped;  // null: played from pcm
    mutable std::span<const int16_t> playable;
};

// These are defined here, where Entry is complete, because destroying the unique_ptrs needs its
// full type.
SoundBank::SoundBank() = default;
SoundBank::SoundBank(SoundBank&&) noexcept = default;
SoundBank& SoundBank::operator=(SoundBank&&) noexcept = default;
SoundBank::~SoundBank() = default;

int ticksForFrames(int64_t frames) {
    const int64_t perTick = synth::kSampleRate;
    // Adding perTick - 1 before dividing rounds up: at 44100 frames a second, 44100 frames give 60
    // ticks, 44101 give 61, and 0 give 0.
    return static_cast<int>((frames * kTicksPerSecond + perTick - 1) / perTick);
}

void SoundBank::add(const std::string& fileName, std::string_view text,
                    const std::filesystem::path& wav) {
    ParseResult parsed = parseSoundFile(fileName, text);
    if (!parsed.ok()) {
        problems_.push_back(bs::text::ParseError{fileName, parsed.line, parsed.error}.str());
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->name = std::filesystem::path(fileName).stem().string();
    entry->source = std::move(*parsed.source);
    entry->frames = soundFrames(entry->source);
    entry->loops = soundLoops(entry->source);
    entry->wav = wav;
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), entry->name,
        [](const std::unique_ptr<Entry>& e, const std::string& n) { return e->name < n; });
    // The name drops the extension, so "jump.sfx" and "jump.song" clash; the one added first
    // stays. Otherwise the same position is where the new entry keeps the list sorted.
    if (at != entries_.end() && (*at)->name == entry->name) {
        problems_.push_back(fileName + ": a second sound named " + entry->name);
        return;
    }
    entries_.insert(at, std::move(entry));
}

SoundBank SoundBank::open(const std::filesystem::path& soundFolder) {
    SoundBank bank;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that cannot be opened does not throw here: the loop runs zero
    // times and the bank is empty.
    for (const auto& item : std::filesystem::directory_iterator(soundFolder, ec)) {
        if (item.is_regular_file() && isSoundSourceFile(item.path().filename().string())) {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());  // the same problems in the same order every time
    for (const auto& file : files) {
        std::string source, error;
        if (!bs::text::readWholeFile(file.string(), &source, &error)) {
            bank.problems_.push_back(error);
            continue;
        }
        std::filesystem::path wav = file;
        wav.replace_extension(".wav");
        bank.add(file.filename().string(), source, wav);
    }
    return bank;
}

SoundBank SoundBank::fromTexts(const std::vector<Text>& texts) {
    SoundBank bank;
    // The empty path means no WAV file is looked for, so these sounds are rendered from their
    // source.
    for (const Text& t : texts) bank.add(t.fileName, t.text, {});
    return bank;
}

const SoundBank::Entry* SoundBank::find(std::string_view name) const {
    const auto at = std::lower_bound(
        entries_.begin(), entries_.end(), name,
        [](const std::unique_ptr<Entry>& e, std::string_view n) { return e->name < n; });
    return at != entries_.end() && (*at)->name == name ? at->get() : nullptr;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e->name);
    return out;
}

int64_t SoundBank::frames(std::string_view name) const {
    const Entry* e = find(name);
    return e ? e->frames : 0;
}

double SoundBank::seconds(std::string_view name) const {
    return static_cast<double>(frames(name)) / synth::kSampleRate;
}

int SoundBank::ticks(std::string_view name) const {
    return ticksForFrames(frames(name));
}

bool SoundBank::loops(std::string_view name) const {
    const Entry* e = find(name);
    return e && e->loops;
}

const SoundSource* SoundBank::source(std::string_view name) const {
    const Entry* e = find(name);
    return e ? &e->source : nullptr;
}

const synth::Pcm* SoundBank::pcm(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return nullptr;
    // Threads asking for the same sound wait here until the first has filled pcm and fromFile;
    // different sounds do not hold each other up.
    std::call_once(e->made, [e] {
        // A rendered file of another length belongs to an older source: render anew.
        if (!e->wav.empty()) {
            if (std::optional<synth::Pcm> file = readWav(e->wav);
                file && file->frames() == e->frames) {
                e->pcm = std::move(*file);
                e->fromFile = true;
                return;
            }
        }
        e->pcm = renderSound(e->source);
    });
    return &e->pcm;
}

bool SoundBank::cameFromFile(std::string_view name) const {
    const Entry* e = find(name);
    // pcm() must run before fromFile is read, since it is what settles it; asking may therefore
    // load or render the sound.
    return e && pcm(name) && e->fromFile;
}

std::span<const int16_t> SoundBank::samples(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return {};
    std::call_once(e->opened, [this, e] {
        if (!e->wav.empty()) {
            std::unique_ptr<MappedWav> file = MappedWav::open(e->wav);
            if (file && file->frames() == e->frames) {
                if (e->loops)
                    file->readAhead();
                else
                    file->touch();
                // The span looks into the mapping, so the entry keeps the MappedWav for as long as
                // it lives.
                e->playable = file->samples();
                e->mapped = std::move(file);
                return;
            }
        }
        // Missing or stale: as pcm() makes it, rendered from the source.
        e->playable = pcm(e->name)->samples;
    });
    return e->playable;
}

void SoundBank::rest(std::string_view name, std::size_t from, std::size_t to) const {
    const Entry* e = find(name);
    if (!e) return;
    samples(name);  // the mapping is made once; resting waits for it
    // A sound played from pcm has no mapping, and its samples stay in memory.
    if (e->mapped) e->mapped->rest(from, to);
}

}  // namespace bs
