#pragma once
// The game's one random generator. Draws happen in the order the rules are
// written, so a seed and an input script always give the same run.
#include <cstdint>

namespace bs {

class Rng {
public:
    // `runSeed` starts the sequence that every reseed() draws its next seed from.
    explicit Rng(uint64_t runSeed = 1);

    // Takes the next seed of the run's sequence (the title and every stage start).
    void reseed();
    // Uniform integer in 0 .. n-1 (n >= 1).
    int below(int n) {
        if (n <= 1) return 0;
        const uint64_t bound = static_cast<uint64_t>(n);
        // Rejection keeps every value equally likely. The limit of the last bound
        // is kept: the rules draw many times in a row against the same one.
        if (bound != limitBound_) {
            limitBound_ = bound;
            limit_ = UINT64_MAX - UINT64_MAX % bound;
        }
        uint64_t v;
        do v = next();
        while (v >= limit_);
        // A power of two (the tints' 256) takes its remainder without a division.
        if ((bound & (bound - 1)) == 0) return static_cast<int>(v & (bound - 1));
        return static_cast<int>(v % bound);
    }
    // below(256), for the tints that draw three a time: the same draws and the
    // same rejection, without below()'s bookkeeping of its bound.
    int byte() {
        uint64_t v;
        do v = next();
        while (v >= UINT64_MAX - UINT64_MAX % 256);
        return static_cast<int>(v & 255);
    }
    // A 1-in-n chance: below(n) came out 0.
    bool oneIn(int n) { return below(n) == 0; }
    // Uniform real in a .. b.
    double uniform(double a, double b) {
        const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
        return a + (b - a) * unit;
    }
    // Equal chance of -1 and 1.
    int sign() { return below(2) == 0 ? -1 : 1; }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    // xoshiro256**: the same numbers on every machine and every standard library.
    uint64_t next() {
        const uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    void seedState(uint64_t seed);

    uint64_t sequence_;
    uint64_t s_[4];
    uint64_t limitBound_ = 0, limit_ = 0;  // below()'s rejection limit of its last bound
};

}  // namespace bs
