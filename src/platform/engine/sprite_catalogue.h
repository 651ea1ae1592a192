#pragma once
// The catalogue of every image the game draws. Sprites are numbered in catalogue
// order from 0; the number is part of the game's rules (random sprite swaps draw
// numbers, the pressed bug switch is the sprite after `bug`).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/geometry.h"

namespace bs {

// Straight (non-premultiplied) RGBA, one uint32_t a pixel packed as 0xRRGGBBAA,
// rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// A frame kept as it was drawn: palette indices (-1 where clear), each standing for
// `scale` by `scale` image pixels. Menu art is drawn on a coarse grid, so this is
// a small part of the image it makes.
struct PalettedImage {
    int width = 0;  // drawn pixels
    int height = 0;
    int scale = 1;
    std::vector<int16_t> keys;
};

struct Sprite {
    std::string name;
    int number = -1;
    int width = 0;       // of one frame, pixels
    int height = 0;      // of one frame, pixels
    double originX = 0;  // from the frame's top-left corner
    double originY = 0;
    Box box;  // collision box relative to the origin, at scale 1
    // At least one. A sprite loaded from the sprite files keeps here only each
    // frame's size, and its pixels as drawn in `drawn` (a frame for each); the
    // catalogue's image() makes the pixels, which are drawn once and not kept.
    std::vector<Image> frames;
    std::vector<PalettedImage> drawn;
};

class SpriteCatalogue {
public:
    // Appends a sprite (tests build small catalogues this way); returns its number.
    int add(Sprite sprite);

    const Sprite* find(std::string_view name) const;
    int numberOf(std::string_view name) const;  // -1 when there is no such sprite
    const Sprite& at(int number) const { return sprites_[number]; }
    // The frame's pixels (frame wraps round): made from the frame as drawn, or the
    // frame itself when the sprite was given its pixels. Empty for no such sprite.
    Image image(int number, int frame) const;
    // The colours the drawn frames' indices stand for (0xRRGGBBAA).
    void setPalette(std::vector<uint32_t> rgba) { palette_ = std::move(rgba); }
    int size() const { return static_cast<int>(sprites_.size()); }

private:
    std::vector<Sprite> sprites_;
    std::vector<uint32_t> palette_;
    std::unordered_map<std::string, int> byName_;
};

}  // namespace bs
