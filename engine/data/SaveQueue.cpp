/*
 * Runs queued jobs one at a time on a lazily started worker and stops that worker around a fork.
 * push, wait, busy and work share the queue and its flags under m_mutex; m_wake tells the worker
 * of work or stopping, and m_done tells waiters that the queue is idle.
 */
#include "engine/data/SaveQueue.h"

#include <atomic>
#include <set>

#include <pthread.h>

namespace engine {

namespace {

std::atomic<bool> g_threaded{true};

} // namespace

/// Every queue alive, parked around a fork: a copy of the process has only the forking thread.
struct SaveQueueForks {
    // Function-local statics are built on first use, here inside a SaveQueue's constructor, so
    // they also outlive a queue that is itself static.
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::set<SaveQueue*>& queues()
    {
        static std::set<SaveQueue*> q;
        return q;
    }
    static void prepare()
    {
        // Held until after runs in parent and child, so no queue is added or dropped during the
        // fork.
        mutex().lock();
        for (SaveQueue* q : queues())
            q->park();
    }
    static void after() { mutex().unlock(); }
    static void add(SaveQueue* q)
    {
        static const int registered = pthread_atfork(&prepare, &after, &after);
        (void)registered;
        const std::lock_guard<std::mutex> lock(mutex());
        queues().insert(q);
    }
    static void drop(SaveQueue* q)
    {
        const std::lock_guard<std::mutex> lock(mutex());
        queues().erase(q);
    }
};

SaveQueue::SaveQueue() { SaveQueueForks::add(this); }

void SaveQueue::setThreaded(bool threaded) { g_threaded = threaded; }
bool SaveQueue::threaded() { return g_threaded; }

SaveQueue::~SaveQueue()
{
    // First, so that a fork cannot park a queue being destroyed.
    SaveQueueForks::drop(this);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void SaveQueue::push(Job job, const std::string& key)
{
    if (!g_threaded) {
        // Still after whatever a threaded time queued.
        wait();
        job();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!key.empty() && !m_queue.empty() && m_queue.back().key == key)
            m_queue.back().job = std::move(job);
        else
            m_queue.push_back({std::move(job), key});
        // True before the first save and after park has joined the old worker.
        if (!m_worker.joinable())
            m_worker = std::thread([this] { work(); });
    }
    m_wake.notify_one();
}

void SaveQueue::park()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_queue.empty() && !m_running; });
        m_stop = true;
    }
    m_wake.notify_all();
    // Joined without m_mutex, which the worker needs in order to wake and return.
    if (m_worker.joinable())
        m_worker.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Left true, the next worker would exit once its queue emptied, yet stay joinable, so push
    // would start no other.
    m_stop = false;
}

// Must not be called from a job: m_running stays true until that job returns.
void SaveQueue::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_queue.empty() && !m_running; });
}

bool SaveQueue::busy() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_queue.empty() || m_running;
}

void SaveQueue::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return;  // stopping, and nothing is left to save
        Job job = std::move(m_queue.front().job);
        m_queue.pop_front();
        // Set under the same lock as the pop, so wait and busy never see a taken job as idle.
        m_running = true;
        lock.unlock();
        job();
        lock.lock();
        m_running = false;
        if (m_queue.empty())
            m_done.notify_all();
    }
}

} // namespace engine
