#include "editor/map_code.h"

#include <zlib.h>

#include <array>
#include <cstdint>

#include "editor/map_sharing.h"
#include "platform/storage/ini_file.h"

namespace bs {

namespace {

// The letters of the code: the ones URLs and file names take as they are, so a
// code survives being pasted into a link or a chat.
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// The check: the text's CRC-32 in six letters, after a separator of its own.
constexpr char kCheckMark = '.';
constexpr int kCheckLetters = 6;
// Bounds that no map comes near: a full grid's text is under 2 MB, its code far
// shorter. Past them a paste is refused before anything is decompressed.
constexpr size_t kLongestCode = 4u << 20;
constexpr size_t kLongestText = 8u << 20;

int letterValue(char c) {
    const size_t at = kLetters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string toLetters(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int held = 0;
    for (const char b : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(b);
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += kLetters[(bits >> held) & 63];
        }
    }
    if (held > 0) out += kLetters[(bits << (6 - held)) & 63];
    return out;
}

// False for a letter out of the alphabet, or for a tail that no byte string makes
// (left-over bits that are not zero, or a lone letter).
bool fromLetters(std::string_view letters, std::string* bytes) {
    uint32_t bits = 0;
    int held = 0;
    for (const char c : letters) {
        const int v = letterValue(c);
        if (v < 0) return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            *bytes += static_cast<char>((bits >> held) & 0xff);
        }
    }
    return held < 6 && (bits & ((1u << held) - 1)) == 0;
}

uint32_t checkOf(const std::string& text) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

std::string checkLetters(uint32_t check) {
    std::string out(kCheckLetters, ' ');
    for (int i = kCheckLetters - 1; i >= 0; --i, check >>= 6) out[i] = kLetters[check & 63];
    return out;
}

std::string compressed(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return "";
    out.resize(size);
    return out;
}

// The text, or false for a stream that is not whole, has bytes after its end or
// would grow past the bound.
bool decompressed(const std::string& bytes, std::string* text) {
    z_stream zip{};
    if (inflateInit(&zip) != Z_OK) return false;
    zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zip.avail_in = static_cast<uInt>(bytes.size());
    std::array<char, 1 << 14> chunk;
    int result = Z_OK;
    while (result == Z_OK) {
        zip.next_out = reinterpret_cast<Bytef*>(chunk.data());
        zip.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&zip, Z_NO_FLUSH);
        text->append(chunk.data(), chunk.size() - zip.avail_out);
        if (text->size() > kLongestText) result = Z_DATA_ERROR;
        if (result == Z_BUF_ERROR && zip.avail_in == 0) break;  // cut short
    }
    const bool whole = result == Z_STREAM_END && zip.avail_in == 0;
    inflateEnd(&zip);
    return whole;
}

}  // namespace

std::string mapCode(const CustomMap& map) {
    const std::string text = sharedMapText(map);
    return std::string(kMapCodePrefix) + toLetters(compressed(text)) + kCheckMark +
           checkLetters(checkOf(text));
}

MapCodeFault readMapCode(std::string_view pasted, CustomMap* map) {
    std::string code;
    for (const char c : pasted) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (code.size() >= kLongestCode) return MapCodeFault::Damaged;
        code += c;
    }
    if (!std::string_view(code).starts_with(kMapCodePrefix)) return MapCodeFault::NotACode;
    const std::string_view body = std::string_view(code).substr(kMapCodePrefix.size());
    const size_t mark = body.rfind(kCheckMark);
    if (mark == std::string_view::npos || body.size() - mark - 1 != kCheckLetters)
        return MapCodeFault::Damaged;
    std::string bytes, text;
    if (!fromLetters(body.substr(0, mark), &bytes) || !decompressed(bytes, &text))
        return MapCodeFault::Damaged;
    if (checkLetters(checkOf(text)) != body.substr(mark + 1)) return MapCodeFault::Damaged;
    const IniFile file = IniFile::fromText(text);
    if (!holdsMapKeys(file, kSharedMapSection)) return MapCodeFault::NoMap;
    *map = readCustomMap(file, kSharedMapSection);
    return MapCodeFault::None;
}

}  // namespace bs
