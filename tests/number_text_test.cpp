// Numbers as text: our reader and writers give, byte for byte, what the desktop's
// standard library gave before them, so that no saved file, trace or run hash
// changes now that the browser build (whose library has neither) shares them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/text/number_text.h"

namespace bs::text {
namespace {

// Any 64-bit pattern can come in, so the result may be an infinity or a NaN; callers that need a
// finite number filter it. Copying the bytes keeps the pattern exact, where a cast would convert
// the integer's value.
double fromBits(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string libraryShortest(double v, bool fixed) {
    // The buffer has to hold the longest fixed text, since the result's error code is not looked
    // at. 5e-324 written out is "0." and 324 decimals, 326 characters, or 327 with a minus sign;
    // the largest double has 309 digits.
    char buf[1100];
    auto r = fixed ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string's end comes from the returned pointer.
    return std::string(buf, r.ptr);
}

// Numbers of every sort: what the game writes (quarters of a heart, tick fractions,
// opacities, positions), every power of two and of ten a double holds, the edges
// of the range, and random bit patterns.
std::vector<double> manyNumbers() {
    // Some entries sit where the written form changes: 99999 stays plain, but 100000 becomes
    // "1e+05", which is one character shorter. 0.1 + 0.2 needs all 17 digits, 0.30000000000000004.
    // 9007199254740993.0 is no double and is already rounded to 9007199254740992 here.
    std::vector<double> out = {0.25,
                               -7.5,
                               1.0 / 3,
                               0.1 + 0.2,
                               2.0 / 3 * 255,
                               112,
                               99999,
                               100000,
                               123456789012345680.0,
                               1e23,
                               5e-324,
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min() * 3,
                               9007199254740993.0,
                               0.000123,
                               1e-5,
                               1.5e-7};
    // A power of two has a neighbour below it at half the distance of the one above, a case of its
    // own when looking for the shortest digits. -1074 gives the smallest subnormal.
    for (int e = -1074; e <= 1023; ++e) out.push_back(std::ldexp(1.0, e));
    // One step further either way leaves the range: 1e-324 would round to zero and 1e309 to
    // infinity.
    for (int e = -323; e <= 308; ++e) out.push_back(std::pow(10.0, e));
    for (int k = -4000; k <= 4000; ++k) out.push_back(k / 60.0), out.push_back(k * 0.01);
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 rng(24);
    for (int i = 0; i < 100000; ++i) {
        const double v = fromBits(rng());
        // A NaN is unequal to itself and would fail the read-back comparison. About one pattern in
        // 2048 has the exponent of an infinity or NaN and is dropped.
        if (std::isfinite(v)) out.push_back(v);
    }
    return out;
}

TEST(NumberText, WritesWhatTheStandardLibraryWrote) {
    int wrong = 0;
    for (double v : manyNumbers()) {
        for (double x : {v, -v}) {
            for (bool fixed : {false, true}) {
                const std::string ours = fixed ? shortestFixedNumber(x) : shortestNumber(x);
                const std::string theirs = libraryShortest(x, fixed);
                // The count goes up only on a mismatch and goes on past ten, so the log stays
                // short while the final check still sees the full number.
                if (ours != theirs && ++wrong <= 10)
                    ADD_FAILURE() << std::hexfloat << x << (fixed ? " fixed" : "") << ": ours "
                                  << ours << ", the library's " << theirs;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(NumberText, WritesTheSpecialValuesAsTheLibraryDid) {
    for (double v : {0.0, -0.0, std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(shortestNumber(v), libraryShortest(v, false));
        EXPECT_EQ(shortestFixedNumber(v), libraryShortest(v, true));
    }
    EXPECT_EQ(shortestNumber(std::numeric_limits<double>::quiet_NaN()), "nan");
}

// The comparison is exact, with no tolerance: the shortest text must still lead back to the same
// double, in both styles.
TEST(NumberText, ReadsBackEveryNumberItWrites) {
    for (double v : manyNumbers()) {
        double general = 0, fixed = 0;
        ASSERT_TRUE(readNumber(shortestNumber(v), &general)) << shortestNumber(v);
        ASSERT_TRUE(readNumber(shortestFixedNumber(v), &fixed, NumberStyle::Fixed));
        EXPECT_EQ(general, v);
        EXPECT_EQ(fixed, v);
    }
}

// What the library's reader made of a text, for comparison: accepted whole or not,
// and the value.
bool libraryRead(const std::string& s, NumberStyle style, double* out) {
    const auto format =
        style == NumberStyle::Fixed ? std::chars_format::fixed : std::chars_format::general;
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out, format);
    // from_chars also succeeds on a mere prefix: of "1.2.3" it takes 1.2 and stops at the second
    // point. Only a read that ends at the end of the text counts as accepted. "1e400" fails by its
    // error code instead.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

TEST(NumberText, ReadsWhatTheStandardLibraryRead) {
    // Several texts test rounding: 9007199254740993 lies halfway between two doubles and goes to
    // the even one, 9007199254740992, while 2.4703282292062328e-324 is just over half the smallest
    // subnormal and rounds up to it.
    const char* texts[] = {
        "0",
        "-0",
        "12",
        "12.",
        ".5",
        "-.5",
        "0.1",
        "3.14159",
        "00012.500",
        "1e5",
        "1E5",
        "1e+5",
        "1e-5",
        "-2.5e3",
        "1.7976931348623157e308",
        "4.9406564584124654e-324",
        "2.4703282292062328e-324",
        "0.30000000000000000444089209850062616169452667236328125",
        "123456789012345678901234567890",
        "9007199254740993",
        "inf",
        "-Infinity",
        // refused, whole or in part
        "",
        "-",
        ".",
        "+1",
        " 1",
        "1 ",
        "1e",
        "1e+",
        "e5",
        "1.2.3",
        "0x10",
        "1,5",
        "--1",
        "1e400",
        "-1e400",
        "1e-400",
        "infin",
        "nan(1)",
        "1f",
        // far beyond what fits, and long digit strings near halfway points
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946"
        "649017977587207096330286416692887910946555547851940402630657488671505820681908902000"
        "708383676273854845817711531764475730270069855571366959622842914819860834936475292719"
        "074168444365510704342711559699508093042880177904174497792",
        "0.50000000000000011102230246251565404236316680908203125000000000000000000000001",
        "1.00000000000000011102230246251565404236316680908203125",
    };
    for (const char* text : texts) {
        for (NumberStyle style : {NumberStyle::General, NumberStyle::Fixed}) {
            // Where ours is stricter: plain decimals take no infinity, and no NaN
            // carries a payload. Every caller refuses both anyway.
            const std::string s = text;
            const bool word = s.find_first_of("iInN") != std::string::npos;
            // "infin" in the general style still goes to the comparison below, where the library
            // reads "inf" and stops short of the end.
            if (word && (style == NumberStyle::Fixed || s.find('(') != std::string::npos)) {
                double v = 42;
                EXPECT_FALSE(readNumber(text, &v, style)) << text;
                continue;
            }
            // 42 is the value of no text in the table, so a refused read that wrote something
            // would show.
            double ours = 42, theirs = 42;
            const bool oursOk = readNumber(text, &ours, style);
            const bool theirsOk = libraryRead(text, style, &theirs);
            EXPECT_EQ(oursOk, theirsOk) << '"' << text << '"';
            if (oursOk && theirsOk) {
                EXPECT_EQ(ours, theirs) << text;
            }
            if (!oursOk) {
                EXPECT_EQ(ours, 42) << "a refused text leaves the number alone";
            }
        }
    }
    // NaN is checked apart from the table, whose equality test it could never pass.
    double v = 0;
    EXPECT_TRUE(readNumber("nan", &v));
    EXPECT_TRUE(std::isnan(v));
    EXPECT_FALSE(readNumber("nan", &v, NumberStyle::Fixed));
    EXPECT_FALSE(readNumber("1e5", &v, NumberStyle::Fixed));
}

TEST(NumberText, ReadsRandomDigitStringsAsTheLibraryDid) {
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        std::string s = (rng() % 4 == 0) ? "-" : "";
        // Up to 24 digits on each side go well past the 17 a double needs. Both counts can be
        // zero, which leaves texts such as "-" or "e12" that both readers must refuse.
        const int whole = rng() % 25, frac = rng() % 25;
        for (int k = 0; k < whole; ++k) s += static_cast<char>('0' + rng() % 10);
        if (frac) s += ".";
        for (int k = 0; k < frac; ++k) s += static_cast<char>('0' + rng() % 10);
        // The cast comes before the subtraction because the generator's numbers are unsigned and
        // would wrap below zero. Exponents run from -350 to 349, so some texts fall outside the
        // range of a double.
        if (rng() % 3 == 0) s += "e" + std::to_string(static_cast<int>(rng() % 700) - 350);
        double ours = 0, theirs = 0;
        const bool oursOk = readNumber(s, &ours);
        ASSERT_EQ(oursOk, libraryRead(s, NumberStyle::General, &theirs)) << s;
        if (oursOk) {
            ASSERT_EQ(ours, theirs) << s;
        }
    }
}

}  // namespace
}  // namespace bs::text
