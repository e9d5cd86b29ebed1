#include "engine/platform/PosixStorage.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& path)
{
    const fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

bool writeAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

/// A new file of a name no other writer uses, beside the target; its descriptor, or -1 with errno.
int createTemporary(const std::string& target, std::string& name)
{
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++serial);
        // O_EXCL rather than mkstemp: the file keeps the permissions the user's umask gives. O_EXCL
        // also refuses a link planted at the name.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

class FileLock : public Storage::Lock {
public:
    FileLock(const std::string& target, bool wait)
    {
        const std::string path = target + ".lock";
        // Never through a link: a lock file is ours alone, and creating one where a planted link
        // points would make a file anywhere.
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (m_fd < 0)
            m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (m_fd < 0)
            return;
        while (::flock(m_fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0)
            if (errno != EINTR)
                return;
        m_held = true;
    }
    ~FileLock() override
    {
        // Closing the file releases the lock; so does the death of the process.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const override { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

} // namespace

std::string PosixStorage::resolveLinks(const std::string& path)
{
    fs::path at(path);
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec)))
            return at.string();
        const fs::path to = fs::read_symlink(at, ec);
        if (ec)
            return at.string();
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return path;
}

bool PosixStorage::isTemporaryOf(const std::string& name, const std::string& target)
{
    const std::string prefix = target + ".tmp";
    if (!name.starts_with(prefix))
        return false;
    std::string_view rest(name);
    rest.remove_prefix(prefix.size());
    if (rest.empty())
        return true;
    return rest.size() > 1 && rest[0] == '.' && rest.find_first_not_of("0123456789.", 1) == std::string_view::npos;
}

Storage::Kind PosixStorage::kind(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

bool PosixStorage::read(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& why)
{
    bytes.clear();
    // O_NONBLOCK: a FIFO planted at the path must not hang the open; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ok = false;
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        // One byte more than allowed tells a file that grew since fstat.
        while (ok) {
            if (got == bytes.size())
                bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
            if (got == bytes.size())
                break;
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = std::strerror(errno);
                ok = false;
            } else if (n == 0) {
                break;
            } else {
                got += static_cast<std::size_t>(n);
            }
        }
        bytes.resize(got);
        if (ok && got > maxBytes) {
            why = "larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
        }
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

bool PosixStorage::write(const std::string& path, std::string_view bytes, const WriteOptions& options, std::string& why)
{
    const std::string target = options.links == Links::Follow ? resolveLinks(path) : path;
    const std::string folder = folderOf(target);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        why = "cannot create folder (" + ec.message() + ")";
        return false;
    }
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        why = "not a regular file; it is left as it is";
        return false;
    }
    if (options.links == Links::Follow && ::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Links that lead round in a circle: replacing one would break the user's links.
        why = "its links lead round in a circle; it is left as it is";
        return false;
    }

    // Write a temporary file of our own next to the target, make it durable, then rename it over
    // the target, so a crash at any point leaves either the old or the new file whole.
    std::string temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, bytes) && (!options.durable || ::fsync(fd) == 0);
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        why = std::strerror(failure);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (options.durable) {
        const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            // The rename is done; a folder that cannot be synced only weakens durability, not the data.
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

bool PosixStorage::moveAside(const std::string& path, const std::string& suffix, std::string& movedTo, std::string& why)
{
    const std::string from = resolveLinks(path);
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file; it is left as it is";
        return false;
    }
    for (int n = 1; n < 10000; ++n) {
        movedTo = from + suffix + (n == 1 ? std::string() : "." + std::to_string(n));
        // A hard link makes the new name only where none stands, so no earlier backup is replaced.
        if (::link(from.c_str(), movedTo.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
        if (errno == EEXIST)
            continue;
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) {
            why = std::strerror(errno);
            return false;
        }
        // A file system without hard links: look first, then rename (writers hold the lock).
        struct stat there {};
        if (::lstat(movedTo.c_str(), &there) == 0)
            continue;
        if (::rename(from.c_str(), movedTo.c_str()) == 0)
            return true;
        why = std::strerror(errno);
        return false;
    }
    why = "too many files moved aside already";
    return false;
}

bool PosixStorage::remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::unique_ptr<Storage::Lock> PosixStorage::lock(const std::string& path, bool wait)
{
    // The lock of the file itself, whichever link it was reached through.
    return std::make_unique<FileLock>(resolveLinks(path), wait);
}

std::vector<std::string> PosixStorage::removeLeftovers(const std::string& path, const std::string& namesStarting)
{
    const fs::path target(resolveLinks(path));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    auto isLeftover = [&](const std::string& file) {
        if (isTemporaryOf(file, name))
            return true;
        if (namesStarting.empty() || !file.starts_with(namesStarting))
            return false;
        const std::size_t at = file.rfind(".tmp");
        return at != std::string::npos && at > namesStarting.size() && isTemporaryOf(file, file.substr(0, at));
    };
    auto leftovers = [&] {
        std::vector<fs::path> found;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (isLeftover(it->path().filename().string()))
                found.push_back(it->path());
        return found;
    };
    std::vector<std::string> removed;
    if (leftovers().empty())
        return removed;
    const auto held = lock(path, false);
    if (!held->held())
        return removed;
    for (const fs::path& p : leftovers()) {
        std::error_code ec;
        if (fs::remove(p, ec))
            removed.push_back(p.string());
    }
    return removed;
}

namespace {

std::mutex g_storageMutex;

std::unique_ptr<Storage>& installed()
{
    static std::unique_ptr<Storage> storage = std::make_unique<PosixStorage>();
    return storage;
}

} // namespace

Storage& Storage::instance()
{
    const std::lock_guard<std::mutex> guard(g_storageMutex);
    return *installed();
}

void Storage::install(std::unique_ptr<Storage> storage)
{
    const std::lock_guard<std::mutex> guard(g_storageMutex);
    installed() = storage ? std::move(storage) : std::make_unique<PosixStorage>();
}

} // namespace engine
