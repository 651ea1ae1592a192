// Bakes the glyphs that the sprite sources write with `text` into
// content/sprites/glyphs.txt: every character of every `text` command, at its pixel
// size, drawn once by the game's bold font without smoothing, as rows of # and . that
// a person can touch up by hand. Run it again after changing a `text` line.
//
//   bugstage-bake-glyphs [--sprites DIR] [--font FILE.ttf]
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/sprite_source.h"
#include "platform/text/text_file.h"

namespace {

namespace fs = std::filesystem;

// Encodes one code point as UTF-8: the lead byte holds the length mark and the top bits, and the
// bytes after it hold six bits each. U+AC00 takes the three-byte branch and gives EA B0 80.
std::string encodeUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Every (size, character) that a `text` command of the sources asks for.
std::map<int, std::set<char32_t>> wantedGlyphs(const fs::path& dir) {
    // Both containers are ordered and drop duplicates, so the output runs by size and then by code
    // point, whatever order the directory walk takes.
    std::map<int, std::set<char32_t>> want;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // This filter also keeps glyphs.txt, which main writes into the same folder, from being
        // read as a source.
        if (entry.path().extension() != ".spr") continue;
        std::string text;
        if (!bs::text::readWholeFile(entry.path().string(), &text, nullptr)) continue;
        bs::text::LineReader lines(text);
        std::vector<std::string> w;
        for (std::string_view line; lines.next(&line);) {
            // A `text` line must split into exactly seven words; the size is word 3 and the string
            // is word 6.
            if (!bs::art::splitWords(line, &w) || w.size() != 7 || w[0] != "text") continue;
            const int size = std::atoi(w[3].c_str());
            // atoi gives 0 for a word that is no number, so such a line asks for nothing and no
            // font is opened at size 0.
            if (size <= 0) continue;
            for (char32_t c : bs::art::decodeUtf8(w[6])) want[size].insert(c);
        }
    }
    return want;
}

// Holds a glyph until its whole size is drawn, since the rows to write are known only then. `rows`
// starts as the full measured height in dots.
struct Baked {
    char32_t c;
    int width;
    std::vector<std::string> rows;
};

}  // namespace

int main(int argc, char** argv) {
    std::string dir = BUGSTAGE_SOURCE_SPRITES;
    std::string fontPath = BUGSTAGE_FONT_DIR "/NanumGothicBold.ttf";
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--sprites")
            dir = argv[i + 1];
        else if (std::string(argv[i]) == "--font")
            fontPath = argv[i + 1];
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bugstage-bake-glyphs: %s\n", SDL_GetError());
        return 1;
    }
    // Collected in memory so that a font that fails to open returns before the old glyphs.txt is
    // truncated.
    std::ostringstream out;
    out << "# Glyphs for the `text` command of the sprite sources, baked by\n"
           "# tools/bake_glyphs.cpp from the game's bold font; edit by hand if a letter\n"
           "# needs it, and bake again after adding text (hand edits are then lost).\n";
    int count = 0;
    for (const auto& [size, chars] : wantedGlyphs(dir)) {
        TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
        if (!font) {
            std::fprintf(stderr, "bugstage-bake-glyphs: %s: %s\n", fontPath.c_str(),
                         TTF_GetError());
            return 1;
        }
        // Has to come before measuring and drawing, as hinting changes both the widths and the
        // shapes.
        TTF_SetFontHinting(font, TTF_HINTING_MONO);
        std::vector<Baked> baked;
        // An empty range: the first inked pixel sets both ends, and with no ink at all `bottom`
        // stays below `top`.
        int top = 1 << 20, bottom = -1;
        for (char32_t c : chars) {
            const std::string s = encodeUtf8(c);
            int w = 0, h = 0;
            TTF_SizeUTF8(font, s.c_str(), &w, &h);
            // At least one column wide, so that a zero-width character still gives non-empty rows.
            Baked b{c, std::max(1, w),
                    std::vector<std::string>(h, std::string(std::max(1, w), '.'))};
            // A space has no ink to draw; its row of dots carries only the width.
            SDL_Surface* raw =
                c == U' ' ? nullptr : TTF_RenderUTF8_Solid(font, s.c_str(), {0, 0, 0, 255});
            // Solid rendering gives palette indices; converting makes each pixel one 32-bit word
            // with alpha in the low byte.
            SDL_Surface* t =
                raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            // Bounded by both the measured box and the surface, which may differ in size; a null
            // surface skips the loop.
            for (int y = 0; t && y < std::min(h, t->h); ++y)
                for (int x = 0; x < std::min(b.width, t->w); ++x) {
                    const uint32_t px = reinterpret_cast<const uint32_t*>(
                        static_cast<const char*>(t->pixels) + y * t->pitch)[x];
                    if ((px & 0xff) > 0x80) {
                        b.rows[y][x] = '#';
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            if (t) SDL_FreeSurface(t);
            baked.push_back(std::move(b));
        }
        TTF_CloseFont(font);
        // With only blank glyphs in this size, one row of dots is still written for each.
        if (bottom < top) top = bottom = 0;
        // Every glyph of a size keeps the same rows, so that they share one baseline.
        for (const Baked& b : baked) {
            // The space is spelled out, since a bare blank would vanish when the line is split
            // into words.
            out << "\nglyph " << size << " " << (b.c == U' ' ? "space" : encodeUtf8(b.c)) << "\n";
            for (int y = top; y <= bottom; ++y)
                out << (y < static_cast<int>(b.rows.size()) ? b.rows[y] : std::string(b.width, '.'))
                    << "\n";
            out << "end\n";
            ++count;
        }
    }
    const fs::path path = fs::path(dir) / "glyphs.txt";
    std::ofstream file(path, std::ios::binary);
    file << out.str();
    // Catches a failed open too, because writing to an unopened stream leaves it in a failed
    // state.
    if (!file) {
        std::fprintf(stderr, "bugstage-bake-glyphs: cannot write %s\n", path.string().c_str());
        return 1;
    }
    std::printf("wrote %s (%d glyphs)\n", path.string().c_str(), count);
    return 0;
}
