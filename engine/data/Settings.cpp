// The settings store. Sections, in order:
//   1. The shared state and the instance.
//   2. Reading: nesting and size limits, parseStore.
//   3. Writing: storeText, what is not ours to replace, saveStore and saveBlob (through Storage).
//   4. Keys: UTF-8 check, reports, open, find, get and set.
//   5. Saving: queueSave, flush, flushInBackground, waitForSaves.
//   6. Entries, clear, the default path; blobs (names, paths, put, remove, get).
#include "engine/data/Settings.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/platform/Storage.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {

namespace fs = std::filesystem;

/// What a save running on the worker tells the main thread.
struct Settings::Shared {
    std::mutex mutex;
    /// The file at the path was unreadable when opened: move it aside before the first save.
    bool moveAsideFirst = false;
    std::vector<std::string> lines;  ///< to be logged by the main thread
    std::string lastFailure;
    bool failed = false;     ///< a save or write failed since the main thread last looked
    bool saveFailed = false; ///< the store's own save failed: the values are still to be saved
    /// Blobs queued and not yet written (or removed: nullopt-like empty flag), newest bytes.
    struct Pending {
        std::string bytes;
        bool removed = false;
        unsigned serial = 0;
    };
    std::map<std::string, Pending> pendingBlobs;
};

Settings& Settings::instance()
{
    static Settings settings;
    return settings;
}

Settings::Settings() : m_shared(std::make_shared<Shared>())
{
    // Made before the store, so it outlives the saves the store's destructor still finishes.
    Storage::instance();
}

Settings::~Settings()
{
    m_queue.wait();
}

namespace {

// The store is one object of plain values: nothing in a valid file nests deeper than this.
constexpr int kMaxDepth = 2;

/// True when the JSON text nests arrays or objects deeper than kMaxDepth (looked at before parsing,
/// so that a file of brackets costs no memory).
bool nestsTooDeep(const std::string& text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

/// Parses a store's text into values; false with the reason when it is no valid store.
bool parseStore(const std::string& text, std::map<std::string, Settings::Entry>& values, std::string& why)
{
    if (nestsTooDeep(text)) {
        why = "nested deeper than a settings file can be";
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
    return std::strtod(numbers::shortest(f).c_str(), nullptr);
}

std::string storeText(const std::map<std::string, Settings::Entry>& values)
{
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, e] : values) {
        if (e.isBool)
            doc[key] = e.b;
        else
            doc[key] = shortestDouble(e.f);
    }
    // Keys are UTF-8 (set refuses others), so nothing is replaced here.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

/// True when a file stands at path and is no valid store.
bool holdsUnreadable(Storage& storage, const std::string& path)
{
    const Storage::Kind kind = storage.kind(path);
    if (kind == Storage::Kind::Missing)
        return false;
    if (kind != Storage::Kind::File)
        return true;
    std::string text, why;
    std::map<std::string, Settings::Entry> scratch;
    return !storage.read(path, Settings::kMaxFileBytes, text, why) || !parseStore(text, scratch, why);
}

/// The name blobs of the store at path start with: "settings-" for "settings.json".
std::string blobPrefix(const std::string& path)
{
    return fs::path(path).stem().string() + "-";
}

/// One save of the store: under the lock, the unreadable file moved aside first, then the text.
/// Runs on the worker or the main thread; what it has to say goes to shared.
} // namespace

void Settings::saveStore(Shared& shared, const std::string& path, const std::string& text)
{
    Storage& storage = Storage::instance();
    auto fail = [&](const std::string& why) {
        const std::lock_guard<std::mutex> guard(shared.mutex);
        shared.lastFailure = "cannot save \"" + path + "\": " + why;
        shared.lines.push_back("settings: " + shared.lastFailure);
        shared.failed = true;
        shared.saveFailed = true;
    };
    if (text.size() > Settings::kMaxFileBytes) {
        fail("the settings would be larger than " + std::to_string(Settings::kMaxFileBytes) +
             " bytes, more than a settings file may be");
        return;
    }
    // Held to the end: other writers wait, and nobody takes our temporary file for a stale one.
    const auto lock = storage.lock(path, true);

    bool moveAside = false;
    {
        const std::lock_guard<std::mutex> guard(shared.mutex);
        moveAside = shared.moveAsideFirst;
    }
    if (storage.kind(path) == Storage::Kind::Other) {
        fail("not a regular file; it is left as it is");
        return;
    }
    // Another process may have saved a whole store over the bad file since we read it; that one
    // is replaced like any other, and the bad file already moved aside is kept as it is.
    if (moveAside && holdsUnreadable(storage, path)) {
        std::string movedTo, why;
        if (!storage.moveAside(path, ".corrupt", movedTo, why)) {
            fail("cannot move the unreadable file aside (" + why + ")");
            return;
        }
        const std::lock_guard<std::mutex> guard(shared.mutex);
        shared.lines.push_back("settings: moved unreadable \"" + path + "\" aside to \"" + movedTo + "\"");
    }
    {
        const std::lock_guard<std::mutex> guard(shared.mutex);
        shared.moveAsideFirst = false;
    }
    std::string why;
    if (!storage.write(path, text, {}, why))
        fail(why);
}

/// One blob write or removal, under the store's lock.
void Settings::saveBlob(Shared& shared, const std::string& storePath, const std::string& blob, unsigned serial)
{
    std::string bytes;
    bool removed = false;
    {
        const std::lock_guard<std::mutex> guard(shared.mutex);
        const auto it = shared.pendingBlobs.find(blob);
        if (it == shared.pendingBlobs.end() || it->second.serial != serial)
            return;  // a newer write of the same blob is queued behind: it writes the newest bytes
        bytes = it->second.bytes;
        removed = it->second.removed;
    }
    Storage& storage = Storage::instance();
    const auto lock = storage.lock(storePath, true);
    std::string why;
    bool ok = true;
    if (removed) {
        ok = storage.remove(blob);
        why = "cannot remove it";
    } else {
        ok = storage.write(blob, bytes, {}, why);
    }
    const std::lock_guard<std::mutex> guard(shared.mutex);
    if (!ok) {
        shared.lastFailure = "cannot save \"" + blob + "\": " + why;
        shared.lines.push_back("settings: " + shared.lastFailure);
        shared.failed = true;
    }
    const auto it = shared.pendingBlobs.find(blob);
    if (it != shared.pendingBlobs.end() && it->second.serial == serial)
        shared.pendingBlobs.erase(it);
}

namespace {

bool isUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size())
                return false;
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and what lies beyond U+10FFFF are no UTF-8.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

} // namespace

void Settings::takeReports()
{
    std::vector<std::string> lines;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        lines.swap(m_shared->lines);
        if (!m_shared->lastFailure.empty())
            m_lastFailure = m_shared->lastFailure;
        if (m_shared->saveFailed) {
            // Saved by the next flush.
            m_changed = true;
            m_shared->saveFailed = false;
        }
    }
    for (const std::string& line : lines)
        logLine(line);
}

void Settings::reportSaves() { takeReports(); }

void Settings::open(const std::string& path)
{
    waitForSaves();
    m_path = path;
    m_values.clear();
    m_changed = false;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        m_shared->moveAsideFirst = false;
        m_shared->pendingBlobs.clear();
        m_shared->failed = false;
        m_shared->saveFailed = false;
    }
    if (path.empty())
        return;
    Storage& storage = Storage::instance();
    for (const std::string& left : storage.removeLeftovers(path, blobPrefix(path)))
        logFormat("settings: removed \"%s\", left by a save that never finished", left.c_str());
    const Storage::Kind kind = storage.kind(path);
    if (kind == Storage::Kind::Missing)
        return;
    std::string why;
    if (kind == Storage::Kind::Other) {
        // Not ours to replace or move: a folder, a device.
        logFormat("settings: cannot read \"%s\" (not a regular file); starting with empty settings; it will not be "
                  "replaced",
                  path.c_str());
        return;
    }
    std::string text;
    if (storage.read(path, kMaxFileBytes, text, why) && parseStore(text, m_values, why))
        return;
    m_values.clear();
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        m_shared->moveAsideFirst = true;
    }
    logFormat("settings: cannot read \"%s\" (%s); starting with empty settings", path.c_str(), why.c_str());
}

const Settings::Entry* Settings::find(const std::string& key) const
{
    if (auto it = m_runOnly.find(key); it != m_runOnly.end())
        return &it->second;
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool Settings::getBool(const std::string& key) const
{
    const Entry* e = find(key);
    if (!e)
        return false;
    return e->isBool ? e->b : e->f != 0.0f;
}

float Settings::getFloat(const std::string& key) const
{
    const Entry* e = find(key);
    if (!e)
        return 0.0f;
    return e->isBool ? (e->b ? 1.0f : 0.0f) : e->f;
}

void Settings::setRunOnlyBool(const std::string& key, bool value) { m_runOnly[key] = Entry{key, true, value, 0}; }

void Settings::setRunOnlyFloat(const std::string& key, float value)
{
    m_runOnly[key] = Entry{key, false, false, std::isfinite(value) ? value : 0.0f};
}

bool Settings::isValidKey(std::string_view key) { return isUtf8(key); }

void Settings::setBool(const std::string& key, bool value)
{
    if (!isValidKey(key)) {
        logLine("settings: a key that is not UTF-8 text is not stored");
        return;
    }
    m_runOnly.erase(key);
    Entry& e = m_values[key];
    if (e.key == key && e.isBool && e.b == value)
        return;
    e.key = key;
    e.isBool = true;
    e.b = value;
    e.f = 0;
    m_changed = true;
}

void Settings::setFloat(const std::string& key, float value)
{
    if (!isValidKey(key)) {
        logLine("settings: a key that is not UTF-8 text is not stored");
        return;
    }
    const float stored = std::isfinite(value) ? value : 0.0f;
    m_runOnly.erase(key);
    Entry& e = m_values[key];
    if (e.key == key && !e.isBool && e.f == stored && std::signbit(e.f) == std::signbit(stored))
        return;
    e.key = key;
    e.isBool = false;
    e.b = false;
    e.f = stored;
    m_changed = true;
}

void Settings::queueSave(bool background)
{
    std::string text = storeText(m_values);
    m_changed = false;
    auto shared = m_shared;
    auto job = [shared, path = m_path, text = std::move(text)] { saveStore(*shared, path, text); };
    if (background)
        m_queue.push(std::move(job), "store");
    else
        job();
}

bool Settings::flush()
{
    if (m_path.empty()) {
        m_lastFailure = "cannot save: no settings file was opened";
        logLine("settings: " + m_lastFailure);
        return false;
    }
    // After every save queued before; a failure of one of those is reported, and its values are
    // the ones this save writes.
    const bool earlier = waitForSaves();
    if (!m_changed)
        return earlier;
    queueSave(false);
    return waitForSaves();
}

void Settings::flushInBackground()
{
    takeReports();
    if (m_path.empty()) {
        m_lastFailure = "cannot save: no settings file was opened";
        logLine("settings: " + m_lastFailure);
        return;
    }
    if (m_changed)
        queueSave(true);
}

bool Settings::waitForSaves()
{
    m_queue.wait();
    bool failed = false;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        failed = std::exchange(m_shared->failed, false);
    }
    takeReports();
    return !failed;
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
    if (!m_values.empty())
        m_changed = true;
    m_values.clear();
    m_runOnly.clear();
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

bool Settings::isValidBlobName(std::string_view name)
{
    if (name.empty() || name.size() > 64 || name[0] == '.')
        return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

std::string Settings::blobPath(std::string_view name) const
{
    if (m_path.empty() || !isValidBlobName(name))
        return {};
    const fs::path store(m_path);
    return (store.parent_path() / (blobPrefix(m_path) + std::string(name))).string();
}

bool Settings::putBlob(std::string_view name, std::string bytes)
{
    takeReports();
    const std::string blob = blobPath(name);
    if (blob.empty())
        return false;
    const unsigned mine = ++m_blobSerial;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        m_shared->pendingBlobs[blob] = {std::move(bytes), false, mine};
    }
    auto shared = m_shared;
    m_queue.push([shared, store = m_path, blob, mine] { saveBlob(*shared, store, blob, mine); });
    return true;
}

bool Settings::removeBlob(std::string_view name)
{
    takeReports();
    const std::string blob = blobPath(name);
    if (blob.empty())
        return false;
    const unsigned mine = ++m_blobSerial;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        m_shared->pendingBlobs[blob] = {std::string(), true, mine};
    }
    auto shared = m_shared;
    m_queue.push([shared, store = m_path, blob, mine] { saveBlob(*shared, store, blob, mine); });
    return true;
}

bool Settings::getBlob(std::string_view name, std::string& bytes)
{
    takeReports();
    bytes.clear();
    const std::string blob = blobPath(name);
    if (blob.empty())
        return false;
    {
        const std::lock_guard<std::mutex> guard(m_shared->mutex);
        const auto it = m_shared->pendingBlobs.find(blob);
        if (it != m_shared->pendingBlobs.end()) {
            if (it->second.removed)
                return false;
            bytes = it->second.bytes;
            return true;
        }
    }
    std::string why;
    return Storage::instance().read(blob, kMaxBlobBytes, bytes, why);
}

} // namespace engine
