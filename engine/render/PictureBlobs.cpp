/*
 * Keeps pictures as PNG blobs, with the slow work off the calling thread. Saves and removals both
 * pass through queue(), which notes the newest request for a blob path in m_shared->pending and
 * pushes a job; run() carries it out on the queue's worker. load() looks at pending before the
 * file. readAhead() and take() split a load in two around a decoder job, and m_lastQueued tells
 * take() whether that result still counts. The mutex guards what both threads touch: pending and
 * failures.
 */
#include "engine/render/PictureBlobs.h"

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "engine/render/PictureDecoder.h"

namespace engine {

PictureBlobs& PictureBlobs::instance()
{
    static PictureBlobs blobs(Settings::instance());
    return blobs;
}

PictureBlobs::PictureBlobs(Settings& settings) : m_settings(settings)
{
    // Made first, so they outlive the saves this object's destructor still finishes.
    Storage::instance();
}

PictureBlobs::~PictureBlobs() { m_queue.wait(); }

bool PictureBlobs::save(const std::string& name, std::shared_ptr<const Image> picture)
{
    // A null picture in pending means a removal, so a null one is refused here rather than
    // deleting the blob.
    return picture && queue(name, std::move(picture));
}

bool PictureBlobs::remove(const std::string& name) { return queue(name, nullptr); }

bool PictureBlobs::queue(const std::string& name, std::shared_ptr<const Image> picture)
{
    reportFailures();
    const std::string blob = m_settings.blobPath(name);
    if (blob.empty())
        return false;
    // Serials start at 1, which leaves 0 to mean that nothing was queued for a blob.
    const unsigned mine = ++m_serial;
    m_lastQueued[blob] = mine;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        // Replaces an older request not yet finished. With serials 1 and 2 queued for one blob
        // before either runs, job 1 finds 2 here and returns, and job 2 writes.
        m_shared->pending[blob] = {std::move(picture), mine};
    }
    // The job shares ownership of the state and carries its own copies of the paths, so it touches
    // no member of this object.
    auto shared = m_shared;
    m_queue.push([shared, lockPath = m_settings.path(), blob, mine] { run(*shared, lockPath, blob, mine); }, blob);
    return true;
}

void PictureBlobs::run(Shared& shared, const std::string& lockPath, const std::string& blob, unsigned serial)
{
    std::shared_ptr<const Image> picture;
    {
        const std::lock_guard<std::mutex> guard(shared.mutex);
        const auto it = shared.pending.find(blob);
        if (it == shared.pending.end() || it->second.serial != serial)
            return;  // a newer save of the same blob is queued behind: it writes the newest picture
        // Holding a reference lets the encoding run without the mutex, even if a newer save
        // replaces the entry meanwhile.
        picture = it->second.picture;
    }
    std::string why;
    bool ok = true;
    std::string bytes;
    // Encoded before the settings lock is taken, so the lock covers just the file change; a failed
    // encode leaves the file alone.
    if (picture && !picture->encodePng(bytes, why)) {
        ok = false;
    } else {
        Storage& storage = Storage::instance();
        const auto lock = storage.lock(lockPath, true);
        if (picture)
            ok = storage.write(blob, bytes, {}, why);
        else if (!(ok = storage.remove(blob)))
            why = "cannot remove it";
    }
    const std::lock_guard<std::mutex> guard(shared.mutex);
    if (!ok)
        shared.failures.push_back("cannot save \"" + blob + "\": " + why);
    const auto it = shared.pending.find(blob);
    // A newer request may have arrived during the write. Its entry must stay, or load() would read
    // the older file before the newer job has run.
    if (it != shared.pending.end() && it->second.serial == serial)
        shared.pending.erase(it);
}

PictureBlobs::Load PictureBlobs::load(const std::string& name, Image& out, std::string& why)
{
    reportFailures();
    out = {};
    const std::string blob = m_settings.blobPath(name);
    if (blob.empty()) {
        why = "no such picture";
        return Load::Missing;
    }
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        const auto it = m_shared->pending.find(blob);
        if (it != m_shared->pending.end()) {
            if (!it->second.picture)
                return Load::Missing;
            // Copied under the mutex from the picture in memory, with no trip through PNG.
            out = *it->second.picture;
            return Load::Loaded;
        }
    }
    std::string bytes;
    if (!m_settings.getBlob(name, bytes)) {
        why = "it is missing";
        return Load::Missing;
    }
    if (!Image::decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out, why))
        return Load::Damaged;
    return Load::Loaded;
}

std::shared_ptr<PictureBlobs::Reading> PictureBlobs::readAhead(const std::string& name)
{
    const std::string blob = m_settings.blobPath(name);
    if (blob.empty())
        return nullptr;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        if (m_shared->pending.count(blob) != 0)
            return nullptr;
    }
    auto reading = std::make_shared<Reading>();
    reading->name = name;
    reading->blob = blob;
    const auto last = m_lastQueued.find(blob);
    // Remembered so that take() can notice a save or removal queued after this point.
    reading->lastQueued = last == m_lastQueued.end() ? 0 : last->second;
    // The reading holds its job: the job holds it weakly, so that one dropped before it ran is
    // skipped (and freed), and one being read stays whole until done.
    reading->job = PictureDecoder::instance().submitTask([weak = std::weak_ptr<Reading>(reading)] {
        const std::shared_ptr<Reading> read = weak.lock();
        if (!read)
            return;
        std::string bytes;
        // Works from the path settled on the calling thread and fills only the Reading, so no map
        // or setting is touched from the worker.
        if (!Storage::instance().read(read->blob, Settings::kMaxBlobBytes, bytes, read->why)) {
            read->why = "it is missing";
            read->result = Load::Missing;
        } else if (!Image::decodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                     read->picture, read->why)) {
            read->result = Load::Damaged;
        } else {
            read->result = Load::Loaded;
        }
    });
    return reading;
}

PictureBlobs::Load PictureBlobs::take(Reading& reading, Image& out, std::string& why)
{
    const auto last = m_lastQueued.find(reading.blob);
    const unsigned lastQueued = last == m_lastQueued.end() ? 0 : last->second;
    // With lastQueued 3 at readAhead() and a save since that got serial 5, 3 != 5 and the blob is
    // loaded afresh. A null job means that the result was already taken.
    if (!reading.job || m_settings.blobPath(reading.name) != reading.blob || lastQueued != reading.lastQueued)
        return load(reading.name, out, why);  // saved (or moved) since: what was read is not the newest
    reportFailures();
    PictureDecoder::instance().wait(*reading.job);
    // The picture is moved out below, so a second take() must go to load() instead.
    reading.job.reset();
    out = std::move(reading.picture);
    why = std::move(reading.why);
    return reading.result;
}

void PictureBlobs::wait()
{
    m_queue.wait();
    reportFailures();
}

void PictureBlobs::reportFailures()
{
    std::vector<std::string> lines;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        // Swapped out under the mutex and logged after it, so the worker is not held up by logging
        // and each line is logged once.
        lines.swap(m_shared->failures);
    }
    for (const std::string& line : lines)
        logLine("settings: " + line);
}

} // namespace engine
