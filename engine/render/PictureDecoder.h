#pragma once
// PNG files decoded on a few worker threads, so that the main thread asks for a picture and goes on
// drawing frames while it is decoded. A job that no worker has started yet when the main thread
// needs it is decoded there and then rather than waited for behind others. Where threads are
// switched off (a host without them), every job is decoded inside submit.
//
// A fork (the monkey runs copies of the app) first lets every queued job finish and ends the
// workers, so that the copy never waits on a thread it does not have; each side starts new ones
// with its next job.
#include "engine/render/Image.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// One file to decode; what it gives is read only once done() is true.
class PictureJob {
public:
    explicit PictureJob(std::string file) : path(std::move(file)) {}
    const std::string path;
    /// Run instead of a decode when set (work that belongs off the main thread too).
    std::function<void()> task;
    bool done() const { return m_state.load(std::memory_order_acquire) == kDone; }

    // Results, written by whoever decodes and read after done().
    Image image;
    std::string error; ///< why it failed, when !ok
    bool ok = false;
    bool opaque = false; ///< every pixel has alpha 255

private:
    friend class PictureDecoder;
    static constexpr int kQueued = 0, kRunning = 1, kDone = 2;
    std::atomic<int> m_state{kQueued};
};

class PictureDecoder {
public:
    static PictureDecoder& instance();
    /// Workers for a machine of `cores` cores: one core stays the main thread's, at most four.
    static unsigned workersFor(unsigned cores);

    PictureDecoder();
    /// Finishes what is queued, then ends the workers.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Queues path behind every job before it; returns at once (done already when threads are off).
    std::shared_ptr<PictureJob> submit(std::string path);
    /// Queues task behind every job before it (run at once when threads are off); wait() on the
    /// job returns once it has run.
    std::shared_ptr<PictureJob> submitTask(std::function<void()> task);
    /// Returns when every job and task queued so far has run.
    void finishAll();
    /// Returns once job is done; decodes it on the calling thread when no worker has begun it.
    /// Called from the main thread only.
    void wait(PictureJob& job);
    /// Seconds the main thread has spent in wait, or decoding inside submit, in all.
    double mainThreadSeconds() const { return m_mainSeconds; }

    /// Off: jobs are decoded inside submit, on the caller's thread (hosts without threads).
    static void setThreaded(bool threaded);
    static bool threaded();
    /// While held, workers begin no job (tests: a decode that lasts as long as they need); wait()
    /// still decodes what it waits for. Not across a fork.
    void setHeld(bool held);

private:
    friend struct PictureDecoderForks;
    void work();
    /// Waits until nothing is queued or running, then ends the workers (before a fork).
    void park();
    static void decode(PictureJob& job);
    void enqueue(std::shared_ptr<PictureJob> job);
    void finish(PictureJob& job);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::shared_ptr<PictureJob>> m_queue;
    int m_running = 0;
    double m_mainSeconds = 0; ///< the main thread's only
    bool m_stop = false;
    bool m_held = false;
    std::vector<std::thread> m_workers;
};

} // namespace engine
