/*
 * Runs decodes and other tasks on worker threads that enqueue() starts as jobs arrive. A job goes
 * from queued to running to done; work() or wait() claims it under m_mutex, so one thread runs it,
 * and decodes with the mutex released. m_wake tells workers of jobs or a stop, m_done tells
 * waiters that a job ended. park() empties the queue and joins the workers before a fork.
 */
#include "engine/render/PictureDecoder.h"

#include <algorithm>
#include <chrono>

#include <pthread.h>

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// An Emscripten build without pthreads cannot start threads, so jobs run inside enqueue().
std::atomic<bool> g_threaded{false};
#else
std::atomic<bool> g_threaded{true};
#endif

} // namespace

/// The decoder parked around a fork: a copy of the process has only the forking thread.
struct PictureDecoderForks {
    static void prepare() { PictureDecoder::instance().park(); }
    // Nothing to restore on either side: park() leaves no workers and enqueue() starts new ones.
    static void after() {}
    static void registerOnce()
    {
        // The local static registers the handlers once; a second registration would call them
        // twice at each fork.
        static const int registered = pthread_atfork(&prepare, &after, &after);
        (void)registered;
    }
};

PictureDecoder& PictureDecoder::instance()
{
    static PictureDecoder decoder;
    return decoder;
}

// 0 cores (count unknown) gives 1 worker, 4 cores give 3, and 16 give 4.
unsigned PictureDecoder::workersFor(unsigned cores) { return std::clamp(cores, 2u, 5u) - 1; }

PictureDecoder::PictureDecoder() = default;

PictureDecoder::~PictureDecoder()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that a worker between checking its condition and going to sleep
        // cannot miss the wake-up.
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

void PictureDecoder::setThreaded(bool threaded) { g_threaded = threaded; }

void PictureDecoder::setHeld(bool held)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_all();
}
bool PictureDecoder::threaded() { return g_threaded; }

void PictureDecoder::decode(PictureJob& job)
{
    // A task leaves its results wherever it chooses; image and opaque keep their defaults.
    if (job.task) {
        job.task();
        job.ok = true;
        return;
    }
    job.ok = Image::loadPng(job.path, job.image, job.error);
    if (!job.ok && job.error.empty())
        job.error = "cannot decode";
    // Decided here, while the pixels are hot, rather than on the main thread at the first draw.
    bool opaque = job.ok;
    const std::uint8_t* p = job.image.pixels.data();
    // Looks at the alpha bytes, at 3, 7, 11 and so on, and stops at the first below 255. A failed
    // decode is not opaque.
    for (std::size_t i = 3, n = job.image.pixels.size(); i < n && opaque; i += 4)
        opaque = p[i] == 255;
    job.opaque = opaque;
}

void PictureDecoder::finish(PictureJob& job)
{
    // The release store pairs with the acquire in done(): whoever sees kDone also sees the results
    // written before it.
    job.m_state.store(PictureJob::kDone, std::memory_order_release);
}

std::shared_ptr<PictureJob> PictureDecoder::submitTask(std::function<void()> task)
{
    auto job = std::make_shared<PictureJob>(std::string());
    job->task = std::move(task);
    enqueue(job);
    return job;
}

void PictureDecoder::finishAll()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Looks at states rather than for an empty queue, because a job claimed by wait() stays in the
    // queue until a worker drops it. While setHeld(true) is in force, a queued job keeps this
    // waiting.
    m_done.wait(lock, [this] {
        return m_running == 0 && std::none_of(m_queue.begin(), m_queue.end(), [](const auto& j) {
                   return j->m_state.load(std::memory_order_relaxed) == PictureJob::kQueued;
               });
    });
}

std::shared_ptr<PictureJob> PictureDecoder::submit(std::string path)
{
    auto job = std::make_shared<PictureJob>(std::move(path));
    enqueue(job);
    return job;
}

void PictureDecoder::enqueue(std::shared_ptr<PictureJob> job)
{
    if (!g_threaded) {
        const auto start = std::chrono::steady_clock::now();
        decode(*job);
        finish(*job);
        m_mainSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return;
    }
    // Before the first worker starts, so that no fork can find workers without the handler in
    // place.
    PictureDecoderForks::registerOnce();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(job));
        // Workers start with the first jobs, up to the machine's share, and stay until a fork or the end.
        if (m_workers.size() < workersFor(std::thread::hardware_concurrency()))
            m_workers.emplace_back([this] { work(); });
    }
    m_wake.notify_one();
}

void PictureDecoder::wait(PictureJob& job)
{
    if (job.done())
        return;
    const auto start = std::chrono::steady_clock::now();
    struct Count {
        double& total;
        std::chrono::steady_clock::time_point start;
        // Adds the time on both ways out of wait(), whether the job was decoded here or waited
        // for.
        ~Count() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    } count{m_mainSeconds, start};
    std::unique_lock<std::mutex> lock(m_mutex);
    // States change from queued to running under m_mutex, so relaxed order is enough and a worker
    // cannot claim the same job.
    if (job.m_state.load(std::memory_order_relaxed) == PictureJob::kQueued) {
        // Nobody has begun it: decoding it here is sooner than waiting behind the queue.
        job.m_state.store(PictureJob::kRunning, std::memory_order_relaxed);
        // Counted like a worker's job, so finishAll() and park() wait for it too.
        ++m_running;
        lock.unlock();
        decode(job);
        lock.lock();
        --m_running;
        finish(job);
        m_done.notify_all();
        return;
    }
    m_done.wait(lock, [&] { return job.done(); });
}

void PictureDecoder::park()
{
    std::vector<std::thread> workers;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] {
            return m_running == 0 && std::none_of(m_queue.begin(), m_queue.end(), [](const auto& j) {
                       return j->m_state.load(std::memory_order_relaxed) == PictureJob::kQueued;
                   });
        });
        m_stop = true;
        // Taken out so that the joins run without the mutex, which the workers need in order to
        // leave; the empty list lets enqueue() start new ones.
        workers.swap(m_workers);
    }
    m_wake.notify_all();
    for (std::thread& t : workers)
        t.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
    m_stop = false;
}

void PictureDecoder::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A stop overrides a hold, so jobs still queued are decoded before the workers end.
        m_wake.wait(lock, [this] { return m_stop || (!m_held && !m_queue.empty()); });
        if (m_queue.empty())
            return; // stopping, and nothing is left to decode
        std::shared_ptr<PictureJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        // The main thread may have taken it already.
        if (job->m_state.load(std::memory_order_relaxed) != PictureJob::kQueued)
            continue;
        job->m_state.store(PictureJob::kRunning, std::memory_order_relaxed);
        ++m_running;
        lock.unlock();
        decode(*job);
        lock.lock();
        // The count and the done state change under one lock, so a waiter on m_done sees both
        // together.
        --m_running;
        finish(*job);
        m_done.notify_all();
    }
}

} // namespace engine
