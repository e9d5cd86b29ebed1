#pragma once
// The persistent key-value store (bool and float values by key) shared by the app and the host,
// and the blobs kept beside it (a colouring page's picture).
//
// Stored as one JSON object (key -> true/false or a number) through the platform's Storage: each
// save replaces the file whole, so a process killed mid-save leaves the previous file whole, and
// processes sharing one file take turns through its lock (the last whole save wins). A save is
// made only when a value changed since the last one. flush() saves at once and says how it went;
// flushInBackground() queues the save and returns, for the main thread during a frame. Saves and
// blob writes run in the order they were asked for, one after another.
//
// A corrupt file is read as empty, reported once, and moved aside (PATH.corrupt, then
// PATH.corrupt.2, ...: no backup is ever replaced) before the first save. What is not a regular
// file (a folder, a device) is read as empty and never replaced, moved or written. A file larger
// than kMaxFileBytes, or nested deeper than a store can be, is corrupt without being parsed. A link
// at the path is written through to its target, so the link stays.
//
// Main thread only, apart from the worker that runs the queued saves.
#include "engine/data/SaveQueue.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

    /// The largest settings file read: well above what the app stores (a few hundred bytes), well
    /// below what costs real memory to parse. A save that would write more fails.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    /// The largest blob read back.
    static constexpr std::size_t kMaxBlobBytes = 32u << 20;

    Settings();
    /// Finishes the saves still queued.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// The process-wide store.
    static Settings& instance();

    /// Finishes the saves queued for the file before, forgets the values in memory and loads the
    /// file at path. A missing file is an empty store; a corrupt or unreadable one is logged once
    /// and read as empty. Temporary files that an unfinished save left beside it, or beside its
    /// blobs, are removed (one log line each).
    void open(const std::string& path);
    /// Stored bool; a float key gives value != 0; false when never written.
    bool getBool(const std::string& key) const;
    /// Stored float; a bool key gives 1 or 0; 0 when never written.
    float getFloat(const std::string& key) const;
    /// A key that is not UTF-8 text is refused (one log line; nothing stored): a file could not
    /// hold it as it is.
    void setBool(const std::string& key, bool value);
    /// Non-finite values are stored as 0 (JSON has no way to write them). Keys as setBool.
    void setFloat(const std::string& key, float value);
    /// A value for this run only: reads see it, saves leave it out (the file keeps what it had), and
    /// a later setBool or setFloat of the key replaces it. For what a command line asks for one run.
    void setRunOnlyBool(const std::string& key, bool value);
    void setRunOnlyFloat(const std::string& key, float value);
    /// True for a key the store can hold: UTF-8 text.
    static bool isValidKey(std::string_view key);

    /// Saves the store now when a value changed since the last save, after the saves queued
    /// before. False (one log line; the reason in lastFailure()) when it could not be saved.
    bool flush();
    /// Queues the save of what changed and returns at once; nothing is queued when nothing
    /// changed. A failure is logged on the main thread when the next call of the store, or
    /// reportSaves(), finds it; the values stay to be saved by the next flush.
    void flushInBackground();
    /// Returns when every queued save and blob write is done; false when one failed since the
    /// last call (each failure logged, the last reason in lastFailure()).
    bool waitForSaves();
    /// Logs what the background saves that finished reported. For a host's frame loop.
    void reportSaves();
    /// Why the last save or blob write that failed did.
    const std::string& lastFailure() const { return m_lastFailure; }

    /// The file given to open(), or "" before.
    const std::string& path() const { return m_path; }
    /// Every value, sorted by key.
    std::vector<Entry> entries() const;
    /// Forgets every value in memory (run-only ones too); the file changes only at the next flush.
    void clear();
    /// $XDG_DATA_HOME/velmora/settings.json, else $HOME/.local/share/velmora/settings.json.
    static std::string defaultPath();

    // --- blobs beside the settings file --------------------------------------------------------
    /// True for a blob name: 1 to 64 of A-Z a-z 0-9 . _ -, not starting with '.'.
    static bool isValidBlobName(std::string_view name);
    /// Where blob name is kept: beside the settings file, named after it: "settings-NAME" for
    /// "settings.json". "" before open() or for a name that is not valid.
    std::string blobPath(std::string_view name) const;
    /// Queues the atomic write of blob name, in order with the saves of the store, and returns at
    /// once. False only when there is nowhere to write it (no file opened, a name not valid).
    bool putBlob(std::string_view name, std::string bytes);
    /// The blob's bytes: the ones last given to putBlob when they are still being written, else
    /// the file's. False (bytes empty) when there is none, it is no regular file, or it is larger
    /// than kMaxBlobBytes.
    bool getBlob(std::string_view name, std::string& bytes);
    /// Queues the removal of blob name, in order like a write.
    bool removeBlob(std::string_view name);

private:
    struct Shared;
    void queueSave(bool background);
    void takeReports();
    static void saveStore(Shared& shared, const std::string& path, const std::string& text);
    static void saveBlob(Shared& shared, const std::string& storePath, const std::string& blob, unsigned serial);
    const Entry* find(const std::string& key) const;

    std::map<std::string, Entry> m_values;
    std::map<std::string, Entry> m_runOnly;  ///< read before m_values, never saved
    std::string m_path;
    bool m_changed = false;  ///< a value changed since the last save was queued
    std::string m_lastFailure;
    unsigned m_blobSerial = 0;
    std::shared_ptr<Shared> m_shared;  ///< what the main thread and the worker both see
    SaveQueue m_queue;                 ///< last: destroyed (and so finished) first
};

} // namespace engine
