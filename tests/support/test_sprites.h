#pragma once
// Sprites made in a test, pixel by pixel.
#include <string>
#include <vector>

#include "platform/engine/sprite_catalogue.h"

namespace bs {

// A sprite of one frame whose pixel (x, y) is paint(x, y), as 0xRRGGBBAA.
template <typename Paint>
Sprite makeSprite(const std::string& name, int w, int h, double ox, double oy, Paint paint) {
    Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.originX = ox;
    s.originY = oy;
    Image image{w, h, std::vector<uint32_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.pixels[y * w + x] = paint(x, y);
    s.frames.push_back(image);
    return s;
}

}  // namespace bs
