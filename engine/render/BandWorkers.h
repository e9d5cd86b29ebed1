#pragma once
// A few threads kept for drawing a frame in parts at once (horizontal bands of a large frame): the
// caller hands out numbered jobs and takes a share of them itself, and gets control back when all
// are done. The threads start with the pool and wait between frames; the destructor joins them.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    /// A pool of `threads` workers (at least 0; with 0, every job runs on the caller).
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return static_cast<int>(m_threads.size()); }
    /// Runs job(0) .. job(count - 1), each once, on the workers and the calling thread, and returns
    /// when every one has returned. Jobs must not call run themselves.
    void run(int count, const std::function<void(int)>& job);

private:
    void work();
    // Takes the next job and runs it; false when none is left. Called with lock held; unlocks
    // while the job runs.
    bool runNext(std::unique_lock<std::mutex>& lock);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_next = 0, m_count = 0, m_unfinished = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace engine
