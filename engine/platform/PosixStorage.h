#pragma once
// The store on POSIX files. A write goes to a temporary file of its own beside the target
// ("NAME.tmp.PID.N", created exclusively, never through a link), is synced, and is renamed over the
// target, whose folder is then synced. The lock is flock on "PATH.lock", which stays: removing it
// would let two writers lock two files. Safe to call from any one thread at a time per path.
#include "engine/platform/Storage.h"

namespace engine {

class PosixStorage : public Storage {
public:
    Kind kind(const std::string& path) override;
    bool read(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& why) override;
    bool write(const std::string& path, std::string_view bytes, const WriteOptions& options, std::string& why) override;
    bool moveAside(const std::string& path, const std::string& suffix, std::string& movedTo, std::string& why) override;
    bool remove(const std::string& path) override;
    std::unique_ptr<Lock> lock(const std::string& path, bool wait) override;
    std::vector<std::string> removeLeftovers(const std::string& path, const std::string& namesStarting) override;

    /// The file a path names once its links are followed (a link to a link too); the path itself
    /// when it is no link, or when the links go round in a circle.
    static std::string resolveLinks(const std::string& path);
    /// True when name is one of the temporary names write uses for "target" ("target.tmp.PID.N"),
    /// or "target.tmp", the one fixed name that older builds used.
    static bool isTemporaryOf(const std::string& name, const std::string& target);
};

} // namespace engine
