/*
 * Stores sprites in a vector whose index is the sprite's number, with a map from name to number
 * beside it. Images are returned as fresh copies, expanded through the current palette when the
 * frame is held as drawn.
 */
#include "platform/engine/sprite_catalogue.h"

#include <algorithm>

namespace bs {

int SpriteCatalogue::add(Sprite sprite) {
    sprite.number = size();
    // For a duplicate name emplace keeps the first number, so the later sprite is reached only by
    // number.
    byName_.emplace(sprite.name, sprite.number);
    sprites_.push_back(std::move(sprite));
    return sprites_.back().number;
}

const Sprite* SpriteCatalogue::find(std::string_view name) const {
    const int n = numberOf(name);
    // The pointer lasts only until the next add(), which may move the vector's storage.
    return n < 0 ? nullptr : &sprites_[n];
}

Image SpriteCatalogue::image(int number, int frame) const {
    if (number < 0 || number >= size() || sprites_[number].frames.empty()) return {};
    const Sprite& s = sprites_[number];
    const int n = static_cast<int>(s.frames.size());
    // Wraps negative frames too: with 4 frames, -1 gives 3.
    const int f = ((frame % n) + n) % n;
    if (f >= static_cast<int>(s.drawn.size())) return s.frames[f];
    const PalettedImage& d = s.drawn[f];
    Image out;
    out.width = d.width * d.scale;
    out.height = d.height * d.scale;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < d.height; ++y) {
        uint32_t* row = &out.pixels[static_cast<std::size_t>(y) * d.scale * out.width];
        for (int x = 0; x < d.width; ++x) {
            const int16_t c = d.keys[static_cast<std::size_t>(y) * d.width + x];
            // Indices outside the palette come out as 0, fully clear.
            const uint32_t p = c < 0 || c >= static_cast<int>(palette_.size()) ? 0u : palette_[c];
            std::fill(row + x * d.scale, row + (x + 1) * d.scale, p);
        }
        // The first row of the block is already filled, so copying starts at 1.
        for (int k = 1; k < d.scale; ++k) std::copy(row, row + out.width, row + k * out.width);
    }
    return out;
}

int SpriteCatalogue::numberOf(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? -1 : it->second;
}

}  // namespace bs
