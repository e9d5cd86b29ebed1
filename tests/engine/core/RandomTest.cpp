/*
 * Checks the permutation and the two number streams of engine::Random over many seeds. One helper
 * seeds a fresh generator for each call, so its result depends on n and the seed alone. The tests
 * hold that result against a sorted range, against other seeds and against draws replayed by hand,
 * and finally step two equally seeded generators side by side.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

std::vector<int> permutationFor(int n, std::uint64_t seed)
{
    engine::Random rng;
    rng.seed(seed);
    // Positions run from 1 to n, so n = 6 needs 7 slots and slot 0 stays unused.
    const auto size = static_cast<std::size_t>(n) + 1;
    std::vector<int> order(size, 0);
    // The trailing () clears the flags. A plain bool array is used because std::vector<bool> packs
    // bits and cannot back a std::span<bool>.
    std::unique_ptr<bool[]> marks(new bool[size]());
    // Starting from -1 makes the check for 0 prove that the call wrote the count.
    int duplicates = -1;
    engine::randomPermutation(n, order, std::span<bool>(marks.get(), size), duplicates, rng);
    EXPECT_EQ(duplicates, 0);
    return order;
}

TEST(Random, PermutationAlwaysHoldsEachNumberOnce)
{
    for (int n : {1, 4, 6, 14, 24}) {
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            std::vector<int> order = permutationFor(n, seed);
            EXPECT_EQ(order[0], 0) << "index 0 is unused";
            std::vector<int> values(order.begin() + 1, order.end());
            std::sort(values.begin(), values.end());
            std::vector<int> expected(static_cast<std::size_t>(n));
            std::iota(expected.begin(), expected.end(), 1);
            ASSERT_EQ(values, expected) << "n=" << n << " seed=" << seed;
        }
    }
}

TEST(Random, SameSeedReplaysSamePermutationAndOthersDiffer)
{
    EXPECT_EQ(permutationFor(24, 42), permutationFor(24, 42));
    bool anyDiffers = false;
    for (std::uint64_t seed = 1; seed < 10; ++seed)
        anyDiffers = anyDiffers || permutationFor(24, seed) != permutationFor(24, 0);
    EXPECT_TRUE(anyDiffers);
}

TEST(Random, EarlierPositionKeepsItsValueAndOnlyClearedPositionsRedraw)
{
    // Replays the draws by hand: the first pass keeps the first draw of every value, and a
    // position that kept its value is never redrawn.
    const int n = 6;
    engine::Random replay;
    replay.seed(7);
    std::vector<int> firstPass(n + 1, 0);
    for (int i = 1; i <= n; ++i)
        firstPass[i] = static_cast<int>(replay.next32() % n) + 1;

    const std::vector<int> order = permutationFor(n, 7);
    for (int i = 1; i <= n; ++i) {
        // std::find reaches position i only when no earlier one holds the value: in 3, 5, 3 the
        // last 3 is found at position 1, so position 3 is not checked.
        const bool firstOfItsValue =
            std::find(firstPass.begin() + 1, firstPass.begin() + i, firstPass[i]) == firstPass.begin() + i;
        if (firstOfItsValue) {
            EXPECT_EQ(order[i], firstPass[i]) << "position " << i;
        }
    }
}

TEST(Random, SeedingDrivesBothStreamsDifferentlyAndStdRandStaysInRange)
{
    engine::Random a;
    engine::Random b;
    a.seed(123);
    b.seed(123);
    bool streamsDiffer = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t u = a.next32();
        EXPECT_EQ(u, b.next32());
        const int s = a.stdRand();
        EXPECT_EQ(s, b.stdRand());
        EXPECT_GE(s, 0);
        streamsDiffer = streamsDiffer || static_cast<std::uint32_t>(s) != (u >> 1);
    }
    EXPECT_TRUE(streamsDiffer);
}

} // namespace
