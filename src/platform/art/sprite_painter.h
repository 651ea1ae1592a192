#pragma once
// Runs the drawing commands of a sprite source on palette-indexed frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/sprite_source.h"
#include "platform/engine/sprite_catalogue.h"

namespace bs::art {

// A frame as drawn, before `scale`: palette indices, -1 where it is transparent.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<int16_t> px;

    IndexedImage() = default;
    IndexedImage(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h, -1) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int16_t at(int x, int y) const { return px[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, int16_t c) {
        if (inside(x, y)) px[static_cast<size_t>(y) * width + x] = c;
    }
};

// What a sprite may borrow from the others: their drawn frames (`stamp`) and their
// commands (`apply`).
class Library {
public:
    virtual ~Library() = default;
    // Null, with `error` set, when the frames cannot be had.
    virtual const std::vector<IndexedImage>* frames(std::string_view name, std::string* error) = 0;
    virtual const SpriteSource* source(std::string_view name) const = 0;
};

bool paintSprite(const SpriteSource& source, const Palette& palette, const GlyphSet& glyphs,
                 Library& library, std::vector<IndexedImage>* frames, std::string* error);

}  // namespace bs::art
