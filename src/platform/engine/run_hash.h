#pragma once
// A 64-bit hash of what a run did, the same on every machine and in every build:
// numbers go in by their bits, never by a printed form (no locale, no shortest
// decimal of one library or another), words by their bytes with their length, and
// the hash comes out as sixteen hexadecimal digits that any front end can compare
// as a string.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace bs {

class RunHash {
public:
    void add(uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            h_ = (h_ ^ ((bits >> (8 * i)) & 0xff)) * kPrime;
        }
    }
    // Every not-a-number is one value and -0 is 0, so that a processor's choice of
    // the bits of either never shows.
    void add(double v) {
        if (v != v) return add(uint64_t{0x7ff8000000000000ull});
        if (v == 0) v = 0;
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void add(bool v) { add(uint64_t{v ? 1u : 0u}); }
    void add(std::string_view s) {
        add(static_cast<uint64_t>(s.size()));
        for (unsigned char c : s) h_ = (h_ ^ c) * kPrime;
    }
    void add(const char* s) { add(std::string_view(s)); }

    uint64_t value() const { return h_; }
    std::string hex() const {
        static const char* digits = "0123456789abcdef";
        std::string out(16, '0');
        for (int i = 0; i < 16; ++i) out[15 - i] = digits[(h_ >> (4 * i)) & 0xf];
        return out;
    }

private:
    static constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t h_ = 1469598103934665603ull;  // FNV-1a's start
};

}  // namespace bs
