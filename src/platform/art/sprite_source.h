#pragma once
// The text sources of the game's images, as read from content/sprites: the palette,
// the baked glyphs, the catalogue order and the sprite files, made of drawing
// commands and pixel grids. docs/sprites.md tells the format.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/geometry.h"

namespace bs::art {

// One palette colour per key character; grids and commands name colours by key.
struct Palette {
    std::array<int, 128> indexOfKey{};  // -1 for a character that is no key
    std::vector<uint32_t> rgba;         // 0xRRGGBBAA by index
    std::vector<char> keys;
    std::vector<std::string> names;

    Palette() { indexOfKey.fill(-1); }
    int index(char key) const {
        const auto k = static_cast<unsigned char>(key);
        return k < indexOfKey.size() ? indexOfKey[k] : -1;
    }
};

// A glyph of one pixel size: a bit per pixel, rows of the size's line height, as wide
// as the glyph advances.
struct Glyph {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;
};

struct GlyphSet {
    std::map<std::pair<int, char32_t>, Glyph> glyphs;  // by (pixel size, code point)
    const Glyph* find(int size, char32_t c) const {
        auto it = glyphs.find({size, c});
        return it == glyphs.end() ? nullptr : &it->second;
    }
};

// One command line of a frame, split into words ("quoted text" is one word, quotes
// removed), with the pixel rows that follow a `grid` line.
struct Command {
    int line = 0;
    std::vector<std::string> words;
    std::vector<std::string> rows;
};

struct SpriteSource {
    std::string name;
    std::string file;
    int line = 0;   // of its `sprite` line
    int width = 0;  // drawn pixels, before `scale`
    int height = 0;
    int scale = 1;  // every drawn pixel becomes scale x scale pixels of the image
    bool hasOrigin = false;
    Vec origin;  // image pixels from the top-left corner
    bool hasBox = false;
    Box box;  // image pixels relative to the origin
    std::vector<std::vector<Command>> frames;
};

// Each reader fills its output and returns false with "file:line: what" in `error`
// on the first fault.
bool parsePalette(std::string_view text, const std::string& file, Palette* palette,
                  std::string* error);
bool parseGlyphs(std::string_view text, const std::string& file, GlyphSet* glyphs,
                 std::string* error);
// The catalogue order: one sprite name a line. A line `from FILE.spr` names the
// sprite file the names after it are drawn in, until the next such line; `from`
// (when given) holds that file for each name, "" before any such line.
bool parseOrder(std::string_view text, const std::string& file, std::vector<std::string>* names,
                std::string* error, std::vector<std::string>* from = nullptr);
bool parseSpriteFile(std::string_view text, const std::string& file,
                     std::vector<SpriteSource>* sprites, std::string* error);

// Splits a command line into words; false when a quote is left open.
bool splitWords(std::string_view line, std::vector<std::string>* words);
// Decodes UTF-8 into code points; bytes that are not UTF-8 become U+FFFD.
std::u32string decodeUtf8(std::string_view s);

}  // namespace bs::art
