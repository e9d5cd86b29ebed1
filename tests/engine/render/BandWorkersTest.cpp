#include "engine/render/BandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

TEST(BandWorkers, EveryJobRunsOnceEachTimeWhateverThePoolsSize)
{
    // More jobs than threads, fewer, and none at all; the same pool for many runs in a row, as
    // frame after frame uses it. A lost or doubled job, or a run returning before its jobs are
    // done, shows as a count other than 1.
    for (const int threads : {0, 1, 3}) {
        engine::BandWorkers workers(threads);
        EXPECT_EQ(workers.threads(), threads);
        for (const int count : {1, 2, 8, 0, 5}) {
            for (int round = 0; round < 50; ++round) {
                std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
                workers.run(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1)
                        << threads << " threads, job " << i << " of " << count << ", round " << round;
            }
        }
    }
}

} // namespace
