#pragma once
// The browser's store for the settings and the blobs beside them: the page's IndexedDB, read whole
// into the page's memory before the app starts (page.js), so that every read here is answered at
// once from that copy. A write replaces the copy's entry whole and is handed to IndexedDB in the
// same call, in order, as one transaction per file; IndexedDB keeps a file whole or not at all.
// The page has one thread, so a lock is always held; two tabs of the app each write what they
// have, the last one wins, as two copies of the desktop app without a lock would.
#include "engine/platform/Storage.h"

namespace host::web {

class WebStorage : public engine::Storage {
public:
    Kind kind(const std::string& path) override;
    bool read(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& why) override;
    bool write(const std::string& path, std::string_view bytes, const WriteOptions& options, std::string& why) override;
    bool moveAside(const std::string& path, const std::string& suffix, std::string& movedTo, std::string& why) override;
    bool remove(const std::string& path) override;
    std::unique_ptr<Lock> lock(const std::string& path, bool wait) override;
    std::vector<std::string> removeLeftovers(const std::string& path, const std::string& namesStarting) override;
};

} // namespace host::web
