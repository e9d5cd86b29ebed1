// The settings file reader over arbitrary bytes. Whatever the file holds, the store opens; and a
// store that was read, written and read again holds the same values.
#include "FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/data/Settings.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

fuzz::ScratchCleanup cleanup;

// Compares position by position, so the same entries in another order count as different.
bool sameEntries(const std::vector<engine::Settings::Entry>& a, const std::vector<engine::Settings::Entry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].isBool != b[i].isBool)
            return false;
        // Only the field that belongs to the entry's type is compared. A NaN would differ from
        // itself, but the caller has checked first for finite floats.
        if (a[i].isBool ? a[i].b != b[i].b : a[i].f != b[i].f)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    std::error_code ec;
    // Each input starts with an empty folder. It has to be made again here, because scratchFolder
    // creates it only on its first call.
    std::filesystem::remove_all(fuzz::scratchFolder(), ec);
    std::filesystem::create_directories(fuzz::scratchFolder(), ec);

    const std::string path = fuzz::writeScratch("settings.json", data, size);
    engine::Settings& settings = engine::Settings::instance();
    settings.open(path);
    // A copy, so that it outlasts the second open and can be compared with what was read back.
    const std::vector<engine::Settings::Entry> first = settings.entries();
    for (const auto& e : first) {
        FUZZ_EXPECT(std::isfinite(e.f));
        (void)settings.getBool(e.key);
        FUZZ_EXPECT(std::isfinite(settings.getFloat(e.key)));
    }
    FUZZ_EXPECT(settings.flush());
    settings.open(path);
    FUZZ_EXPECT(sameEntries(first, settings.entries()));
    return 0;
}
