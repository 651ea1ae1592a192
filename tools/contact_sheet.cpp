// Draws the whole sprite catalogue as one labelled contact sheet PNG, every frame of
// every sprite in catalogue order, with each sprite's number, name and size, and its
// collision box (magenta) and origin (red) over its first frame.
//
//   bugstage-contact-sheet [--sprites DIR] [--out FILE.png] [--zoom N] [--only A,B,...]
//   bugstage-contact-sheet --table     prints the number and name list as Markdown
//   bugstage-contact-sheet --mock FILE --out FILE.png [--zoom N]
//       draws a made-up stage to judge how pieces sit together: each line of FILE is a
//       row of 32-pixel cells, each word a sprite name (name~ mirrored, name@2 its
//       third frame, . empty); sprites are placed by their origin at the cell centre
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/art/catalogue_loader.h"
#include "platform/engine/sprite_catalogue.h"
#include "platform/text/text_file.h"

namespace {

// Lengths in sheet pixels, after zooming. Colours here and below are 0xRRGGBBAA, the layout of
// SDL_PIXELFORMAT_RGBA8888 words.
constexpr int kSheetWidth = 1600;
constexpr int kGap = 10;
constexpr int kFrameGap = 4;
constexpr int kMaxShownWidth = 520;
constexpr uint32_t kPaper = 0x2b2633ff;

// An empty `only` shows the whole catalogue; a non-empty `mock` switches main to the made-up
// stage.
struct Options {
    std::string sprites = BUGSTAGE_SOURCE_SPRITES;
    std::string out = BUGSTAGE_SOURCE_DOCS "/contact-sheet.png";
    int zoom = 2;
    std::vector<std::string> only;
    bool table = false;
    std::string mock;
};

// A sprite's frames as they are shown: enlarged when small, shrunk when huge.
struct Shown {
    // Borrowed from the catalogue, which must outlive this and stay unchanged while it is used.
    const bs::Sprite* sprite;
    double zoom;
    int frameW, frameH, width, height;
};

// An opaque canvas. All drawing ends in blend, which clips, so callers may pass positions that lie
// partly or wholly outside.
class Sheet {
public:
    Sheet(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, kPaper) {}

    void blend(int x, int y, uint32_t rgba) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint32_t& d = px_[static_cast<size_t>(y) * w_ + x];
        const double a = (rgba & 0xff) / 255.0;
        // Mixes one channel by the source alpha and puts it back in its place. White at alpha 0x80
        // over the paper's red 0x2b gives 255 * 0.502 + 43 * 0.498, rounded to 149.
        auto mix = [&](int shift) {
            const double s = (rgba >> shift) & 0xff, t = (d >> shift) & 0xff;
            return static_cast<uint32_t>(std::lround(s * a + t * (1 - a))) << shift;
        };
        // Alpha is forced to full, so later blends can treat what lies below as solid.
        d = mix(24) | mix(16) | mix(8) | 0xff;
    }
    void fill(int x, int y, int w, int h, uint32_t rgba) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) blend(xx, yy, rgba);
    }
    // The checkered ground that shows what is transparent.
    void checker(int x, int y, int w, int h) {
        // Squares of six pixels, counted from the rectangle's own corner: columns 0 to 5 of the
        // first row are light, 6 to 11 dark.
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx)
                blend(x + xx, y + yy, ((xx / 6 + yy / 6) & 1) ? 0x9a94a4ff : 0xb8b2c2ff);
    }
    void image(const bs::Image& img, int x, int y, double zoom) {
        const int w = static_cast<int>(std::lround(img.width * zoom));
        const int h = static_cast<int>(std::lround(img.height * zoom));
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                // Walks the target pixels and looks back to the nearest source pixel, so enlarging
                // leaves no holes: at zoom 2, columns 6 and 7 both read source column 3. The clamp
                // keeps rounding from reaching past the last column or row.
                const int sx = std::min(img.width - 1, static_cast<int>(xx / zoom));
                const int sy = std::min(img.height - 1, static_cast<int>(yy / zoom));
                blend(x + xx, y + yy, img.pixels[static_cast<size_t>(sy) * img.width + sx]);
            }
    }
    // Both corners are inclusive. The pattern of two drawn, two skipped follows sheet coordinates,
    // not the rectangle: x = 8 and 9 are drawn, 10 and 11 are not.
    void dottedRect(int x0, int y0, int x1, int y1, uint32_t rgba) {
        for (int x = x0; x <= x1; ++x)
            if ((x & 3) < 2) blend(x, y0, rgba), blend(x, y1, rgba);
        for (int y = y0; y <= y1; ++y)
            if ((y & 3) < 2) blend(x0, y, rgba), blend(x1, y, rgba);
    }
    // A null font draws nothing, which lets main go on to a sheet without labels when a font does
    // not open. The alpha of `rgba` is ignored.
    void text(TTF_Font* font, const std::string& s, int x, int y, uint32_t rgba) {
        if (!font || s.empty()) return;
        SDL_Color c{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                    static_cast<Uint8>(rgba >> 8), 255};
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, s.c_str(), c);
        if (!t) return;
        // Brings the rendered text to the word layout blend reads; the glyph coverage sits in
        // alpha, so smoothed edges mix with the ground.
        SDL_Surface* r = SDL_ConvertSurfaceFormat(t, SDL_PIXELFORMAT_RGBA8888, 0);
        SDL_FreeSurface(t);
        if (!r) return;
        for (int yy = 0; yy < r->h; ++yy) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const char*>(r->pixels) + yy * r->pitch);
            for (int xx = 0; xx < r->w; ++xx) blend(x + xx, y + yy, row[xx]);
        }
        SDL_FreeSurface(r);
    }
    // Writes the top `usedHeight` rows. That must not exceed the sheet's height, as the copy is
    // unchecked; both callers pass the full height.
    bool save(const std::string& path, int usedHeight) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, w_, usedHeight, 32, SDL_PIXELFORMAT_RGBA8888);
        if (!s) return false;
        // Copied row by row because the surface's pitch may be wider than its pixels.
        for (int y = 0; y < usedHeight; ++y)
            std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch,
                        &px_[static_cast<size_t>(y) * w_], static_cast<size_t>(w_) * 4);
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

private:
    int w_, h_;
    std::vector<uint32_t> px_;
};

// Returns false for an unknown option or one that lacks its value. A zoom below 1, or one that is
// no number, becomes 1.
bool parseArgs(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps `i` onto the value, and runs only after the option's name has matched. At the end
        // of the arguments it fails, and the chain falls through to the final `return false`.
        auto value = [&](std::string* v) {
            if (i + 1 >= argc) return false;
            *v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--sprites" && value(&v))
            o->sprites = v;
        else if (a == "--out" && value(&v))
            o->out = v;
        else if (a == "--zoom" && value(&v))
            o->zoom = std::max(1, std::atoi(v.c_str()));
        else if (a == "--only" && value(&v)) {
            // Names are appended, so several --only options add up.
            std::stringstream ss(v);
            std::string name;
            while (std::getline(ss, name, ',')) o->only.push_back(name);
        } else if (a == "--table")
            o->table = true;
        else if (a == "--mock" && value(&v))
            o->mock = v;
        else
            return false;
    }
    return true;
}

// A pattern ending in * matches by prefix, so a lone * matches every name; other patterns must
// equal the name exactly, and empty ones match no named sprite.
bool wanted(const Options& o, const std::string& name) {
    if (o.only.empty()) return true;
    for (const std::string& w : o.only) {
        if (!w.empty() && w.back() == '*' ? name.starts_with(w.substr(0, w.size() - 1)) : name == w)
            return true;
    }
    return false;
}

Shown measure(const bs::Sprite& s, int zoom) {
    // Only sprites that fit in 64x64 are enlarged; the width limit then applies to all. A sprite
    // 64 wide at zoom 10 would be 640, so it gets 520 / 64 = 8.125, and one 1040 wide is shown at
    // 0.5.
    double z = s.width <= 64 && s.height <= 64 ? zoom : 1;
    if (s.width * z > kMaxShownWidth) z = static_cast<double>(kMaxShownWidth) / s.width;
    Shown m{&s,
            z,
            static_cast<int>(std::lround(s.width * z)),
            static_cast<int>(std::lround(s.height * z)),
            0,
            0};
    const int n = static_cast<int>(s.frames.size());
    // Wraps the frames to the sheet's inner width. With 30 frames of 32x32 at zoom 2, a frame
    // takes 64 + 4 pixels, so 1580 / 68 gives 23 per row and two rows.
    int perRow = std::max(1, (kSheetWidth - 2 * kGap) / (m.frameW + kFrameGap));
    perRow = std::min(perRow, n);
    const int rows = (n + perRow - 1) / perRow;
    // The last frame in a row or column has no gap after it: 23 * 68 - 4 = 1560 wide in that
    // example, and 2 * 68 - 4 = 132 high.
    m.width = perRow * (m.frameW + kFrameGap) - kFrameGap;
    m.height = rows * (m.frameH + kFrameGap) - kFrameGap;
    return m;
}

// A number as the docs write it: whole numbers plainly, others to one decimal.
std::string num(double v) {
    char b[32];
    if (v == std::floor(v))
        std::snprintf(b, sizeof b, "%d", static_cast<int>(v));
    else
        std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

void printTable(const bs::SpriteCatalogue& cat) {
    std::printf("| # | name | size | frames | origin | box (left, top, right, bottom) |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (int i = 0; i < cat.size(); ++i) {
        const bs::Sprite& s = cat.at(i);
        std::printf("| %d | `%s` | %dx%d | %zu | %s, %s | %s, %s, %s, %s |\n", i, s.name.c_str(),
                    s.width, s.height, s.frames.size(), num(s.originX).c_str(),
                    num(s.originY).c_str(), num(s.box.left).c_str(), num(s.box.top).c_str(),
                    num(s.box.right).c_str(), num(s.box.bottom).c_str());
    }
}

// Draws a sprite's frame with its origin at (x, y), mirrored about the origin or not,
// every pixel as a zoom x zoom square.
void place(Sheet& sheet, const bs::SpriteCatalogue& cat, const bs::Sprite& s, int frame, double x,
           double y, bool mirrored, int zoom) {
    // Fetched once per call and kept for both loops. Position and origin are in unzoomed pixels;
    // zoom is applied only when a square is filled.
    const bs::Image img = cat.image(s.number, frame);
    for (int yy = 0; yy < img.height; ++yy)
        for (int xx = 0; xx < img.width; ++xx) {
            // The extra -1 is there because a pixel covers the span to its right, which mirroring
            // turns to its left. With x and originX both 16, column 0 lands at 0 normally and at
            // 31 when mirrored.
            const double left = mirrored ? x + s.originX - 1 - xx : x + xx - s.originX;
            sheet.fill(static_cast<int>(std::lround(left * zoom)),
                       static_cast<int>(std::lround((y + yy - s.originY) * zoom)), zoom, zoom,
                       img.pixels[static_cast<size_t>(yy) * img.width + xx]);
        }
}

// Reads the whole layout before drawing, since the canvas size depends on the row count and the
// longest row. Returns the program's exit code.
int drawMock(const bs::SpriteCatalogue& cat, const Options& o) {
    std::string text, error;
    if (!bs::text::readWholeFile(o.mock, &text, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    bs::text::LineReader lines(text);
    std::vector<std::vector<std::string>> rows;
    size_t cols = 0;
    for (std::string_view line; lines.next(&line);) {
        std::stringstream ss{std::string(line)};
        std::vector<std::string> row;
        std::string w;
        while (ss >> w) row.push_back(w);
        // Rows may differ in length; cells past the end of a shorter one just show the background.
        cols = std::max(cols, row.size());
        rows.push_back(row);
    }
    const int w = static_cast<int>(cols) * 32, h = static_cast<int>(rows.size()) * 32;
    Sheet sheet(w * o.zoom, h * o.zoom);
    // Repeats the backdrop from left to right. Adding its origin cancels the subtraction in place,
    // so each copy's left edge falls exactly on x; the last copy is clipped by the sheet.
    if (const bs::Sprite* back = cat.find("layer_back")) {
        for (int x = 0; x < w; x += back->width * 1)
            place(sheet, cat, *back, 0, x + back->originX, back->originY, false, o.zoom);
    } else {
        sheet.fill(0, 0, w * o.zoom, h * o.zoom, 0x96dcffff);
    }
    // Drawn row by row from the top left, so a sprite larger than its cell is overlapped by the
    // ones after it.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            std::string name = rows[r][c];
            if (name == ".") continue;
            int frame = 0;
            bool mirrored = false;
            // The frame suffix is cut off before the mirror mark is looked for, so the two combine
            // as name~@2. In name@2~ the ~ is cut away with the number and nothing is mirrored.
            if (auto at = name.find('@'); at != std::string::npos) {
                frame = std::atoi(name.c_str() + at + 1);
                name = name.substr(0, at);
            }
            if (!name.empty() && name.back() == '~') {
                mirrored = true;
                name.pop_back();
            }
            const bs::Sprite* s = cat.find(name);
            // A misspelt name ends the run before any picture is saved.
            if (!s) {
                std::fprintf(stderr, "bugstage-contact-sheet: no sprite %s\n", name.c_str());
                return 1;
            }
            // The cell centre in unzoomed pixels: column 2 gives 2 * 32 + 16 = 80.
            place(sheet, cat, *s, frame, c * 32 + 16.0, r * 32 + 16.0, mirrored, o.zoom);
        }
    if (!sheet.save(o.out, h * o.zoom)) return 1;
    std::printf("wrote %s\n", o.out.c_str());
    return 0;
}

}  // namespace

// Loads the catalogue first, since all three modes need it. The table and the mock stage return
// before SDL_ttf is started, because neither draws text. Exit code 2 means a bad command line, 1 a
// failure while working.
int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, &o)) {
        std::fprintf(stderr,
                     "usage: bugstage-contact-sheet [--sprites DIR] [--out FILE.png] [--zoom N] "
                     "[--only A,B*,...] [--table]\n");
        return 2;
    }
    bs::SpriteCatalogue cat;
    std::string error;
    if (!bs::loadSpriteCatalogue(o.sprites, &cat, &error)) {
        std::fprintf(stderr, "bugstage-contact-sheet: %s\n", error.c_str());
        return 1;
    }
    if (o.table) {
        printTable(cat);
        return 0;
    }
    if (!o.mock.empty()) return drawMock(cat, o);
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bugstage-contact-sheet: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(BUGSTAGE_FONT_DIR "/NanumGothicBold.ttf", 12);
    TTF_Font* title = TTF_OpenFont(BUGSTAGE_FONT_DIR "/NanumGothicBold.ttf", 20);
    // Room below the frames for the two label lines, drawn 2 and 15 pixels under them.
    const int labelH = 30;

    // Flow the sprites into rows, in catalogue order.
    struct Placed {
        Shown m;
        int x, y;
    };
    // Positions are settled in a first pass because the sheet's height must be known before it can
    // be created.
    std::vector<Placed> placed;
    // The first row starts at 44 to leave space for the title line drawn at 10.
    int x = kGap, y = 44, rowH = 0;
    for (int i = 0; i < cat.size(); ++i) {
        if (!wanted(o, cat.at(i).name)) continue;
        const Shown m = measure(cat.at(i), o.zoom);
        // A minimum width, so that small sprites leave some room for their labels.
        const int cellW = std::max(m.width, 90);
        // Starts a new row when the cell would cross the right margin: at x = 1500 a cell of 90
        // ends at 1590 and still fits, at 1501 it wraps. The second test keeps a cell that is too
        // wide for any row from leaving an empty row behind.
        if (x + cellW > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        placed.push_back({m, x, y});
        x += cellW + kGap;
        // The tallest cell, labels included, decides how far down the next row starts.
        rowH = std::max(rowH, m.height + labelH);
    }
    const int height = y + rowH + kGap;
    Sheet sheet(kSheetWidth, height);
    sheet.text(title,
               "bugstage sprites: " + std::to_string(cat.size()) +
                   " in catalogue order (magenta: collision box, red: origin)",
               kGap, 10, 0xf4eefcff);
    for (const Placed& p : placed) {
        const bs::Sprite& s = *p.m.sprite;
        // Recovers the frames per row from the measured width by adding back the gap measure took
        // off: (1560 + 4) / 68 = 23. It has to agree with measure, or frames would run outside
        // their cell.
        const int perRow = std::max(1, (p.m.width + kFrameGap) / (p.m.frameW + kFrameGap));
        for (size_t f = 0; f < s.frames.size(); ++f) {
            const int fx = p.x + static_cast<int>(f % perRow) * (p.m.frameW + kFrameGap);
            const int fy = p.y + static_cast<int>(f / perRow) * (p.m.frameH + kFrameGap);
            // The checker goes down first, so that it shows through the frame's transparent
            // pixels.
            sheet.checker(fx, fy, p.m.frameW, p.m.frameH);
            sheet.image(cat.image(s.number, static_cast<int>(f)), fx, fy, p.m.zoom);
            if (f != 0) continue;
            const double z = p.m.zoom;
            const int ox = fx + static_cast<int>(std::lround(s.originX * z));
            const int oy = fy + static_cast<int>(std::lround(s.originY * z));
            // The box is relative to the origin, so its edges are added to ox and oy. With originX
            // 16, box.left -8 and zoom 2, the left edge is at fx + 32 - 16. Right and bottom are
            // exclusive, hence the -1 for dottedRect's inclusive corners.
            sheet.dottedRect(ox + static_cast<int>(std::lround(s.box.left * z)),
                             oy + static_cast<int>(std::lround(s.box.top * z)),
                             ox + static_cast<int>(std::lround(s.box.right * z)) - 1,
                             oy + static_cast<int>(std::lround(s.box.bottom * z)) - 1, 0xff40ffd0);
            // A cross of five pixels each way, centred on the origin and the same size at any
            // zoom. It comes after the box so that it stays visible on top.
            sheet.fill(ox - 2, oy, 5, 1, 0xff2020ff);
            sheet.fill(ox, oy - 2, 1, 5, 0xff2020ff);
        }
        char label[160];
        // snprintf cuts a label that is too long for the buffer and still ends it properly.
        std::snprintf(label, sizeof label, "%d %s", s.number, s.name.c_str());
        sheet.text(font, label, p.x, p.y + p.m.height + 2, 0xf4eefcff);
        // The frame count appears only for sprites with more than one frame. The temporary string
        // behind c_str() lives until the call ends, so its pointer is valid here.
        std::snprintf(label, sizeof label, "%dx%d%s", s.width, s.height,
                      s.frames.size() > 1 ? (" x" + std::to_string(s.frames.size())).c_str() : "");
        sheet.text(font, label, p.x, p.y + p.m.height + 15, 0xa8a0b8ff);
    }
    if (!sheet.save(o.out, height)) {
        std::fprintf(stderr, "bugstage-contact-sheet: cannot write %s: %s\n", o.out.c_str(),
                     SDL_GetError());
        return 1;
    }
    std::printf("wrote %s (%d sprites)\n", o.out.c_str(), cat.size());
    return 0;
}
