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
    SaveQueue m_queue;  ///< last: destroyed (and so finished) first
};

} // namespace engine
