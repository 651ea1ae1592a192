#include "platform/engine/steady_trig.h"

#include <cmath>

namespace bs {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / kPi;

// The series' coefficients, worked out by the compiler, which rounds each step
// exactly as the machine does: (-1)^k / (2k + first)! for sine and cosine,
// (-1)^k / (2k + 1) for the arc tangent.
template <int N>
struct Coefficients {
    double c[N];
};
template <int N>
constexpr Coefficients<N> factorialTerms(int first) {
    Coefficients<N> t{};
    double factorial = 1;
    for (int n = 2; n <= first; ++n) factorial *= n;
    for (int k = 0; k < N; ++k) {
        t.c[k] = (k % 2 ? -1.0 : 1.0) / factorial;
        factorial *= (first + 2 * k + 1) * (first + 2 * k + 2);
    }
    return t;
}
template <int N>
constexpr Coefficients<N> oddTerms() {
    Coefficients<N> t{};
    for (int k = 0; k < N; ++k) t.c[k] = (k % 2 ? -1.0 : 1.0) / (2 * k + 1);
    return t;
}
constexpr auto kSin = factorialTerms<12>(1);  // x, -x^3/3!, ... x^23/23!
constexpr auto kCos = factorialTerms<12>(0);  // 1, -x^2/2!, ... -x^22/22!
constexpr auto kAtan = oddTerms<15>();        // v, -v^3/3, ... v^29/29

// sum of c[k] x2^k, from the smallest term up.
template <int N>
double series(const Coefficients<N>& t, double x2) {
    double sum = t.c[N - 1];
    for (int k = N - 2; k >= 0; --k) sum = sum * x2 + t.c[k];
    return sum;
}

// On |x| <= pi/4; the terms left out are below 1e-25.
double sinSeries(double x) {
    return x * series(kSin, x * x);
}
double cosSeries(double x) {
    return series(kCos, x * x);
}

// atan on |u| <= tan(22.5 degrees), in radians: halved once more by
// atan(u) = 2 atan(u / (1 + sqrt(1 + u^2))), then the series on |v| <= 0.2.
double atanSmall(double u) {
    const double v = u / (1 + std::sqrt(1 + u * u));
    return 2 * v * series(kAtan, v * v);
}

// atan(t) in degrees for 0 <= t <= 1.
double atanDegreesUnit(double t) {
    constexpr double kTan22_5 = 0.41421356237309503;  // sqrt(2) - 1
    if (t <= kTan22_5) return atanSmall(t) * kDegreesPerRadian;
    // atan(t) = 45 degrees + atan((t - 1) / (t + 1)); exact 45 for t = 1.
    return 45 + atanSmall((t - 1) / (t + 1)) * kDegreesPerRadian;
}

// Negations are written 0 - s so that a right angle gives +0, never -0.
// The angle taken into a quarter turn `quadrant` (0 to 3) and a remainder of at
// most 45 degrees either way, in radians. fmod and the subtraction are exact (the
// angle keeps its sign: adding 360 to a small negative one would round it).
double reduce(double degrees, int* quadrant) {
    const double d = std::fmod(degrees, 360.0);
    const double q = std::floor((d + 45.0) / 90.0);
    *quadrant = (static_cast<int>(q) % 4 + 4) % 4;
    return (d - 90.0 * q) * kRadiansPerDegree;
}

}  // namespace

double sinDegrees(double degrees) {
    if (!std::isfinite(degrees)) return NAN;
    int quadrant = 0;
    const double r = reduce(degrees, &quadrant);
    switch (quadrant) {
        case 0:
            return sinSeries(r);
        case 1:
            return cosSeries(r);
        case 2:
            return 0 - sinSeries(r);
        default:
            return 0 - cosSeries(r);
    }
}

double cosDegrees(double degrees) {
    if (!std::isfinite(degrees)) return NAN;
    int quadrant = 0;
    const double r = reduce(degrees, &quadrant);
    switch (quadrant) {
        case 0:
            return cosSeries(r);
        case 1:
            return 0 - sinSeries(r);
        case 2:
            return 0 - cosSeries(r);
        default:
            return sinSeries(r);
    }
}

double atan2Degrees(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return NAN;
    if (x == 0 && y == 0) return 0;
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a;  // 0 to 90 degrees, for the vector folded into the first quadrant
    if (std::isinf(ax) || std::isinf(ay)) {
        a = std::isinf(ax) ? (std::isinf(ay) ? 45.0 : 0.0) : 90.0;
    } else if (ay <= ax) {
        a = atanDegreesUnit(ay / ax);
    } else {
        a = 90 - atanDegreesUnit(ax / ay);
    }
    if (x < 0) a = 180 - a;
    return y < 0 ? -a : a;
}

}  // namespace bs
