/*
 * Turns PCM into WAV bytes and back, either as a copy in memory or as a mapping of the file. The
 * three readers, readWav, wavFrames and MappedWav::open, share findSamples, which checks the
 * format and leaves the stream at the first sample, so what counts as a usable file is decided in
 * one place. Header fields go through byte-wise helpers and so do not depend on the machine's byte
 * order.
 */
#include "platform/sound/wav_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <string>

namespace bs {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * 2;

// Low byte first, as WAV wants: 44100 is 0xAC44 and goes out as 44 AC.
void put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

uint32_t get32(const unsigned char* p) {
    // The top byte is widened before its shift, because shifting 0x80 or more by 24 would not fit
    // a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Walks the RIFF chunks up to the samples; leaves `in` at the first sample and
// returns the sample bytes, or nullopt when the format is not ours.
std::optional<uint32_t> findSamples(std::ifstream& in) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    // Stays false until a matching "fmt " chunk has been read, so samples that come before their
    // format are refused.
    bool formatOk = false;
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        const uint32_t size = get32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16) return std::nullopt;
            std::array<unsigned char, 16> fmt;
            if (!in.read(reinterpret_cast<char*>(fmt.data()), 16)) return std::nullopt;
            formatOk = get16(&fmt[0]) == 1 && get16(&fmt[2]) == kChannels &&
                       get32(&fmt[4]) == synth::kSampleRate && get16(&fmt[14]) == 16;
            // Steps over whatever a longer format chunk holds after its 16 known bytes. Chunks are
            // padded to an even length, hence the extra byte for an odd size.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!formatOk) return std::nullopt;
            // Drops a trailing partial frame: a size of 10 gives 8 bytes, two frames. Callers rely
            // on this when they divide by 2 or 4.
            return size - size % kBytesPerFrame;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

bool writeWav(const std::filesystem::path& path, const synth::Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: one frame is 4 data bytes, so the file has
    // 48 and this field says 40.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // plain PCM
    put16(out, kChannels);
    put32(out, synth::kSampleRate);
    put32(out, synth::kSampleRate * kBytesPerFrame);
    put16(out, kBytesPerFrame);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int16_t s : pcm.samples) put16(out, static_cast<uint16_t>(s));

    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Closing flushes the last bytes, so a full disk shows up in the check below, before the
        // rename replaces the old file.
        file.close();
        if (!file) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

std::optional<synth::Pcm> readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::optional<uint32_t> bytes = findSamples(in);
    if (!bytes) return std::nullopt;
    synth::Pcm pcm;
    pcm.samples.resize(*bytes / 2);
    // Fails when the file holds fewer bytes than its header promises.
    if (!in.read(reinterpret_cast<char*>(pcm.samples.data()), *bytes)) return std::nullopt;
    if constexpr (std::endian::native != std::endian::little) {
        for (int16_t& s : pcm.samples) {
            const auto* p = reinterpret_cast<const unsigned char*>(&s);
            s = static_cast<int16_t>(get16(p));
        }
    }
    return pcm;
}

std::optional<int64_t> wavFrames(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::optional<uint32_t> bytes = findSamples(in);
    if (!bytes) return std::nullopt;
    // Goes by the header alone: a file cut short still gives its stated length here, though
    // readWav refuses it.
    return *bytes / kBytesPerFrame;
}

std::unique_ptr<MappedWav> MappedWav::open(const std::filesystem::path& path) {
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    std::size_t offset = 0, bytes = 0;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return nullptr;
        const std::optional<uint32_t> found = findSamples(in);
        const std::streamoff at = in.tellg();
        // The mapping starts on a page boundary, so an even offset is what keeps the int16_t
        // pointer aligned.
        if (!found || at < 0 || at % 2 != 0) return nullptr;
        offset = static_cast<std::size_t>(at);
        bytes = *found;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* base = MAP_FAILED;
    // A file cut short would fault when its missing end is played: refuse it.
    if (::fstat(fd, &st) == 0 && st.st_size > 0 &&
        offset + bytes <= static_cast<std::size_t>(st.st_size))
        base = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    // Still MAP_FAILED if the size check did not pass, so this covers both failures. A mapping
    // outlives its closed descriptor.
    if (base == MAP_FAILED) return nullptr;
    // The whole file is mapped, since a mapping can only begin at a page boundary; the samples
    // start `offset` bytes in.
    const auto* samples =
        reinterpret_cast<const int16_t*>(static_cast<const unsigned char*>(base) + offset);
    return std::unique_ptr<MappedWav>(
        new MappedWav(base, static_cast<std::size_t>(st.st_size), samples, bytes / 2));
}

// Spans obtained from samples() point into the mapping and must not be used after this.
MappedWav::~MappedWav() {
    ::munmap(base_, length_);
}

void MappedWav::touch() const {
    const long page = ::sysconf(_SC_PAGESIZE);
    // Volatile keeps the compiler from dropping reads whose result is unused; one byte is enough
    // to bring in its page.
    const volatile unsigned char* bytes = static_cast<const unsigned char*>(base_);
    for (std::size_t at = 0; at < length_; at += static_cast<std::size_t>(page)) (void)bytes[at];
}

void MappedWav::readAhead() const {
    ::madvise(base_, length_, MADV_WILLNEED);
}

void MappedWav::rest(std::size_t from, std::size_t to) const {
    to = std::min(to, count_);
    if (from >= to) return;
    // Private, read-only and never written: the pages come back from the file.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(samples_ + from);
    const auto last = reinterpret_cast<std::uintptr_t>(samples_ + to);
    // Rounds inward, so pages shared with the header or with samples outside the range stay. With
    // 4096-byte pages and samples 44 bytes in, samples 0 to 5000 cover bytes 44 to 10044, and only
    // bytes 4096 to 8192 go.
    const std::uintptr_t start = (first + page - 1) / page * page, end = last / page * page;
    // A range within a single page puts end below start, and the unsigned difference would wrap to
    // a huge length.
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

}  // namespace bs
