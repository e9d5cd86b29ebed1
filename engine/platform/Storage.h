#pragma once
// Where the app keeps what it stores (the settings, and blobs beside them such as a colouring
// page's picture): files replaced whole, and one lock that writers in several processes take in
// turns. A reader, or a process killed mid-write, sees the old bytes or the new ones, never a mix;
// a full disk leaves the old bytes as they were. The desktop and headless hosts use POSIX files
// (PosixStorage, the default); a host without a file system (a browser's local storage) installs
// its own with Storage::install before the settings are opened.
//
// How to use it:
// - The settings and the blobs beside them already go through it: to keep a blob (a colouring
//   page's PNG, say), call Settings::instance().putBlob("colour-page-07.png", bytes) from the main
//   thread. It returns at once; the write runs on the save worker, in order with the settings'
//   saves, whole, under the settings' lock. getBlob reads it back (the newest bytes even while they
//   are still being written); removeBlob forgets it. Nothing else needs to call Storage directly.
// - Output that is not the app's state (screenshots) calls write with Links::Replace and
//   durable = false, under no lock.
// - A host with its own storage implements every method (a lock that is always held is fine where
//   one process runs) and calls Storage::install(std::make_unique<ItsStorage>()) before
//   Settings::instance().open(). Its methods are called from the save worker as well as from the
//   main thread; never two at once for one path. A host without threads also calls
//   SaveQueue::setThreaded(false), so that saves run inside the call that asks for them.
//
// Paths are the store's names: for POSIX files, paths of the file system; for another storage,
// whatever keys it likes, as long as the folder of a name (all before its last '/') is shared by
// the names beside it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Storage {
public:
    /// What stands at a path (a link followed to its target).
    enum class Kind {
        Missing,  ///< nothing: a write creates it
        File,     ///< a file the store may read and replace
        Other,    ///< a folder, a device, a socket...: never read, replaced or moved
    };

    /// How a write treats a link at its path.
    enum class Links {
        Follow,   ///< write through to the file the link names (a settings file the user linked)
        Replace,  ///< replace the link itself, never touching its target (screenshots)
    };

    struct WriteOptions {
        Links links = Links::Follow;
        /// On the disk before write returns (a settings save); false for files that are only
        /// output, where whole is enough (screenshots).
        bool durable = true;
    };

    /// An exclusive lock shared with other processes, held while this object lives.
    class Lock {
    public:
        virtual ~Lock() = default;
        /// False when no lock could be made (a read-only folder): writes still replace whole, the
        /// last one wins.
        virtual bool held() const = 0;
    };

    virtual ~Storage() = default;

    /// The process-wide storage: POSIX files unless a host installed its own.
    static Storage& instance();
    /// Installs a host's storage; nullptr goes back to POSIX files. Only while nothing is being
    /// saved (before the settings are opened).
    static void install(std::unique_ptr<Storage> storage);

    virtual Kind kind(const std::string& path) = 0;
    /// The whole content of the file at path into bytes. False with the reason in why: missing,
    /// not a file, unreadable, or longer than maxBytes ("larger than N bytes"; nothing is read then).
    virtual bool read(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& why) = 0;
    /// Replaces the file at path whole with bytes, creating its folder. False with the reason; the
    /// old file is then as it was. Writers of one path hold its lock (below) around the call.
    virtual bool write(const std::string& path, std::string_view bytes, const WriteOptions& options,
                       std::string& why) = 0;
    /// Moves the file at path to a free name "PATH" + suffix (then suffix + ".2", ".3", ...): an
    /// earlier file moved aside is never replaced. The new name in movedTo; false with the reason.
    virtual bool moveAside(const std::string& path, const std::string& suffix, std::string& movedTo,
                           std::string& why) = 0;
    /// Removes the file at path; true when it is gone (or was never there).
    virtual bool remove(const std::string& path) = 0;
    /// The lock of path (a file "PATH.lock" beside it for POSIX files). wait: until it is free;
    /// else held() is false at once when another holds it.
    virtual std::unique_ptr<Lock> lock(const std::string& path, bool wait) = 0;
    /// Removes what writes of path, or of the names starting with namesStarting in its folder, left
    /// when their process died mid-way; the names removed. Only while no live writer is at work
    /// (it takes the lock of path without waiting and does nothing when another holds it).
    virtual std::vector<std::string> removeLeftovers(const std::string& path, const std::string& namesStarting) = 0;
};

} // namespace engine
