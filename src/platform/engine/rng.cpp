#include "platform/engine/rng.h"

namespace bs {

namespace {
// splitmix64: spreads a plain seed over the generator's state.
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Rng::Rng(uint64_t runSeed) : sequence_(runSeed) {
    reseed();
}

void Rng::reseed() {
    seedState(splitmix(sequence_));
}

void Rng::seedState(uint64_t seed) {
    for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: the same numbers on every machine and every standard library.
uint64_t Rng::next() {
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

int Rng::below(int n) {
    if (n <= 1) return 0;
    const uint64_t bound = static_cast<uint64_t>(n);
    // Rejection keeps every value equally likely. The limit of the last bound is
    // kept: the rules draw many times in a row against the same one.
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

double Rng::uniform(double a, double b) {
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return a + (b - a) * unit;
}

}  // namespace bs
