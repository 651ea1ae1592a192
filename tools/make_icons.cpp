// Draws the game's application icon from its own sprites: the hero beside a bug
// switch on a strip of earth, under the stages' sky, in a square with rounded
// corners. Written as PNGs at the sizes desktops ask for.
//
//   bugstage-make-icons SPRITE_DIR OUT_DIR [SIZE ...]
//       writes OUT_DIR/SIZExSIZE/bugstage.png for each size (16 32 48 64 128 256 when
//       none are given)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/art/catalogue_loader.h"
#include "platform/engine/sprite_catalogue.h"
#include "platform/sdl/png_writer.h"

namespace {

// The picture is laid out on a 64-pixel square, two cells by two: the art's own
// pixel grid, so the larger sizes are whole magnifications of it.
constexpr int kArt = 64;

struct Picture {
    int size;
    std::vector<uint32_t> px;  // 0xRRGGBBAA, straight alpha
    explicit Picture(int s) : size(s), px(static_cast<size_t>(s) * s, 0) {}
    uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * size + x]; }
};

uint32_t over(uint32_t under, uint32_t top) {
    const int a = top & 0xff;
    if (a == 255) return top;
    if (a == 0) return under;
    auto mix = [&](int shift) {
        const int t = (top >> shift) & 0xff, u = (under >> shift) & 0xff;
        return static_cast<uint32_t>((t * a + u * (255 - a)) / 255) << shift;
    };
    return mix(24) | mix(16) | mix(8) | 0xffu;
}

// A sprite's frame with its origin at (x, y) of the art square.
bool place(Picture& art, const bs::SpriteCatalogue& cat, const char* name, int x, int y) {
    const bs::Sprite* s = cat.find(name);
    if (!s) {
        std::fprintf(stderr, "bugstage-make-icons: no sprite %s\n", name);
        return false;
    }
    const bs::Image img = cat.image(s->number, 0);
    const int left = x - static_cast<int>(s->originX), top = y - static_cast<int>(s->originY);
    for (int yy = 0; yy < img.height; ++yy)
        for (int xx = 0; xx < img.width; ++xx) {
            const int ax = left + xx, ay = top + yy;
            if (ax < 0 || ay < 0 || ax >= art.size || ay >= art.size) continue;
            art.at(ax, ay) =
                over(art.at(ax, ay), img.pixels[static_cast<size_t>(yy) * img.width + xx]);
        }
    return true;
}

// The sky's bands, light towards the ground as in the stages' far layer.
uint32_t sky(int y) {
    static const uint32_t bands[] = {0x62b6f0ff, 0x96dcffff, 0x96dcffff, 0xc8efffff};
    return bands[std::min(3, y * 4 / 42)];
}

bool drawArt(const bs::SpriteCatalogue& cat, Picture* art) {
    for (int y = 0; y < kArt; ++y)
        for (int x = 0; x < kArt; ++x) art->at(x, y) = sky(y);
    return place(*art, cat, "dirt", 16, 58) && place(*art, cat, "dirt", 48, 58) &&
           place(*art, cat, "bug", 46, 26) && place(*art, cat, "hero", 19, 26);
}

// Whether the point (x, y) of a size-wide square lies inside its rounded outline;
// the corners' radius is an eighth of the side, as launchers draw their own.
double coverage(double x, double y, int size) {
    const double r = size / 8.0;
    const double cx = std::clamp(x, r, size - r), cy = std::clamp(y, r, size - r);
    const double d = std::hypot(x - cx, y - cy);
    return std::clamp(r - d + 0.5, 0.0, 1.0);
}

// The art scaled to `size`: each output pixel the average of the art pixels it
// covers (whole magnifications copy them), then the rounded corners cut out.
Picture scaled(const Picture& art, int size) {
    Picture out(size);
    const double step = static_cast<double>(kArt) / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double sum[3] = {0, 0, 0};
            int n = 0;
            const int x0 = static_cast<int>(x * step),
                      x1 = std::max(x0 + 1, static_cast<int>((x + 1) * step));
            const int y0 = static_cast<int>(y * step),
                      y1 = std::max(y0 + 1, static_cast<int>((y + 1) * step));
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx, ++n) {
                    const uint32_t p = art.px[static_cast<size_t>(yy) * kArt + xx];
                    for (int c = 0; c < 3; ++c) sum[c] += (p >> (24 - 8 * c)) & 0xff;
                }
            const double a = coverage(x + 0.5, y + 0.5, size);
            uint32_t p = static_cast<uint32_t>(std::lround(a * 255));
            for (int c = 0; c < 3; ++c)
                p |= static_cast<uint32_t>(std::lround(sum[c] / n)) << (24 - 8 * c);
            out.at(x, y) = p;
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bugstage-make-icons SPRITE_DIR OUT_DIR [SIZE ...]\n");
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {16, 32, 48, 64, 128, 256};
    bs::SpriteCatalogue cat;
    std::string error;
    if (!bs::loadSpriteCatalogue(argv[1], &cat, &error)) {
        std::fprintf(stderr, "bugstage-make-icons: %s\n", error.c_str());
        return 1;
    }
    Picture art(kArt);
    if (!drawArt(cat, &art)) return 1;
    for (int size : sizes) {
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "bugstage-make-icons: no icon of size %d\n", size);
            return 2;
        }
        const std::string dir =
            std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::create_directories(dir);
        const Picture icon = scaled(art, size);
        bs::PngWriter png(dir + "/bugstage.png", size, size, bs::PngWriter::Channels::Rgba);
        png.rows(icon.px.data(), size);
        if (!png.finish()) {
            std::fprintf(stderr, "bugstage-make-icons: cannot write %s/bugstage.png\n",
                         dir.c_str());
            return 1;
        }
    }
    return 0;
}
