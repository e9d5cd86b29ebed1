#pragma once
// Pictures kept as PNG blobs beside a settings file (a colouring page's paint layer): a save copies
// nothing on the caller's thread beyond a shared reference, and is encoded and written on a worker
// of its own, replaced whole under the settings' lock, so a process killed mid-save leaves the old
// picture or the new one, never a mix. A newer save of one name that is queued before the older one
// ran takes its place. Loading gives the newest picture saved, even while it is still being written.
// Failures of the worker are logged on the caller's thread at its next call (or reportFailures()).
// Main thread only, apart from the worker.
#include "engine/data/SaveQueue.h"
#include "engine/data/Settings.h"
#include "engine/render/Image.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class PictureJob;

class PictureBlobs {
public:
    enum class Load {
        Missing,  ///< no such blob
        Damaged,  ///< a blob that is no readable PNG (the reason in why)
        Loaded,
    };

    /// The pictures beside the process-wide settings.
    static PictureBlobs& instance();
    explicit PictureBlobs(Settings& settings);
    /// Finishes the saves still queued.
    ~PictureBlobs();
    PictureBlobs(const PictureBlobs&) = delete;
    PictureBlobs& operator=(const PictureBlobs&) = delete;

    /// Queues the save of picture as blob name (a valid settings blob name); false when there is
    /// nowhere to save it (no settings file, a name not valid).
    bool save(const std::string& name, std::shared_ptr<const Image> picture);
    /// Queues the removal of blob name.
    bool remove(const std::string& name);
    /// Blob name decoded into out: the picture last saved when it is still being written.
    Load load(const std::string& name, Image& out, std::string& why);
    /// A blob read and decoded ahead on a picture decoder's worker; take() gives what load() would.
    struct Reading {
        std::string name, blob;
        unsigned lastQueued = 0;  ///< the newest save or removal of the blob when it was asked for
        std::shared_ptr<PictureJob> job;
        // Written on the worker, read once the job is done.
        Load result = Load::Missing;
        Image picture;
        std::string why;
    };
    /// Starts reading blob name ahead; null when there is nothing to read ahead (no settings file,
    /// or a save of it still queued: load() gives that from memory).
    std::shared_ptr<Reading> readAhead(const std::string& name);
    /// What load() gives for the blob reading was asked for, taken from it when nothing was saved
    /// under that name since (waiting for the worker if need be); loaded again otherwise.
    Load take(Reading& reading, Image& out, std::string& why);
    /// Returns when every queued save and removal is done.
    void wait();
    /// Logs what the worker reported since the last call.
    void reportFailures();

private:
    struct Pending {
        std::shared_ptr<const Image> picture;  ///< null: a removal
        unsigned serial = 0;
    };
    struct Shared {
        std::mutex mutex;
        std::map<std::string, Pending> pending;  ///< by blob path
        std::vector<std::string> failures;
    };
    static void run(Shared& shared, const std::string& lockPath, const std::string& blob, unsigned serial);
    bool queue(const std::string& name, std::shared_ptr<const Image> picture);

    Settings& m_settings;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    unsigned m_serial = 0;
    std::map<std::string, unsigned> m_lastQueued;  ///< by blob path: its newest save or removal
    SaveQueue m_queue;  ///< last: destroyed (and so finished) first
};

} // namespace engine
