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

#include <fcntl.h>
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

} // namespace

void Settings::open(const std::string& path)
{
    m_path = path;
    m_values.clear();
    m_loadedCorrupt = false;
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

    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, e] : m_values) {
        if (e.isBool)
            doc[key] = e.b;
        else
            doc[key] = shortestDouble(e.f);
    }
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // Write a temporary file next to the target, make it durable, then rename it over the target,
    // so a crash at any point leaves either the old or the new file whole.
    const std::string temp = m_path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
