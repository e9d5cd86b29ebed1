#pragma once
// The persistent key-value store (bool and float values by key) shared by the app and the host.
// Stored as one JSON object (key -> true/false or a number). Writes are atomic: each goes to a
// temporary file of its own beside PATH and is renamed over it, so a process killed mid-write
// leaves the previous file whole. Processes sharing one file take turns through a lock on
// PATH.lock (the last whole write wins); open() removes temporaries that killed writers left. A
// corrupt file is read as empty, reported once, and moved aside to PATH.corrupt before the first
// write, never silently overwritten. Not thread-safe.
#include <map>
#include <string>
#include <vector>

namespace engine {

class Settings {
public:
    /// One stored value, as listed by entries().
    struct Entry {
        std::string key;
        bool isBool = false;
        bool b = false;   ///< the value when isBool
        float f = 0;      ///< the value when !isBool
    };

    /// The process-wide store.
    static Settings& instance();

    /// Forgets the values in memory and loads the file at path. A missing file is an empty store;
    /// a corrupt or unreadable one is logged once and read as empty. Temporary files that an
    /// unfinished save left beside it are removed (one log line each).
    void open(const std::string& path);
    /// Stored bool; a float key gives value != 0; false when never written.
    bool getBool(const std::string& key) const;
    /// Stored float; a bool key gives 1 or 0; 0 when never written.
    float getFloat(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    /// Non-finite values are stored as 0 (JSON has no way to write them).
    void setFloat(const std::string& key, float value);
    /// Writes the whole store atomically to path(), creating its folder; false (and one log line) on failure.
    bool flush();
    /// The file given to open(), or "" before.
    const std::string& path() const { return m_path; }
    /// Every value, sorted by key.
    std::vector<Entry> entries() const;
    /// Forgets every value in memory; the file changes only at the next flush.
    void clear();
    /// $XDG_DATA_HOME/velmora/settings.json, else $HOME/.local/share/velmora/settings.json.
    static std::string defaultPath();

private:
    std::map<std::string, Entry> m_values;
    std::string m_path;
    bool m_loadedCorrupt = false;  ///< the file at m_path must be moved aside before the next write
};

} // namespace engine
