#include "engine/core/Random.h"

namespace engine {

Random& Random::instance()
{
    static Random random;
    return random;
}

std::uint32_t Random::next32()
{
    return static_cast<std::uint32_t>(m_uniform());
}

int Random::stdRand()
{
    // 31 bits, so the result is always within [0, 2^31 - 1].
    return static_cast<int>(m_standard() >> 1);
}

void Random::seed(std::uint64_t s)
{
    // Each stream gets its own seed sequence built from both halves of s and a stream tag,
    // so the two never run in lockstep.
    const auto lo = static_cast<std::uint32_t>(s);
    const auto hi = static_cast<std::uint32_t>(s >> 32);
    std::seed_seq uniformSeq{lo, hi, 0x5eed0001u};
    std::seed_seq standardSeq{lo, hi, 0x5eed0002u};
    m_uniform.seed(uniformSeq);
    m_standard.seed(standardSeq);
}

void Random::seedFromEntropy()
{
    std::random_device device;
    const std::uint64_t s = (static_cast<std::uint64_t>(device()) << 32) | device();
    seed(s);
}

void randomPermutation(int n, std::span<int> order, std::span<bool> marks, int& duplicateCount, Random& rng)
{
    if (n < 1 || order.size() < static_cast<std::size_t>(n) + 1 || marks.size() < static_cast<std::size_t>(n) + 1)
        return;
    const auto un = static_cast<std::uint32_t>(n);
    do {
        duplicateCount = 0;
        // A number is drawn for every position, but only unmarked positions take it.
        for (int i = 1; i <= n; ++i) {
            const int r = static_cast<int>(rng.next32() % un) + 1;
            if (!marks[i]) {
                marks[i] = true;
                order[i] = r;
            }
        }
        // The earlier of two equal values keeps its value; the comparison goes on with the
        // cleared value, so one position may be counted more than once.
        for (int c = 1; c <= n; ++c) {
            for (int d = 1; d < c; ++d) {
                if (order[c] == order[d]) {
                    order[c] = 0;
                    marks[c] = false;
                    ++duplicateCount;
                }
            }
        }
    } while (duplicateCount != 0);
}

} // namespace engine
