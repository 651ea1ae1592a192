#include "platform/text/number_text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Both directions lean on the C library's printf and strtod, which glibc and musl
// (the browser build's) round correctly, digit for digit, at any length: what is
// ours is the grammar, the search for the shortest digits and their layout. The
// game never sets a locale, so the decimal point is always '.'.

namespace bs::text {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameWord(std::string_view s, std::string_view word) {
    if (s.size() != word.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (lower(s[i]) != word[i]) return false;
    return true;
}

// The length of the decimal number at the start of `s` when it is one of the style
// (0 when not), and whether any of its digits is other than zero.
size_t decimalLength(std::string_view s, NumberStyle style, bool* nonzero) {
    size_t i = 0, digits = 0;
    *nonzero = false;
    auto digitRun = [&] {
        for (; i < s.size() && isDigit(s[i]); ++i, ++digits) *nonzero |= s[i] != '0';
    };
    digitRun();
    if (i < s.size() && s[i] == '.') {
        ++i;
        digitRun();
    }
    if (digits == 0) return 0;
    if (style == NumberStyle::General && i < s.size() && lower(s[i]) == 'e') {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t expStart = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > expStart) i = j;
    }
    return i;
}

// `text`, printf's "d.ddde+x", one unit higher in its last digit ("9.99e+01"
// becomes "1.00e+02").
std::string nextUp(const char* text) {
    std::string s(text);
    const size_t e = s.find('e');
    size_t i = e;
    while (i-- > 0) {
        if (!isDigit(s[i])) continue;
        if (s[i] != '9') {
            ++s[i];
            return s;
        }
        s[i] = '0';
    }
    // Every digit carried over: 10.00 is written 1.000 one power of ten up.
    char buf[40];
    std::snprintf(buf, sizeof buf, "1%se%+03d", s.substr(1, e - 1).c_str(),
                  std::atoi(s.c_str() + e + 1) + 1);
    return buf;
}

// The fewest significant digits that read back as `v` (finite, above zero), and
// the power of ten of the first: v is about d[0].d[1]d[2]... x 10^exponent. Of
// the numbers with that many digits, the nearest to `v` is the one printf gives;
// only a power of two, whose gap to the next double below is half the gap above,
// can miss it and still be read back from the one just above it.
void shortestDigits(double v, std::string* digits, int* exponent) {
    int binaryExponent = 0;
    const bool powerOfTwo = std::frexp(v, &binaryExponent) == 0.5 && v >= DBL_MIN;
    std::string found;
    for (int precision = 1; found.empty(); ++precision) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
        if (std::strtod(buf, nullptr) == v || precision == 17) {
            found = buf;
        } else if (powerOfTwo) {
            if (std::string up = nextUp(buf); std::strtod(up.c_str(), nullptr) == v) found = up;
        }
    }
    digits->clear();
    size_t i = 0;
    for (; found[i] != 'e'; ++i)
        if (isDigit(found[i])) digits->push_back(found[i]);
    *exponent = std::atoi(found.c_str() + i + 1);
}

std::string plainLayout(double v, const std::string& digits, int exponent) {
    const int n = static_cast<int>(digits.size());
    if (exponent >= n - 1) {
        // A whole number: written with every digit it holds, as printf does, not
        // the shortest digits padded with zeros.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    if (exponent >= 0) return digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    return "0." + std::string(-exponent - 1, '0') + digits;
}

std::string exponentLayout(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + buf;
}

// "inf", "-inf", "nan", "0", "-0"; empty for every other number.
std::string specialText(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    return "";
}

}  // namespace

bool readNumber(std::string_view s, double* out, NumberStyle style) {
    const bool negative = !s.empty() && s[0] == '-';
    const std::string_view body = negative ? s.substr(1) : s;
    if (style == NumberStyle::General) {
        if (sameWord(body, "inf") || sameWord(body, "infinity")) {
            *out = negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
            return true;
        }
        if (sameWord(body, "nan")) {
            *out = negative ? -std::numeric_limits<double>::quiet_NaN()
                            : std::numeric_limits<double>::quiet_NaN();
            return true;
        }
    }
    bool nonzero = false;
    if (body.empty() || decimalLength(body, style, &nonzero) != body.size()) return false;
    const std::string text(s);
    const double v = std::strtod(text.c_str(), nullptr);
    // Beyond the largest double, or so small that only zero is left of it.
    if (std::isinf(v) || (v == 0 && nonzero)) return false;
    *out = v;
    return true;
}

std::string shortestNumber(double v) {
    if (std::string special = specialText(v); !special.empty()) return special;
    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(v), &digits, &exponent);
    const std::string plain = plainLayout(std::fabs(v), digits, exponent);
    const std::string withExponent = exponentLayout(digits, exponent);
    const std::string& shorter = withExponent.size() < plain.size() ? withExponent : plain;
    return v < 0 ? "-" + shorter : shorter;
}

std::string shortestFixedNumber(double v) {
    if (std::string special = specialText(v); !special.empty()) return special;
    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(v), &digits, &exponent);
    const std::string plain = plainLayout(std::fabs(v), digits, exponent);
    return v < 0 ? "-" + plain : plain;
}

}  // namespace bs::text
