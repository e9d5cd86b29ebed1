/*
 * Shares out numbered jobs through counters under one mutex: run publishes a job and wakes the
 * workers, then caller and workers claim indices through runNext until none is left.
 */
#include "engine/render/BandWorkers.h"

namespace engine {

BandWorkers::BandWorkers(int threads)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
}

BandWorkers::~BandWorkers()
{
    {
        // Set under the mutex, or a worker about to sleep could miss the wake-up and join would
        // hang.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

bool BandWorkers::runNext(std::unique_lock<std::mutex>& lock)
{
    if (m_next >= m_count)
        return false;
    const int index = m_next++;
    const std::function<void(int)>& job = *m_job;
    lock.unlock();
    job(index);
    lock.lock();
    if (--m_unfinished == 0)
        m_done.notify_all();
    return true;
}

void BandWorkers::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_next < m_count; });
        if (m_stop)
            return;
        runNext(lock);
    }
}

void BandWorkers::run(int count, const std::function<void(int)>& job)
{
    if (count <= 0)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_job = &job;
    m_next = 0;
    m_count = count;
    m_unfinished = count;
    if (!m_threads.empty())
        m_wake.notify_all();
    while (runNext(lock)) {
    }
    // Claimed is not finished: with count 3, m_next is 3 while a worker may still run job 2
    // through the caller's function.
    m_done.wait(lock, [this] { return m_unfinished == 0; });
    m_job = nullptr;
    m_count = 0;
    m_next = 0;
}

} // namespace engine
