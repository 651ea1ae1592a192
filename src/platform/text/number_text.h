#pragma once
// Numbers as text, the same on every platform and every standard library: saved
// files, traces and hashes of runs are compared byte for byte between the desktop
// and the browser build, whose library has no floating-point to_chars/from_chars.
#include <string>
#include <string_view>

namespace bs::text {

// How much of a number's grammar a reader accepts.
enum class NumberStyle {
    Fixed,    // [-]digits[.digits], digits on at least one side of the point
    General,  // Fixed, an optional exponent (e+5, E-3), "inf", "infinity" and "nan"
};

// The whole of `s` as the nearest double. False, with `*out` untouched, when any
// character of `s` falls outside the style's grammar (a plus sign or a space
// included) or when the value is too large or too small for a double to hold.
bool readNumber(std::string_view s, double* out, NumberStyle style = NumberStyle::General);

// The shortest text that reads back as `v`, in plain decimals or with an exponent
// (1e+20, 1.5e-07), whichever is shorter, plain decimals on a tie; "inf", "-inf"
// and "nan" for the others. Byte for byte what C++17's std::to_chars(v) writes.
std::string shortestNumber(double v);

// The same shortest digits in plain decimals only, never an exponent (1e20 is
// "100000000000000000000"), as std::to_chars(v, chars_format::fixed) writes.
std::string shortestFixedNumber(double v);

}  // namespace bs::text
