#include "engine/data/Settings.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

Settings& Settings::instance()
{
    static Settings settings;
    return settings;
}

namespace {

/// Reads the file into values; false when it exists but cannot be read or is not a valid store.
bool loadFile(const std::string& path, std::map<std::string, Settings::Entry>& values, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        why = std::strerror(errno);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "read error";
        return false;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    std::map<std::string, Settings::Entry> loaded;
    for (const auto& [key, value] : doc.items()) {
        Settings::Entry e;
        e.key = key;
        if (value.is_boolean()) {
            e.isBool = true;
            e.b = value.get<bool>();
        } else if (value.is_number()) {
            const float f = value.get<float>();
            e.f = std::isfinite(f) ? f : 0.0f;
        } else {
            why = "value of \"" + key + "\" is neither true/false nor a number";
            return false;
        }
        loaded[key] = std::move(e);
    }
    values = std::move(loaded);
    return true;
}

/// The double whose shortest text equals the float's, so 0.1f is written as 0.1, not 0.100000001...
double shortestDouble(float f)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (ec != std::errc())
        return f;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

bool writeAll(int fd, const std::string& text)
{
    const char* p = text.data();
    std::size_t left = text.size();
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

/// Names of the temporary files flush() writes beside the target "NAME": "NAME.tmp.PID.N", and
/// "NAME.tmp", the one fixed name that older builds used.
bool isTemporaryOf(const std::string& name, const std::string& targetName)
{
    const std::string prefix = targetName + ".tmp";
    if (!name.starts_with(prefix))
        return false;
    std::string_view rest(name);
    rest.remove_prefix(prefix.size());
    if (rest.empty())
        return true;
    return rest.size() > 1 && rest[0] == '.' && rest.find_first_not_of("0123456789.", 1) == std::string_view::npos;
}

/// An exclusive lock on "PATH.lock" while it lives. Every writer holds it from creating its
/// temporary file to renaming it, so writers take turns, and a temporary file seen by a holder
/// belongs to no live writer. The lock file stays: removing it would let two writers lock two files.
class WriteLock {
public:
    WriteLock(const std::string& target, bool wait)
    {
        const std::string path = target + ".lock";
        m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0)
            m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        while (::flock(m_fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0)
            if (errno != EINTR)
                return;
        m_held = true;
    }
    ~WriteLock()
    {
        // Closing the file releases the lock; so does the death of the process.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

std::vector<fs::path> temporariesOf(const fs::path& target)
{
    std::vector<fs::path> found;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string name = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isTemporaryOf(it->path().filename().string(), name))
            found.push_back(it->path());
    return found;
}

/// Removes the temporary files that writers killed mid-write left beside the target. Only while
/// no live writer is at work: one that is may be about to rename its own.
void removeStaleTemporaries(const fs::path& target)
{
    if (temporariesOf(target).empty())
        return;
    const WriteLock lock(target.string(), false);
    if (!lock.held())
        return;
    for (const fs::path& p : temporariesOf(target)) {
        std::error_code ec;
        if (fs::remove(p, ec))
            logFormat("settings: removed \"%s\", left by a save that never finished", p.c_str());
    }
}

/// A new file of a name no other writer uses, beside the target; its descriptor, or -1 with errno.
int createTemporary(const std::string& target, std::string& name)
{
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++serial);
        // O_EXCL rather than mkstemp: the file keeps the permissions the user's umask gives.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

/// True when a file stands at path and is no valid store.
bool holdsUnreadable(const std::string& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return false;
    if (ec || status.type() != fs::file_type::regular)
        return true;
    std::map<std::string, Settings::Entry> scratch;
    std::string why;
    return !loadFile(path, scratch, why);
}

} // namespace

void Settings::open(const std::string& path)
{
    m_path = path;
    m_values.clear();
    m_loadedCorrupt = false;
    if (!path.empty())
        removeStaleTemporaries(path);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return;
    std::string why;
    if (ec) {
        why = ec.message();
    } else if (status.type() != fs::file_type::regular) {
        why = "not a regular file";
    } else if (loadFile(path, m_values, why)) {
        return;
    }
    m_values.clear();
    m_loadedCorrupt = true;
    logFormat("settings: cannot read \"%s\" (%s); starting with empty settings", path.c_str(), why.c_str());
}

bool Settings::getBool(const std::string& key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return false;
    return it->second.isBool ? it->second.b : it->second.f != 0.0f;
}

float Settings::getFloat(const std::string& key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return 0.0f;
    return it->second.isBool ? (it->second.b ? 1.0f : 0.0f) : it->second.f;
}

void Settings::setBool(const std::string& key, bool value)
{
    Entry& e = m_values[key];
    e.key = key;
    e.isBool = true;
    e.b = value;
    e.f = 0;
}

void Settings::setFloat(const std::string& key, float value)
{
    Entry& e = m_values[key];
    e.key = key;
    e.isBool = false;
    e.b = false;
    e.f = std::isfinite(value) ? value : 0.0f;
}

bool Settings::flush()
{
    if (m_path.empty()) {
        logLine("settings: cannot save: no settings file was opened");
        return false;
    }
    const fs::path target(m_path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        logFormat("settings: cannot save \"%s\": cannot create folder (%s)", m_path.c_str(), ec.message().c_str());
        return false;
    }

    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, e] : m_values) {
        if (e.isBool)
            doc[key] = e.b;
        else
            doc[key] = shortestDouble(e.f);
    }
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // Held to the end: other writers wait, and nobody takes our temporary file for a stale one.
    // Where no lock file can be made, saves still replace the file whole; the last one wins.
    const WriteLock lock(m_path, true);

    // Another process may have saved a whole store over the bad file since we read it; that one
    // is replaced like any other, and the bad file already moved aside is kept as it is.
    if (m_loadedCorrupt && !holdsUnreadable(m_path))
        m_loadedCorrupt = false;
    if (m_loadedCorrupt) {
        const std::string aside = m_path + ".corrupt";
        fs::rename(target, aside, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            logFormat("settings: cannot save \"%s\": cannot move the unreadable file aside (%s)", m_path.c_str(),
                      ec.message().c_str());
            return false;
        }
        if (!ec)
            logFormat("settings: moved unreadable \"%s\" aside to \"%s\"", m_path.c_str(), aside.c_str());
        m_loadedCorrupt = false;
    }

    // Write a temporary file of our own next to the target, make it durable, then rename it over
    // the target, so a crash at any point leaves either the old or the new file whole.
    std::string temp;
    const int fd = createTemporary(m_path, temp);
    if (fd < 0) {
        logFormat("settings: cannot save \"%s\": %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
    }
    if (!ok) {
        logFormat("settings: cannot save \"%s\": %s", temp.c_str(), std::strerror(writeErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), m_path.c_str()) != 0) {
        logFormat("settings: cannot save \"%s\": %s", m_path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        // The rename is done; a folder that cannot be synced only weakens durability, not the data.
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::vector<Settings::Entry> Settings::entries() const
{
    std::vector<Entry> out;
    out.reserve(m_values.size());
    for (const auto& [key, e] : m_values)
        out.push_back(e);
    return out;
}

void Settings::clear()
{
    m_values.clear();
}

std::string Settings::defaultPath()
{
    // Relative XDG_DATA_HOME values are to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return (fs::path(xdg) / "velmora" / "settings.json").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return (fs::path(home) / ".local" / "share" / "velmora" / "settings.json").string();
    return (fs::path(".local") / "share" / "velmora" / "settings.json").string();
}

} // namespace engine
