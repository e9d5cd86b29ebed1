/*
 * Turns asset names into paths of existing files and reads such files whole. A lookup tries places
 * below m_root in a fixed order and the first regular file wins; an empty string means none was
 * found. Results are not cached, so a new root or overlay counts from the next lookup.
 */
#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

void FileUtils::setAssetRoot(const std::string& dir)
{
    m_root = dir;
}

bool FileUtils::setOverlay(const std::string& folder)
{
    const fs::path given(folder);
    // Compares whole path components: "a/../b" is refused, "a..b" is not. A refusal keeps the
    // previous overlay, and an empty folder switches the overlay off.
    bool escapes = given.is_absolute();
    for (const fs::path& part : given)
        escapes = escapes || part == "..";
    if (escapes)
        return false;
    m_overlay = folder;
    return true;
}

bool FileUtils::isFile(const std::string& path) const
{
    if (path.empty())
        return false;
    std::error_code ec;
    // The error_code overload gives false instead of throwing when the path cannot be examined.
    return fs::is_regular_file(path, ec);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty())
        return {};
    const fs::path given(name);
    bool escapes = given.is_absolute();
    for (const fs::path& part : given)
        escapes = escapes || part == "..";
    // Such a name is used as given, past both root and overlay.
    if (escapes)
        return isFile(name) ? name : std::string();
    const fs::path root = m_root.empty() ? fs::path() : fs::path(m_root);
    if (!m_overlay.empty()) {
        const std::string over = (root / m_overlay / given).string();
        if (isFile(over))
            return over;
    }
    const std::string joined = m_root.empty() ? name : (root / given).string();
    return isFile(joined) ? joined : std::string();
}

std::string FileUtils::fullPathForPicture(const std::string& name, int& madeAt) const
{
    madeAt = 1;
    const fs::path given(name);
    bool escapes = given.is_absolute();
    for (const fs::path& part : given)
        escapes = escapes || part == "..";
    if (m_pictureScale != 2 || name.empty() || escapes)
        return fullPathForFilename(name);
    const fs::path root = m_root.empty() ? fs::path() : fs::path(m_root);
    const fs::path twice = root / kDoubleSizeFolder;
    struct Candidate {
        fs::path path;
        int scale;
    };
    // The overlay outranks size: with overlay "x", the single-size x/a.png is taken before the
    // double-size a.png without overlay. madeAt tells the caller which scale was found.
    std::vector<Candidate> candidates;
    if (!m_overlay.empty())
        candidates = {{twice / m_overlay / given, 2}, {root / m_overlay / given, 1}};
    candidates.push_back({twice / given, 2});
    candidates.push_back({root / given, 1});
    for (const Candidate& c : candidates) {
        std::string path = c.path.string();
        if (isFile(path)) {
            madeAt = c.scale;
            return path;
        }
    }
    return {};
}

bool FileUtils::readBytes(const std::string& name, std::vector<std::uint8_t>& out) const
{
    out.clear();
    const std::string path = fullPathForFilename(name);
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg() gives -1 on failure, which would become a huge size in the resize below.
    if (size < 0)
        return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    // An empty file succeeds with no bytes; a short read fails and leaves out empty.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        return false;
    }
    return true;
}

} // namespace engine
