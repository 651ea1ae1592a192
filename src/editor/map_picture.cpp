#include "editor/map_picture.h"

#include <algorithm>
#include <array>

#include "editor/placed_pieces.h"

namespace bs {

namespace {
constexpr Color kSky{150, 220, 255};  // the pale sky of the menus' art

Color meanColour(const SpriteCatalogue& sprites, std::string_view sprite) {
    const int n = sprites.numberOf(sprite);
    if (n < 0) return kSky;
    const Image image = sprites.image(n, 0);
    double r = 0, g = 0, b = 0, weight = 0;
    for (uint32_t p : image.pixels) {
        const double a = (p & 0xff) / 255.0;
        r += a * ((p >> 24) & 0xff), g += a * ((p >> 16) & 0xff), b += a * ((p >> 8) & 0xff);
        weight += a;
    }
    if (weight == 0) return kSky;
    return {static_cast<uint8_t>(r / weight), static_cast<uint8_t>(g / weight),
            static_cast<uint8_t>(b / weight)};
}

double heroX(const CustomMap& map) {
    for (const MapPiece& p : map.pieces)
        if (kMapPieceKinds[p.kind].playingKind == "hero2") return p.x;
    return 0;
}
}  // namespace

MapPicture pictureOf(const CustomMap& map, const SpriteCatalogue& sprites, double width,
                     double height) {
    // The rows the pieces stand in, nine at the least, so that a small map is not a
    // few dots at the foot of an empty sky.
    double top = kCustomMapHeight, bottom = 0;
    for (const MapPiece& p : map.pieces) {
        top = std::min(top, p.y - 16);
        bottom = std::max(bottom, p.y + 16);
    }
    const double rows = std::clamp(bottom - top + 64, 9 * 32.0, kCustomMapHeight);
    const double lowest = std::clamp(bottom + 32, rows, kCustomMapHeight);
    const double k = height / rows;  // scene pixels of the picture a map pixel
    const double span = width / k;   // map pixels across the picture
    const double left = std::clamp(heroX(map) - span / 3, 0.0, kCustomMapWidth - span);
    const double above = lowest - rows;  // the map's y at the picture's top
    // Each kind's colour, worked out only for the kinds the map holds.
    std::array<Color, kMapPieceKinds.size()> colours{};
    std::array<bool, kMapPieceKinds.size()> known{};
    MapPicture picture;
    // Water first: it lies behind what stands in it.
    std::vector<const MapPiece*> order;
    for (const MapPiece& p : map.pieces)
        if (kMapPieceKinds[p.kind].playingKind == "waters") order.push_back(&p);
    for (const MapPiece& p : map.pieces)
        if (kMapPieceKinds[p.kind].playingKind != "waters") order.push_back(&p);
    for (const MapPiece* piece : order) {
        const MapPiece& p = *piece;
        const double x0 = (p.x - 16 - left) * k, x1 = x0 + 32 * k;
        if (x1 <= 0 || x0 >= width) continue;
        if (!known[p.kind]) {
            known[p.kind] = true;
            colours[p.kind] =
                meanColour(sprites, placedSpriteOf(kMapPieceKinds[p.kind].editorPiece));
        }
        const double y0 = std::clamp((p.y - 16 - above) * k, 0.0, height);
        const double y1 = std::clamp((p.y + 16 - above) * k, 0.0, height);
        if (y1 <= y0) continue;
        picture.patches.push_back(
            {std::max(x0, 0.0), y0, std::min(x1, width), y1, colours[p.kind]});
    }
    // A floor is one patch, not a patch a cell: rows top to bottom, runs of one
    // colour merged where they meet.
    std::stable_sort(picture.patches.begin(), picture.patches.end(),
                     [](const MapPicture::Patch& a, const MapPicture::Patch& b) {
                         return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0;
                     });
    std::vector<MapPicture::Patch> merged;
    for (const MapPicture::Patch& p : picture.patches) {
        if (!merged.empty()) {
            MapPicture::Patch& last = merged.back();
            if (last.y0 == p.y0 && last.y1 == p.y1 && last.color == p.color && p.x0 <= last.x1) {
                last.x1 = std::max(last.x1, p.x1);
                continue;
            }
        }
        merged.push_back(p);
    }
    picture.patches = std::move(merged);
    return picture;
}

void drawMapPicture(Canvas& canvas, const MapPicture& picture, double left, double top,
                    double width, double height) {
    canvas.fillRect({left, top, left + width, top + height}, kSky, 1);
    for (const MapPicture::Patch& p : picture.patches)
        canvas.fillRect({left + p.x0, top + p.y0, left + p.x1, top + p.y1}, p.color, 1);
}

}  // namespace bs
