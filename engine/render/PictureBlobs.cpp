#include "engine/render/PictureBlobs.h"

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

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
    return picture && queue(name, std::move(picture));
}

bool PictureBlobs::remove(const std::string& name) { return queue(name, nullptr); }

bool PictureBlobs::queue(const std::string& name, std::shared_ptr<const Image> picture)
{
    reportFailures();
    const std::string blob = m_settings.blobPath(name);
    if (blob.empty())
        return false;
    const unsigned mine = ++m_serial;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        m_shared->pending[blob] = {std::move(picture), mine};
    }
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
        picture = it->second.picture;
    }
    std::string why;
    bool ok = true;
    std::string bytes;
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
        lines.swap(m_shared->failures);
    }
    for (const std::string& line : lines)
        logLine("settings: " + line);
}

} // namespace engine
