/*
 * Picks the asset folder from an ordered list of candidates; the environment's choice and the
 * final fallback are returned without checking that they exist.
 */
#include "host/common/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace host {

namespace fs = std::filesystem;

std::string defaultAssetDir(const char* argv0)
{
    if (const char* env = std::getenv("VELMORA_ASSETS"); env && *env)
        return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0)
        exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        // Two levels up from the executable: /opt/x/bin/app looks in /opt/x/share/velmora/assets.
        const fs::path beside = exe.parent_path().parent_path() / "share" / "velmora" / "assets";
        if (fs::is_directory(beside, ec))
            return beside.string();
    }
#ifdef VELMORA_SOURCE_ASSETS
    if (fs::is_directory(VELMORA_SOURCE_ASSETS, ec))
        return VELMORA_SOURCE_ASSETS;
#endif
#ifdef VELMORA_INSTALLED_ASSETS
    return VELMORA_INSTALLED_ASSETS;
#else
    return "assets";
#endif
}

} // namespace host
