#pragma once
// Builds small asset packs for the checker tests: every catalog name as a tiny file of the right
// kind (pictures at 1x and 2x), with exactly the sizes, transparency, level data, particle files and
// recitation lengths the checker demands, so that each test can break one thing and see it named.
#include <string>
#include <vector>

namespace fixture {

/// How a fixture picture is filled.
enum class Fill {
    Opaque,        ///< every pixel opaque
    Outlined,      ///< a one-pixel opaque border around a fully transparent inside
    Transparent,   ///< every pixel fully transparent
};

/// One Navkar match level of GetData.plist: its dict keys and the coordinate elements every entry gets.
struct Level {
    std::vector<std::string> mainKeys;
    std::vector<std::string> penalKeys;
    std::string x = "<integer>100</integer>";
    std::string y = "<string>200</string>";
};

/// The levels of the complete pack: level L has L + 1 pieces, level 9 the most allowed (14).
std::vector<Level> defaultLevels();
/// GetData.plist text for the given levels (level L is levels[L - 1]).
std::string levelDataXml(const std::vector<Level>& levels);
/// A particle plist with the given maxParticles element text and texture entries ("" leaves one out).
std::string particleXml(const std::string& maxParticles, const std::string& textureFileName,
                        const std::string& textureImageData = "");
/// Writes a w x h PNG.
void writePicture(const std::string& path, int w, int h, Fill fill = Fill::Opaque);
/// Writes text (or bytes) to a file.
void writeText(const std::string& path, const std::string& text);
/// The committed test recording of about 1 s (shorter than every lock time) and of about 5 s (longer).
std::string shortRecitation();
std::string longRecitation();

/// Empties dir and writes a pack the checker passes, with every language's folder and every picture's
/// twin at twice the size in 2x/; returns the number of files written.
int buildCompletePack(const std::string& dir);

} // namespace fixture
