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
    int below(int n);
    // A 1-in-n chance: below(n) came out 0.
    bool oneIn(int n) { return below(n) == 0; }
    // Uniform real in a .. b.
    double uniform(double a, double b);
    // Equal chance of -1 and 1.
    int sign() { return below(2) == 0 ? -1 : 1; }

private:
    uint64_t next();
    void seedState(uint64_t seed);

    uint64_t sequence_;
    uint64_t s_[4];
    uint64_t limitBound_ = 0, limit_ = 0;  // below()'s rejection limit of its last bound
};

}  // namespace bs
