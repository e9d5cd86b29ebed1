#pragma once
// The app's randomness: two seedable streams (a uniform 32-bit source for shuffles and picks, and a
// standard pseudo-random generator for the colouring book), plus the permutation shuffle the
// activities use. Seeding makes every run replayable; nothing here reads the wall clock.
#include <cstdint>
#include <random>
#include <span>

namespace engine {

class Random {
public:
    /// The process-wide source.
    static Random& instance();

    /// Uniform 32-bit value from the first stream.
    std::uint32_t next32();
    /// Non-negative int in [0, 2^31 - 1] from the second stream.
    int stdRand();
    /// Seeds both streams from one value; the two streams differ.
    void seed(std::uint64_t s);
    /// Seeds from std::random_device (the app does this once at start).
    void seedFromEntropy();

private:
    std::mt19937 m_uniform{5489u};
    std::mt19937 m_standard{20011u};
};

/// Fills order[1..n] with a permutation of 1..n by drawing, clearing duplicates and redrawing the
/// cleared positions until none is left. order and marks are indexed 1..n (size >= n + 1, index 0
/// unused); the caller sets every order[i] to 0 and every mark to false first. duplicateCount ends
/// at 0. n < 1, or spans too small, leave everything untouched.
void randomPermutation(int n, std::span<int> order, std::span<bool> marks, int& duplicateCount, Random& rng);

} // namespace engine
