#pragma once
// Boxes, points and angles as the whole game uses them: y grows downward,
// angles are degrees counter-clockwise, boxes are half-open. Angles go through
// our own trigonometry so that every machine moves things by the same bits.
#include <algorithm>
#include <cmath>

#include "platform/engine/steady_trig.h"

namespace bs {

constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x = 0;
    double y = 0;
};

// Covers left <= x < right and top <= y < bottom. Touching edges share no area.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return !(left < right && top < bottom); }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Box moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool overlaps(const Box& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    bool contains(double x, double y) const {
        return left <= x && x < right && top <= y && y < bottom;
    }
};

// Takes any angle into 0 <= d < 360.
inline double wrapDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    if (d >= 360.0) d -= 360.0;
    return d;
}

// Direction from a to b, degrees counter-clockwise with y downward.
inline double directionTo(double ax, double ay, double bx, double by) {
    if (ax == bx && ay == by) return 0;
    return wrapDegrees(atan2Degrees(-(by - ay), bx - ax));
}

// Squares and a square root, each rounded exactly, where hypot is the library's own.
inline double distance(double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    return std::sqrt(dx * dx + dy * dy);
}

// The step of `speed` along `direction`.
inline Vec along(double speed, double direction) {
    return {speed * cosDegrees(direction), -speed * sinDegrees(direction)};
}

// Smallest absolute difference between two angles, 0 to 180.
inline double angleDifference(double a, double b) {
    double d = std::fabs(wrapDegrees(a) - wrapDegrees(b));
    return d > 180.0 ? 360.0 - d : d;
}

}  // namespace bs
