/*
 * Answers the app's storage calls from the page's store object through four small JavaScript
 * calls. The size call doubles as the existence test: a negative size means there is no such
 * entry, so kind and read both start from it. moveAside has no page call of its own and is put
 * together from read, kind, write and remove. A read, write or move that fails returns false with
 * the reason in why.
 */
#include "host/web/WebStorage.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

// The page's store object (page.js): its copy of IndexedDB.
EM_JS(int, velmora_js_store_size, (const char* path), { return Module.velmoraPage.store.size(UTF8ToString(path)); });
EM_JS(void, velmora_js_store_read, (const char* path, std::uint8_t* into),
      { Module.velmoraPage.store.read(UTF8ToString(path), into); });
EM_JS(int, velmora_js_store_write, (const char* path, const std::uint8_t* bytes, int length),
      { return Module.velmoraPage.store.write(UTF8ToString(path), bytes, length) ? 1 : 0; });
EM_JS(void, velmora_js_store_remove, (const char* path), { Module.velmoraPage.store.remove(UTF8ToString(path)); });

namespace host::web {

namespace {

class HeldLock : public engine::Storage::Lock {
public:
    bool held() const override { return true; }
};

} // namespace

engine::Storage::Kind WebStorage::kind(const std::string& path)
{
    return velmora_js_store_size(path.c_str()) < 0 ? Kind::Missing : Kind::File;
}

bool WebStorage::read(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& why)
{
    const int size = velmora_js_store_size(path.c_str());
    // An empty entry has size 0 and is a file like the others; only a negative size counts as
    // missing.
    if (size < 0) {
        why = "no such file";
        return false;
    }
    if (static_cast<std::size_t>(size) > maxBytes) {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // The page gets a bare pointer and no length, so the buffer must have the entry's full size
    // before the call.
    bytes.assign(static_cast<std::size_t>(size), '\0');
    if (size > 0)
        velmora_js_store_read(path.c_str(), reinterpret_cast<std::uint8_t*>(bytes.data()));
    return true;
}

bool WebStorage::write(const std::string& path, std::string_view bytes, const WriteOptions&, std::string& why)
{
    // The length crosses to the page as an int, so a larger one is turned away before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        why = "too large for the browser's store";
        return false;
    }
    if (!velmora_js_store_write(path.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                static_cast<int>(bytes.size()))) {
        why = "the browser's store refused it";
        return false;
    }
    return true;
}

bool WebStorage::moveAside(const std::string& path, const std::string& suffix, std::string& movedTo, std::string& why)
{
    std::string bytes;
    if (!read(path, static_cast<std::size_t>(INT32_MAX), bytes, why))
        return false;
    std::string name = path + suffix;
    // The first free name wins: with the suffix ".old" it tries path.old, then path.old.2, then
    // path.old.3, so an earlier copy is not overwritten.
    for (int n = 2; kind(name) != Kind::Missing; ++n)
        name = path + suffix + "." + std::to_string(n);
    if (!write(name, bytes, {}, why))
        return false;
    // The original goes only after the copy was taken, so a refused write leaves it in place.
    remove(path);
    movedTo = name;
    return true;
}

bool WebStorage::remove(const std::string& path)
{
    velmora_js_store_remove(path.c_str());
    return true;
}

std::unique_ptr<engine::Storage::Lock> WebStorage::lock(const std::string&, bool)
{
    return std::make_unique<HeldLock>();
}

std::vector<std::string> WebStorage::removeLeftovers(const std::string&, const std::string&)
{
    // A write is whole or absent: nothing is ever left half way.
    return {};
}

} // namespace host::web
