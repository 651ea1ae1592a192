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

}  // namespace bs
