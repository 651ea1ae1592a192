/*
 * An RGB colour of three bytes, white by default, compared by value.
 */
#pragma once
#include <cstdint>

namespace bs {

struct Color {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color&) const = default;
};

constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};

}  // namespace bs
