#pragma once
// Where assets are found: names are resolved against one asset root folder, and first against one
// overlay folder inside it when one is set (a pack's variant, e.g. its files in another language,
// holds only the files that differ). Pictures may also come at twice the size, from the folder "2x"
// of the root, which mirrors it (2x/NAME, 2x/OVERLAY/NAME). No other search paths, no archives.
// Absolute names and names with a ".." component are never joined to the root; they are used as
// they stand when such a file exists.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    /// The process-wide resolver.
    static FileUtils& instance();

    /// Sets the folder asset names are relative to.
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return m_root; }
    /// Sets the folder under the root whose files stand in for the root's files of the same names;
    /// "" (the default) looks in the root alone. A name with a ".." component or an absolute one
    /// is refused (nothing outside the root stands in).
    bool setOverlay(const std::string& folder);
    const std::string& overlay() const { return m_overlay; }
    /// The overlay's file of that name when it exists, else the root joined with name when that is
    /// an existing regular file, else "" (also for an empty name).
    std::string fullPathForFilename(const std::string& name) const;
    /// Where pictures at twice the size live, under the root.
    static constexpr const char* kDoubleSizeFolder = "2x";
    /// 2: pictures are looked for at twice the size first; 1 (the default): at their own size only.
    void setPictureScale(int scale) { m_pictureScale = scale == 2 ? 2 : 1; }
    int pictureScale() const { return m_pictureScale; }
    /// A picture's file and the size it was made at (1 or 2). With the picture scale 2, for overlay
    /// L and name N: 2x/L/N, L/N, 2x/N, N (a file in the overlay's language wins, as its words
    /// differ; within each, the larger one). With the scale 1, as fullPathForFilename. "" when none.
    std::string fullPathForPicture(const std::string& name, int& madeAt) const;
    /// True when path names an existing regular file.
    bool isFile(const std::string& path) const;
    /// Reads the whole file the name resolves to; false (out emptied) when missing or unreadable.
    bool readBytes(const std::string& name, std::vector<std::uint8_t>& out) const;

private:
    std::string m_root;
    std::string m_overlay;
    int m_pictureScale = 1;
};

} // namespace engine
