#pragma once
// Saves run in the background, one after another in the order they were queued, on one worker
// thread that starts with the first save and ends with the queue. A save queued while an earlier
// one of the same key is still waiting at the end of the queue takes its place (it holds the newer
// state), so a burst of saves writes once and order is kept. Where threads are switched off (a
// host without them), each save runs at once inside push.
//
// A fork (the monkey runs copies of the app) first lets every queue finish and parks its worker,
// so that the copy never waits on a thread it does not have; each side starts a new one when it
// next saves.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class SaveQueue {
public:
    using Job = std::function<void()>;

    SaveQueue();
    /// Runs what is still queued, then ends the worker.
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    /// Queues job behind every job queued before it; returns at once. An empty key never replaces.
    void push(Job job, const std::string& key = {});
    /// Returns when every job queued so far has run.
    void wait();
    /// True while a job waits or runs.
    bool busy() const;

    /// Off: jobs run inside push, on the caller's thread (for hosts without threads; tests).
    static void setThreaded(bool threaded);
    static bool threaded();

private:
    friend struct SaveQueueForks;
    void work();
    /// Waits until nothing is queued, then ends the worker (before a fork).
    void park();

    struct Entry {
        Job job;
        std::string key;
    };
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Entry> m_queue;
    bool m_running = false;  ///< a job is being run
    bool m_stop = false;
    std::thread m_worker;
};

} // namespace engine
