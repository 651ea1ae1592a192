/*
 * Reads the palette, glyph, order and sprite texts line by line into plain structures, stopping at
 * the first fault. Each parser skips blank and `#` lines and fills its output as it goes, so after
 * a false return the output still holds whatever was read before the fault. For `glyph` and `grid`
 * lines the parser lends its own line reader to readBlock, which consumes the pixel rows up to
 * `end`, and the parser carries on with the line after. Sprite settings are range-checked here,
 * while drawing commands are stored as bare words.
 */
#include "platform/art/sprite_source.h"

#include <charconv>
#include <set>

#include "platform/text/number_text.h"
#include "platform/text/text_file.h"

namespace bs::art {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

using bs::text::fail;
using bs::text::trim;

bool isCommentOrBlank(std::string_view line) {
    line = trim(line);
    return line.empty() || line.front() == '#';
}

// The whole word must be a number: "12x" stops at the x and is refused, as is an empty word. `out`
// may already hold 12 by then, so callers must not use it after false.
bool toInt(std::string_view s, int* out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool toDouble(std::string_view s, double* out) {
    return text::readNumber(s, out);
}

bool hexDigit(char c, uint32_t* v) {
    if (c >= '0' && c <= '9')
        *v = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
        *v = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        *v = static_cast<uint32_t>(c - 'A' + 10);
    else
        return false;
    return true;
}

// Reads the rows of a block up to its `end` line. Rows are kept as written, so that
// a leading '#' or '.' is a pixel and not a comment.
bool readBlock(bs::text::LineReader& lines, const std::string& file, std::vector<std::string>* rows,
               std::string* error) {
    // Remembers the line that opened the block: without an `end` the reader runs to the end of the
    // text, and that position would not help find the mistake.
    const int start = lines.number();
    std::string_view line;
    while (lines.next(&line)) {
        std::string_view t = trim(line);
        // The indentation is trimmed off, so rows can be set in under their header without adding
        // pixels. A row can never read just `end`.
        if (t == "end") return true;
        if (t.empty()) return fail(error, file, lines.number(), "blank line inside a block");
        rows->emplace_back(t);
    }
    return fail(error, file, start, "block without its `end` line");
}

}  // namespace

// A quote opens a quoted word only at the start of a word. `text "a b" 3` gives three words, `""`
// gives an empty one, and in `a"b c` the quote is an ordinary character. On false, `words` holds
// those before the open quote.
bool splitWords(std::string_view line, std::vector<std::string>* words) {
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            words->emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !isBlank(line[i])) ++i;
            words->emplace_back(line.substr(start, i - start));
        }
    }
    return true;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character, such as a stray continuation byte.
        const int extra = b < 0x80             ? 0
                          : (b & 0xE0) == 0xC0 ? 1
                          : (b & 0xF0) == 0xE0 ? 2
                          : (b & 0xF8) == 0xF0 ? 3
                                               : -1;
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        bool ok = extra >= 0 && i + extra < s.size();
        // Keeps only the payload bits of the lead byte: five, four or three for one, two or three
        // extra bytes. For C3 A9 that leaves 3, then (3 << 6) | 0x29 gives U+00E9.
        char32_t c = extra > 0 ? b & (0x3F >> extra) : b;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so a valid character starting right
        // behind it is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

bool parsePalette(std::string_view text, const std::string& file, Palette* palette,
                  std::string* error) {
    bs::text::LineReader lines(text);
    std::string_view line;
    std::vector<std::string> w;
    while (lines.next(&line)) {
        if (isCommentOrBlank(line)) continue;
        splitWords(line, &w);
        if (w.size() < 2 || w[0].size() != 1)
            return fail(error, file, lines.number(), "expected: KEY RRGGBB[AA] name");
        const char key = w[0][0];
        // indexOfKey has 128 entries, so a byte from 128 up must be refused before it is used as
        // an index below.
        if (static_cast<unsigned char>(key) >= 128 || key == '.' || key == '_' || key == '"')
            return fail(error, file, lines.number(), "a key is one letter, digit or sign");
        // The palette is not cleared first, so this also catches a key that it held before the
        // call.
        if (palette->index(key) >= 0)
            return fail(error, file, lines.number(), std::string("key used twice: ") + key);
        const std::string& hex = w[1];
        if (hex.size() != 6 && hex.size() != 8)
            return fail(error, file, lines.number(), "colour must be RRGGBB or RRGGBBAA");
        uint32_t rgba = 0;
        for (char c : hex) {
            uint32_t v;
            if (!hexDigit(c, &v)) return fail(error, file, lines.number(), "bad hex colour");
            rgba = (rgba << 4) | v;
        }
        // Six digits mean an opaque colour: FF8000 becomes 0xFF8000FF. Eight digits bring their
        // own alpha as the last byte.
        if (hex.size() == 6) rgba = (rgba << 8) | 0xFF;
        if (palette->rgba.size() >= 255)
            return fail(error, file, lines.number(), "a palette holds at most 255 colours");
        // The index is the size before the push. `rgba`, `keys` and `names` must grow together,
        // which is why a missing name is stored as an empty string.
        palette->indexOfKey[static_cast<unsigned char>(key)] =
            static_cast<int>(palette->rgba.size());
        palette->rgba.push_back(rgba);
        palette->keys.push_back(key);
        palette->names.push_back(w.size() > 2 ? w[2] : std::string());
    }
    return true;
}

bool parseGlyphs(std::string_view text, const std::string& file, GlyphSet* glyphs,
                 std::string* error) {
    bs::text::LineReader lines(text);
    std::string_view line;
    std::vector<std::string> w;
    while (lines.next(&line)) {
        if (isCommentOrBlank(line)) continue;
        // Taken before readBlock moves the reader on, so that faults in the rows are reported at
        // the `glyph` line.
        const int at = lines.number();
        splitWords(line, &w);
        int size = 0;
        if (w.size() != 3 || w[0] != "glyph" || !toInt(w[1], &size) || size <= 0)
            return fail(error, file, at, "expected: glyph SIZE CHARACTER");
        // A space has no mark of its own to write, so it goes by name.
        const std::u32string cp = w[2] == "space" ? std::u32string(U" ") : decodeUtf8(w[2]);
        // Counts code points, not bytes: é as one code point passes, but a letter followed by a
        // combining accent is two and is refused.
        if (cp.size() != 1) return fail(error, file, at, "a glyph is one character");
        std::vector<std::string> rows;
        if (!readBlock(lines, file, &rows, error)) return false;
        Glyph g;
        g.height = static_cast<int>(rows.size());
        g.width = static_cast<int>(rows[0].size());
        for (const std::string& r : rows) {
            if (static_cast<int>(r.size()) != g.width)
                return fail(error, file, at, "glyph rows differ in width");
            for (char c : r) {
                if (c != '#' && c != '.') return fail(error, file, at, "glyph pixels are # or .");
                // Bits go in row by row, so pixel (x, y) is at y * width + x; the equal row widths
                // checked above make that hold.
                g.bits.push_back(c == '#');
            }
        }
        // A later glyph of the same size and character replaces the earlier one without a fault.
        glyphs->glyphs[{size, cp[0]}] = std::move(g);
    }
    return true;
}

bool parseOrder(std::string_view text, const std::string& file, std::vector<std::string>* names,
                std::string* error, std::vector<std::string>* from) {
    bs::text::LineReader lines(text);
    std::string_view line;
    // Covers the whole text, so one name listed under two different `from` files is still a
    // duplicate.
    std::set<std::string, std::less<>> seen;
    std::string source;
    while (lines.next(&line)) {
        if (isCommentOrBlank(line)) continue;
        std::string_view name = trim(line);
        // `from` must stand alone or be followed by a blank, so a sprite called `fromage` is still
        // read as a name. A bare `from` comes in here to be refused for its missing file.
        if (name == "from" || name.starts_with("from ") || name.starts_with("from\t")) {
            source = std::string(trim(name.substr(4)));
            if (source.empty() || source.find_first_of(" \t/") != std::string::npos ||
                !source.ends_with(".spr"))
                return fail(error, file, lines.number(), "a file line is 'from NAME.spr'");
            continue;
        }
        if (name.find_first_of(" \t") != std::string_view::npos)
            return fail(error, file, lines.number(), "one sprite name a line");
        if (!seen.emplace(name).second)
            return fail(error, file, lines.number(), "sprite listed twice: " + std::string(name));
        names->emplace_back(name);
        // One entry for each name, in step with `names`, so the same index serves both lists.
        if (from) from->push_back(source);
    }
    return true;
}

bool parseSpriteFile(std::string_view text, const std::string& file,
                     std::vector<SpriteSource>* sprites, std::string* error) {
    bs::text::LineReader lines(text);
    std::string_view line;
    std::vector<std::string> w;
    // Points into `sprites`, whose growth can move its elements. It stays valid because it is
    // taken anew after each emplace_back, the only place here where the list grows.
    SpriteSource* s = nullptr;
    while (lines.next(&line)) {
        if (isCommentOrBlank(line)) continue;
        const int at = lines.number();
        if (!splitWords(line, &w)) return fail(error, file, at, "a quote is left open");
        const std::string& verb = w[0];
        if (verb == "sprite") {
            if (w.size() != 2) return fail(error, file, at, "expected: sprite NAME");
            sprites->emplace_back();
            s = &sprites->back();
            s->name = w[1];
            s->file = file;
            s->line = at;
            continue;
        }
        if (!s) return fail(error, file, at, "`" + verb + "` before the first sprite");
        if (verb == "size") {
            if (w.size() != 3 || !toInt(w[1], &s->width) || !toInt(w[2], &s->height) ||
                s->width <= 0 || s->height <= 0 || s->width > 4096 || s->height > 4096)
                return fail(error, file, at, "expected: size WIDTH HEIGHT (1 to 4096)");
        } else if (verb == "scale") {
            if (w.size() != 2 || !toInt(w[1], &s->scale) || s->scale < 1 || s->scale > 16)
                return fail(error, file, at, "expected: scale N (1 to 16)");
        } else if (verb == "origin") {
            if (w.size() != 3 || !toDouble(w[1], &s->origin.x) || !toDouble(w[2], &s->origin.y))
                return fail(error, file, at, "expected: origin X Y");
            // Tells an origin written as 0 0 from one that was never given; hasBox does the same
            // for the box.
            s->hasOrigin = true;
        } else if (verb == "box") {
            Box& b = s->box;
            if (w.size() != 5 || !toDouble(w[1], &b.left) || !toDouble(w[2], &b.top) ||
                !toDouble(w[3], &b.right) || !toDouble(w[4], &b.bottom) || b.empty())
                return fail(error, file, at, "expected: box LEFT TOP RIGHT BOTTOM, not empty");
            s->hasBox = true;
        } else if (verb == "frame") {
            // Opens an empty frame, which stays in the list even if no command follows it.
            s->frames.emplace_back();
        } else {
            // Commands before any `frame` line open the first frame themselves, so a single-frame
            // sprite needs no such line. A `frame` line after them starts the second.
            if (s->frames.empty()) s->frames.emplace_back();
            Command c;
            c.line = at;
            // Any verb not handled above ends up here, misspelt ones included; this parser does
            // not judge it.
            c.words = w;
            if (verb == "grid" && !readBlock(lines, file, &c.rows, error)) return false;
            s->frames.back().push_back(std::move(c));
        }
    }
    return true;
}

}  // namespace bs::art
