/*
 * Runs the drawing commands of one sprite source and leaves its frames as images of palette
 * indices. For each frame a blank image is made, and every command is looked up by its first word
 * in a table of handlers, which read their arguments through the painter and change its current
 * image. Commands work in sequence on what the earlier ones left, so their order in the source
 * matters. Other sprites come in through the library, either as finished frames to stamp or as
 * commands to apply. The first failing command ends the painting with a message giving its file
 * and line.
 */
#include "platform/art/sprite_painter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "platform/text/number_text.h"
#include "platform/text/text_file.h"

namespace bs::art {

namespace {

// Outside the range of palette indices, which is why pixels are `int16_t` and not bytes.
constexpr int16_t kClear = -1;

// A set of palette indices a command acts on or against; `clear` stands for
// transparent pixels and for everything outside the frame.
struct KeySet {
    std::array<uint8_t, 256> index{};  // palettes hold fewer than 256 colours
    bool clear = false;
    bool anyOpaque = false;
    // Transparent is settled first: `anyOpaque` must not match it, and the cast below would turn
    // -1 into index 255.
    bool has(int16_t c) const {
        if (c == kClear) return clear;
        return anyOpaque || index[static_cast<uint8_t>(c)];
    }
};

using Handler = bool (*)(class FramePainter&);

// Holds the state that handlers share while one sprite is painted: the image in progress, the
// current command and the frames already finished. It keeps references and pointers to its
// arguments, so it must not outlive them.
class FramePainter {
public:
    FramePainter(const SpriteSource& s, const Palette& p, const GlyphSet& g, Library& l,
                 std::vector<IndexedImage>* frames, std::string* error)
        : src_(s),
          palette_(p),
          glyphs_(g),
          library_(l),
          frames_(frames),
          error_(error),
          file_(&s.file) {}

    bool paint();

    // ---- what the command handlers use
    IndexedImage img;
    // Set by `run` before each handler. The argument helpers and `fail` read through it, so they
    // can be used only while a command is running.
    const Command* cmd = nullptr;

    // The command's name is word 0 of the line and is not counted: `fill 0 0 4 4 k` has a count of
    // 5, and `word(0)` is the first `0`.
    size_t count() const { return cmd->words.size() - 1; }
    const std::string& word(size_t i) const { return cmd->words[i + 1]; }
    bool fail(const std::string& what) { return bs::text::fail(error_, *file_, cmd->line, what); }
    // Both limits are inclusive. Handlers check the count before reading words, because `word`
    // does no range check of its own.
    bool expect(size_t lo, size_t hi, const char* usage) {
        if (count() < lo || count() > hi) return fail(std::string("expected: ") + usage);
        return true;
    }
    bool number(size_t i, double* v) {
        const std::string& w = word(i);
        if (!text::readNumber(w, v)) return fail("not a number: " + w);
        return true;
    }
    // The whole word must be used up: `12px` stops at the `p` and is refused, as are a leading `+`
    // and a value too large for an int.
    bool integer(size_t i, int* v) {
        const std::string& w = word(i);
        auto r = std::from_chars(w.data(), w.data() + w.size(), *v);
        if (r.ec != std::errc() || r.ptr != w.data() + w.size())
            return fail("not a whole number: " + w);
        return true;
    }
    bool ints(size_t from, size_t n, int* out) {
        for (size_t k = 0; k < n; ++k)
            if (!integer(from + k, &out[k])) return false;
        return true;
    }
    bool nums(size_t from, size_t n, double* out) {
        for (size_t k = 0; k < n; ++k)
            if (!number(from + k, &out[k])) return false;
        return true;
    }
    bool key(char k, int16_t* c) {
        if (k == '_') {
            *c = kClear;
            return true;
        }
        const int idx = palette_.index(k);
        if (idx < 0) return fail(std::string("unknown colour key '") + k + "'");
        *c = static_cast<int16_t>(idx);
        return true;
    }
    bool colour(size_t i, int16_t* c) {
        if (word(i).size() != 1) return fail("a colour is one palette key: " + word(i));
        return key(word(i)[0], c);
    }
    // "*" is every opaque colour, "_" transparent, else a string of keys.
    bool keys(size_t i, KeySet* set) {
        *set = KeySet();
        // The set was just emptied, so a word in the source replaces a handler's default and does
        // not add to it. `*` leaves transparent out; `*_` matches every pixel.
        for (char k : word(i)) {
            if (k == '*') {
                set->anyOpaque = true;
                continue;
            }
            int16_t c;
            if (!key(k, &c)) return false;
            if (c == kClear)
                set->clear = true;
            else
                set->index[c] = true;
        }
        return true;
    }

    const GlyphSet& glyphs() const { return glyphs_; }
    const std::vector<IndexedImage>& frames() const { return *frames_; }
    // Gives the finished frames of another sprite, painting them first if need be. The library
    // would also notice a sprite stamping itself, as a circle, but the test here gives the plainer
    // message.
    const std::vector<IndexedImage>* other(const std::string& name) {
        if (name == src_.name) {
            fail("a sprite cannot stamp itself");
            return nullptr;
        }
        // A separate string is needed: the nested painting may write its message into the very
        // string `error_` points to, which `fail` then fills with the longer text.
        std::string why;
        const std::vector<IndexedImage>* f = library_.frames(name, &why);
        if (!f) fail("cannot stamp " + name + (why.empty() ? "" : " (" + why + ")"));
        return f;
    }

private:
    const SpriteSource& src_;
    const Palette& palette_;
    const GlyphSet& glyphs_;
    Library& library_;
    std::vector<IndexedImage>* frames_;
    std::string* error_;
    const std::string* file_;  // of the commands being run
    int depth_ = 0;            // of `apply` within `apply`

public:
    bool run(const std::vector<Command>& commands);
    // Runs the first frame's commands of another source on this frame.
    bool apply(const std::string& name) {
        // Takes the part's commands, not its painted frames, so they act on the current image and
        // see what is already there. The part's own width and height play no role.
        const SpriteSource* part = library_.source(name);
        if (!part) return fail("nothing to apply: " + name);
        // The pointer test catches a part leading back to the sprite being painted. The depth
        // limit ends circles among parts alone, such as a applying b and b applying a; eight
        // nested levels are allowed and the ninth is refused.
        if (part == &src_ || depth_ >= 8) return fail("apply goes round in a circle: " + name);
        if (part->frames.empty()) return true;
        const Command* caller = cmd;
        const std::string* callerFile = file_;
        ++depth_;
        // Messages are built at the moment of failure from `file_` and `cmd`, so `file_` must name
        // the part's file for the whole nested run and the caller's again afterwards.
        file_ = &part->file;
        const bool ok = run(part->frames[0]);
        file_ = callerFile;
        --depth_;
        if (ok) cmd = caller;
        return ok;
    }
};

// ---- shapes --------------------------------------------------------------------

bool doGrid(FramePainter& p) {
    int at[2] = {0, 0};
    if (!p.expect(0, 2, "grid [X Y], rows, end")) return false;
    if (p.count() == 2 && !p.ints(0, 2, at)) return false;
    // `expect` lets one argument through, but an X without a Y has no meaning.
    if (p.count() == 1) return p.fail("expected: grid [X Y], rows, end");
    for (size_t r = 0; r < p.cmd->rows.size(); ++r) {
        const std::string& row = p.cmd->rows[r];
        for (size_t i = 0; i < row.size(); ++i) {
            // A dot leaves the pixel as it was, while `_` goes on to `key` and erases it. Since
            // dots are skipped before the bounds test, they may hang over the frame's edge.
            if (row[i] == '.') continue;
            int16_t c;
            if (!p.key(row[i], &c)) return false;
            const int x = at[0] + static_cast<int>(i), y = at[1] + static_cast<int>(r);
            if (!p.img.inside(x, y))
                return p.fail("grid row " + std::to_string(r + 1) + " leaves the frame");
            p.img.set(x, y, c);
        }
    }
    return true;
}

bool doFill(FramePainter& p) {
    int v[4];
    int16_t c;
    if (!p.expect(5, 5, "fill X Y W H COLOUR") || !p.ints(0, 4, v) || !p.colour(4, &c))
        return false;
    // The far sides are excluded: X 2 and W 4 cover columns 2 to 5. A width or height of zero or
    // less paints nothing.
    for (int y = v[1]; y < v[1] + v[3]; ++y)
        for (int x = v[0]; x < v[0] + v[2]; ++x) p.img.set(x, y, c);
    return true;
}

bool doErase(FramePainter& p) {
    int v[4];
    if (!p.expect(4, 4, "erase X Y W H") || !p.ints(0, 4, v)) return false;
    for (int y = v[1]; y < v[1] + v[3]; ++y)
        for (int x = v[0]; x < v[0] + v[2]; ++x) p.img.set(x, y, kClear);
    return true;
}

bool doRect(FramePainter& p) {
    int v[4];
    int16_t c;
    if (!p.expect(5, 5, "rect X Y W H COLOUR") || !p.ints(0, 4, v) || !p.colour(4, &c))
        return false;
    for (int x = v[0]; x < v[0] + v[2]; ++x) {
        p.img.set(x, v[1], c);
        p.img.set(x, v[1] + v[3] - 1, c);
    }
    for (int y = v[1]; y < v[1] + v[3]; ++y) {
        p.img.set(v[0], y, c);
        p.img.set(v[0] + v[2] - 1, y, c);
    }
    return true;
}

// Whether pixel (x, y) of a w x h rectangle at the origin lies inside its corners
// rounded by radius r.
bool insideRounded(int x, int y, int w, int h, double r) {
    // Moves the pixel's centre to the nearest point of the rectangle shrunk by r and compares the
    // distance with r. For 10 x 10 and r = 3, pixel (0, 0) is 2.5 away on both axes, 12.5 against
    // 9.01, so it is cut off; pixel (1, 0) gives 2.25 + 6.25 = 8.5 and stays. The 0.01 absorbs
    // rounding.
    const double cx = std::clamp(x + 0.5, r, w - r), cy = std::clamp(y + 0.5, r, h - r);
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= r * r + 0.01;
}

bool doPanel(FramePainter& p) {
    int v[4];
    int16_t fill, edge;
    double r = 0;
    if (!p.expect(6, 7, "panel X Y W H FILL EDGE [RADIUS]") || !p.ints(0, 4, v) ||
        !p.colour(4, &fill) || !p.colour(5, &edge) || (p.count() == 7 && !p.number(6, &r)))
        return false;
    const int w = v[2], h = v[3];
    const int reach = static_cast<int>(std::ceil(r)) + 1;  // corners matter only this near
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        if ((x >= reach && x < w - reach) || (y >= reach && y < h - reach)) return true;
        return insideRounded(x, y, w, h, r);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y)) continue;
            // A pixel is edge when one of its four neighbours is outside the shape, so the edge
            // colour follows the rounded corners as well as the straight sides.
            const bool border =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            p.img.set(v[0] + x, v[1] + y, border ? edge : fill);
        }
    return true;
}

// Measures each pixel centre in units of the radii and keeps those at most 1 from the middle. For
// centre 4, 4 and radius 2, pixel (2, 3) gives 0.5625 + 0.0625 and is painted, while (2, 2) gives
// 1.125 and is not. A thickness of 0 means filled.
bool doEllipse(FramePainter& p, double cx, double cy, double rx, double ry, int16_t c,
               double thickness) {
    const int x0 = static_cast<int>(std::floor(cx - rx - 1)),
              x1 = static_cast<int>(std::ceil(cx + rx + 1));
    const int y0 = static_cast<int>(std::floor(cy - ry - 1)),
              y1 = static_cast<int>(std::ceil(cy + ry + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            if (thickness > 0) {
                // The hole is a smaller ellipse tested in the same way. When the thickness reaches
                // either radius there is no hole left and the shape is filled.
                const double irx = rx - thickness, iry = ry - thickness;
                if (irx > 0 && iry > 0) {
                    const double ix = (x + 0.5 - cx) / irx, iy = (y + 0.5 - cy) / iry;
                    if (ix * ix + iy * iy <= 1.0) continue;
                }
            }
            p.img.set(x, y, c);
        }
    return true;
}

bool doDisc(FramePainter& p) {
    double v[3];
    int16_t c;
    if (!p.expect(4, 4, "disc CX CY R COLOUR") || !p.nums(0, 3, v) || !p.colour(3, &c))
        return false;
    return doEllipse(p, v[0], v[1], v[2], v[2], c, 0);
}

bool doEllipseCmd(FramePainter& p) {
    double v[4];
    int16_t c;
    if (!p.expect(5, 5, "ellipse CX CY RX RY COLOUR") || !p.nums(0, 4, v) || !p.colour(4, &c))
        return false;
    return doEllipse(p, v[0], v[1], v[2], v[3], c, 0);
}

bool doRing(FramePainter& p) {
    double v[3], t = 1;
    int16_t c;
    if (!p.expect(4, 5, "ring CX CY R COLOUR [THICKNESS]") || !p.nums(0, 3, v) ||
        !p.colour(3, &c) || (p.count() == 5 && !p.number(4, &t)))
        return false;
    return doEllipse(p, v[0], v[1], v[2], v[2], c, t);
}

// Integer line stepping with both ends included, using one running error for all directions. From
// (0, 0) to (3, 1) `err` starts at 2, and the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
void plotLine(IndexedImage& img, int x0, int y0, int x1, int y1, int16_t c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        img.set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Taken once, before either update: the second test must see the error from the start of
        // the step, or diagonal steps would go wrong.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

bool doLine(FramePainter& p) {
    int v[4];
    int16_t c;
    if (!p.expect(5, 5, "line X0 Y0 X1 Y1 COLOUR") || !p.ints(0, 4, v) || !p.colour(4, &c))
        return false;
    plotLine(p.img, v[0], v[1], v[2], v[3], c);
    return true;
}

// Even-odd fill of the polygon, sampled at pixel centres.
bool doPoly(FramePainter& p) {
    // One colour plus whole X Y pairs makes the count odd, and three corners are the least, hence
    // 7.
    if (p.count() < 7 || p.count() % 2 == 0) return p.fail("expected: poly COLOUR X Y X Y X Y ...");
    int16_t c;
    if (!p.colour(0, &c)) return false;
    std::vector<Vec> pts((p.count() - 1) / 2);
    for (size_t k = 0; k < pts.size(); ++k)
        if (!p.number(1 + 2 * k, &pts[k].x) || !p.number(2 + 2 * k, &pts[k].y)) return false;
    for (int y = 0; y < p.img.height; ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t k = 0; k < pts.size(); ++k) {
            const Vec a = pts[k], b = pts[(k + 1) % pts.size()];
            // Counting a corner on the scan line as above it for both its edges keeps the number
            // of crossings even. A level edge never passes this test, so the division cannot be by
            // zero.
            if ((a.y <= sy) != (b.y <= sy))
                xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings are taken in pairs, entering and leaving. Between 1.2 and 4.6 the pixels are 1
        // to 4, whose centres 1.5 to 4.5 lie inside.
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5));
                 x + 0.5 <= xs[k + 1] && x < p.img.width; ++x)
                p.img.set(x, y, c);
    }
    return true;
}

// ---- pixel passes ----------------------------------------------------------------

bool doOutline(FramePainter& p) {
    int16_t c;
    int n = 4;
    if (!p.expect(1, 2, "outline COLOUR [4|8]") || !p.colour(0, &c) ||
        (p.count() == 2 && !p.integer(1, &n)))
        return false;
    // Neighbours are looked up in a copy; otherwise freshly painted outline pixels would count as
    // solid and the outline would spread across the image.
    const IndexedImage before = p.img;
    const int w = before.width, h = before.height;
    // Outside the frame counts as empty, and only pixels within it are painted, so a shape
    // touching the border gets no outline on that side.
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && before.at(x, y) != kClear;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (before.at(x, y) != kClear) continue;
            bool near = solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1);
            if (!near && n == 8)
                near = solid(x - 1, y - 1) || solid(x + 1, y - 1) || solid(x - 1, y + 1) ||
                       solid(x + 1, y + 1);
            if (near) p.img.set(x, y, c);
        }
    return true;
}

// Paints the pixels of ON whose neighbour at (dx, dy) is in AGAINST: a lit or shaded
// rim along the side that faces (dx, dy).
bool doRim(FramePainter& p) {
    int16_t c;
    int d[2];
    KeySet on, against;
    // Without further words the rim is drawn on opaque pixels that border on transparency: `0 -1`
    // as direction picks those with nothing above them.
    on.anyOpaque = true;
    against.clear = true;
    if (!p.expect(3, 5, "rim COLOUR DX DY [ON [AGAINST]]") || !p.colour(0, &c) ||
        !p.ints(1, 2, d) || (p.count() >= 4 && !p.keys(3, &on)) ||
        (p.count() == 5 && !p.keys(4, &against)))
        return false;
    const IndexedImage before = p.img;
    // Reads the unchanged copy, with everything outside the frame as transparent, so by default a
    // shape cut off by the border has a rim there too.
    auto px = [&](int x, int y) { return before.inside(x, y) ? before.at(x, y) : kClear; };
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            if (px(x, y) != kClear && on.has(px(x, y)) && against.has(px(x + d[0], y + d[1])))
                p.img.set(x, y, c);
    return true;
}

bool doReplace(FramePainter& p) {
    KeySet from;
    int16_t to;
    int v[4] = {0, 0, p.img.width, p.img.height};
    if (!p.expect(2, 6, "replace FROM TO [X Y W H]") || !p.keys(0, &from) || !p.colour(1, &to))
        return false;
    // The rectangle is all or nothing; `expect` also lets 3 to 5 arguments through, which are
    // refused here.
    if (p.count() == 6) {
        if (!p.ints(2, 4, v)) return false;
    } else if (p.count() != 2) {
        return p.fail("expected: replace FROM TO [X Y W H]");
    }
    for (int y = v[1]; y < v[1] + v[3]; ++y)
        for (int x = v[0]; x < v[0] + v[2]; ++x)
            if (p.img.inside(x, y) && from.has(p.img.at(x, y))) p.img.set(x, y, to);
    return true;
}

bool doDither(FramePainter& p) {
    int v[4], phase = 0;
    int16_t c;
    KeySet on;
    on.anyOpaque = true;
    on.clear = true;
    if (!p.expect(5, 7, "dither X Y W H COLOUR [PHASE [ON]]") || !p.ints(0, 4, v) ||
        !p.colour(4, &c) || (p.count() >= 6 && !p.integer(5, &phase)) ||
        (p.count() == 7 && !p.keys(6, &on)))
        return false;
    // The checker follows frame coordinates and not the rectangle's corner, so neighbouring
    // rectangles with the same phase join without a seam. Phase 1 picks the other half of the
    // pixels.
    for (int y = v[1]; y < v[1] + v[3]; ++y)
        for (int x = v[0]; x < v[0] + v[2]; ++x)
            if (((x + y + phase) & 1) == 0 && p.img.inside(x, y) && on.has(p.img.at(x, y)))
                p.img.set(x, y, c);
    return true;
}

// The same pixels from the same seed on every machine.
uint32_t nextRandom(uint32_t* state) {
    *state = *state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, the lowest one flipping on every call, so
    // they are dropped before the callers take a remainder.
    return *state >> 8;
}

bool doSpeckle(FramePainter& p) {
    int v[6];
    int16_t c;
    KeySet on;
    on.anyOpaque = true;
    on.clear = true;
    if (!p.expect(7, 8, "speckle X Y W H COLOUR COUNT SEED [ON]") || !p.ints(0, 4, v) ||
        !p.colour(4, &c) || !p.ints(5, 2, v + 4) || (p.count() == 8 && !p.keys(7, &on)))
        return false;
    // Also keeps the remainders below from dividing by zero.
    if (v[2] <= 0 || v[3] <= 0) return true;
    uint32_t state = static_cast<uint32_t>(v[5]) * 2654435761u + 12345u;
    // COUNT is the number of tries, not of pixels painted, as a spot may repeat or miss. Two
    // numbers are drawn per try whatever its outcome, so changing ON does not move the other
    // spots.
    for (int k = 0; k < v[4]; ++k) {
        const int x = v[0] + static_cast<int>(nextRandom(&state) % static_cast<uint32_t>(v[2]));
        const int y = v[1] + static_cast<int>(nextRandom(&state) % static_cast<uint32_t>(v[3]));
        if (p.img.inside(x, y) && on.has(p.img.at(x, y))) p.img.set(x, y, c);
    }
    return true;
}

// Horizontal bands of the colours from top to bottom, each meeting the next in a
// checkered row, so that a sky shades without new colours.
bool doBands(FramePainter& p) {
    int v[4];
    if (p.count() < 6) return p.fail("expected: bands X Y W H COLOUR COLOUR ...");
    if (!p.ints(0, 4, v)) return false;
    std::vector<int16_t> cs(p.count() - 4);
    for (size_t k = 0; k < cs.size(); ++k)
        if (!p.colour(4 + k, &cs[k])) return false;
    const double band = static_cast<double>(v[3]) / static_cast<double>(cs.size());
    for (int y = 0; y < v[3]; ++y) {
        // With H 8 and two colours a band is 4 rows high. Row 2 is at 0.625 of its band, not past
        // the limit 1 - 1.5 / 4 = 0.625, and stays plain; row 3, at 0.875, is checkered with the
        // second colour; rows 4 to 7 are plain again.
        const double pos = (y + 0.5) / band;
        size_t k = std::min(cs.size() - 1, static_cast<size_t>(pos));
        const double into = pos - static_cast<double>(k);
        for (int x = 0; x < v[2]; ++x) {
            size_t use = k;
            if (k + 1 < cs.size() && into > 1 - 1.5 / band && ((x + y) & 1)) use = k + 1;
            p.img.set(v[0] + x, v[1] + y, cs[use]);
        }
    }
    return true;
}

// Fills every column between a wavy line and the bottom of the frame (`wave`) or the
// top (`crest`). The waves are whole cycles across the frame's width, so the image
// tiles side by side.
bool waveFill(FramePainter& p, bool downward) {
    // After colour and base come any number of sine terms of three numbers each, possibly none,
    // which gives a straight line.
    if (p.count() < 2 || (p.count() - 2) % 3 != 0)
        return p.fail("expected: wave|crest COLOUR BASE [AMPLITUDE CYCLES PHASE]...");
    int16_t c;
    double base;
    if (!p.colour(0, &c) || !p.number(1, &base)) return false;
    std::vector<double> terms(p.count() - 2);
    if (!p.nums(2, terms.size(), terms.data())) return false;
    for (int x = 0; x < p.img.width; ++x) {
        double line = base;
        // The phase is in whole turns, so 0.25 shifts a wave by a quarter cycle. The terms add up
        // on top of the base.
        for (size_t k = 0; k < terms.size(); k += 3)
            line += terms[k] *
                    std::sin(2 * kPi * (terms[k + 1] * (x + 0.5) / p.img.width + terms[k + 2]));
        // `wave` takes the rows from `edge` down and `crest` those above it, so with the same
        // numbers the two meet without gap or overlap.
        const int edge = static_cast<int>(std::lround(line));
        if (downward)
            for (int y = std::max(0, edge); y < p.img.height; ++y) p.img.set(x, y, c);
        else
            for (int y = 0; y < std::min(p.img.height, edge); ++y) p.img.set(x, y, c);
    }
    return true;
}

bool doWave(FramePainter& p) {
    return waveFill(p, true);
}
bool doCrest(FramePainter& p) {
    return waveFill(p, false);
}

// Clears everything outside the ellipse: shapes drawn freely, then cut round.
bool doKeep(FramePainter& p) {
    double v[4];
    if (!p.expect(4, 4, "keep CX CY RX RY") || !p.nums(0, 4, v)) return false;
    for (int y = 0; y < p.img.height; ++y)
        for (int x = 0; x < p.img.width; ++x) {
            // The same measure as in `doEllipse`, so `keep` and `ellipse` with equal numbers agree
            // on every pixel.
            const double dx = (x + 0.5 - v[0]) / v[2], dy = (y + 0.5 - v[1]) / v[3];
            if (dx * dx + dy * dy > 1.0) p.img.set(x, y, kClear);
        }
    return true;
}

bool doScroll(FramePainter& p) {
    int d[2];
    if (!p.expect(2, 2, "scroll DX DY") || !p.ints(0, 2, d)) return false;
    const IndexedImage before = p.img;
    const int w = before.width, h = before.height;
    // Pixels leaving on one side return on the other. `%` keeps the sign in C++, hence the added
    // size: column 0 moved by -3 in a width of 8 gives -3, then 5.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.img.set(((x + d[0]) % w + w) % w, ((y + d[1]) % h + h) % h, before.at(x, y));
    return true;
}

bool doFlip(FramePainter& p) {
    if (!p.expect(0, 1, "flip [x|y]")) return false;
    const bool vertical = p.count() == 1 && p.word(0) == "y";
    if (p.count() == 1 && !vertical && p.word(0) != "x") return p.fail("expected: flip [x|y]");
    // The copy is needed because the second half would otherwise read pixels the first half has
    // overwritten. A bare `flip` is the same as `flip x`.
    const IndexedImage before = p.img;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            p.img.set(x, y,
                      vertical ? before.at(x, before.height - 1 - y)
                               : before.at(before.width - 1 - x, y));
    return true;
}

// Makes the right half the mirror image of the left half.
bool doMirror(FramePainter& p) {
    if (!p.expect(0, 0, "mirror")) return false;
    // Works in place, since the columns read and written never overlap. In a width of 7, columns 0
    // to 2 go to 6 to 4 and the middle one stays.
    for (int y = 0; y < p.img.height; ++y)
        for (int x = 0; x < p.img.width / 2; ++x) p.img.set(p.img.width - 1 - x, y, p.img.at(x, y));
    return true;
}

bool doCopy(FramePainter& p) {
    int n;
    if (!p.expect(1, 1, "copy FRAME") || !p.integer(0, &n)) return false;
    // Only finished frames are in the list, so a frame can copy those before it. The copy replaces
    // the whole image, including anything drawn so far.
    if (n < 0 || n >= static_cast<int>(p.frames().size()))
        return p.fail("copy of a frame not drawn yet: " + std::to_string(n));
    p.img = p.frames()[n];
    return true;
}

bool doStamp(FramePainter& p) {
    int v[3];
    if (p.count() < 4) return p.fail("expected: stamp SPRITE FRAME X Y [flipx] [flipy]");
    if (!p.ints(1, 3, v)) return false;
    bool fx = false, fy = false;
    for (size_t k = 4; k < p.count(); ++k) {
        if (p.word(k) == "flipx")
            fx = true;
        else if (p.word(k) == "flipy")
            fy = true;
        else
            return p.fail("unknown stamp option: " + p.word(k));
    }
    const std::vector<IndexedImage>* f = p.other(p.word(0));
    if (!f) return false;
    if (v[0] < 0 || v[0] >= static_cast<int>(f->size()))
        return p.fail(p.word(0) + " has no frame " + std::to_string(v[0]));
    const IndexedImage& s = (*f)[v[0]];
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const int16_t c = s.at(fx ? s.width - 1 - x : x, fy ? s.height - 1 - y : y);
            // Transparent pixels are skipped so that the picture beneath shows through. Indices
            // carry over unchanged because all the sprites share one palette.
            if (c != kClear) p.img.set(v[1] + x, v[2] + y, c);
        }
    return true;
}

// Text from the baked glyphs, its top at Y, aligned on X.
bool doText(FramePainter& p) {
    int v[3];
    int16_t c;
    if (!p.expect(6, 6, "text X Y SIZE COLOUR left|center|right \"TEXT\"") || !p.ints(0, 3, v) ||
        !p.colour(3, &c))
        return false;
    const std::string& align = p.word(4);
    if (align != "left" && align != "center" && align != "right")
        return p.fail("text alignment is left, center or right");
    const std::u32string text = decodeUtf8(p.word(5));
    std::vector<const Glyph*> gs;
    int width = 0;
    // All the glyphs are found and measured before anything is drawn, as centred and right-aligned
    // text needs the full width to know where it starts.
    for (char32_t ch : text) {
        const Glyph* g = p.glyphs().find(v[2], ch);
        if (!g)
            return p.fail("no glyph of size " + std::to_string(v[2]) + " for \"" + p.word(5) +
                          "\" (tools/bake_glyphs)");
        gs.push_back(g);
        width += g->width;
    }
    // A text 7 wide at X 10 starts at 10, at 7 when centred (7 / 2 is 3) or at 3 when
    // right-aligned, where its last column is 9.
    int x = align == "left" ? v[0] : align == "center" ? v[0] - width / 2 : v[0] - width;
    for (const Glyph* g : gs) {
        for (int y = 0; y < g->height; ++y)
            for (int gx = 0; gx < g->width; ++gx)
                if (g->bits[static_cast<size_t>(y) * g->width + gx]) p.img.set(x + gx, v[1] + y, c);
        x += g->width;
    }
    return true;
}

bool doApply(FramePainter& p) {
    if (!p.expect(1, 1, "apply PART")) return false;
    return p.apply(p.word(0));
}

// A new command needs a handler and an entry here; names not in the table are refused by `run`.
// The table is built once, on first use.
const std::unordered_map<std::string, Handler>& handlers() {
    static const std::unordered_map<std::string, Handler> table = {
        {"grid", doGrid},       {"fill", doFill},     {"erase", doErase},        {"rect", doRect},
        {"panel", doPanel},     {"disc", doDisc},     {"ellipse", doEllipseCmd}, {"ring", doRing},
        {"line", doLine},       {"poly", doPoly},     {"outline", doOutline},    {"rim", doRim},
        {"replace", doReplace}, {"dither", doDither}, {"speckle", doSpeckle},    {"bands", doBands},
        {"wave", doWave},       {"crest", doCrest},   {"scroll", doScroll},      {"flip", doFlip},
        {"mirror", doMirror},   {"copy", doCopy},     {"stamp", doStamp},        {"text", doText},
        {"apply", doApply},     {"keep", doKeep},
    };
    return table;
}

bool FramePainter::run(const std::vector<Command>& commands) {
    const auto& table = handlers();
    for (const Command& c : commands) {
        // Set before the lookup, so that even an unknown command is reported with its line.
        // `doApply` re-enters this function for the commands of a part.
        cmd = &c;
        auto it = table.find(c.words[0]);
        if (it == table.end()) return fail("unknown command: " + c.words[0]);
        if (!it->second(*this)) return false;
    }
    return true;
}

bool FramePainter::paint() {
    frames_->clear();
    // A source without any frame commands still gives one frame, fully blank.
    const size_t n = std::max<size_t>(1, src_.frames.size());
    for (size_t f = 0; f < n; ++f) {
        img = IndexedImage(src_.width, src_.height);
        if (f < src_.frames.size() && !run(src_.frames[f])) return false;
        frames_->push_back(std::move(img));
    }
    return true;
}

}  // namespace

bool paintSprite(const SpriteSource& source, const Palette& palette, const GlyphSet& glyphs,
                 Library& library, std::vector<IndexedImage>* frames, std::string* error) {
    // Handled before a painter exists, since its `fail` needs a current command. Handlers may thus
    // count on a frame of at least 1 x 1, as `scroll` and `wave` do when they divide by its size.
    if (source.width <= 0 || source.height <= 0) {
        return bs::text::fail(error, source.file, source.line,
                              "sprite " + source.name + " has no size");
    }
    FramePainter painter(source, palette, glyphs, library, frames, error);
    return painter.paint();
}

}  // namespace bs::art
