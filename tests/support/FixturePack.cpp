/*
 * Generates throwaway asset packs on disk for tests, along with the XML, pictures and recordings
 * they are made of. buildCompletePack collects file names from the asset catalog, picks a writer
 * for each by name and extension, and then copies the worded files into the language folders. The
 * level list from defaultLevels feeds both the match file names and the level data text, so the
 * two agree on how many pieces a level has. The text builders only return strings, which lets a
 * test write a deliberately altered file through writeText.
 */
#include "support/FixturePack.h"

#include "app/AssetCatalog.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

namespace fixture {

namespace fs = std::filesystem;

std::vector<Level> defaultLevels()
{
    std::vector<Level> levels;
    for (int level = 1; level <= asset::kNavkarLines; ++level) {
        // The last level breaks the pattern of level + 1: level 1 gets keys "1" and "2", while the
        // last takes the catalog's maximum.
        const int pieces = level == asset::kNavkarLines ? asset::kMaxNavkarPieces : level + 1;
        Level l;
        for (int i = 1; i <= pieces; ++i) {
            l.mainKeys.push_back(std::to_string(i));
            l.penalKeys.push_back(std::to_string(i));
        }
        levels.push_back(l);
    }
    return levels;
}

std::string levelDataXml(const std::vector<Level>& levels)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>Image</key>\n<dict>\n";
    // The x and y strings go in as raw XML elements, so a caller can supply another element type
    // or leave one empty. An empty key list still yields an empty dict.
    auto entries = [](const std::vector<std::string>& keys, const Level& l) {
        std::string out = "<dict>\n";
        for (const std::string& key : keys)
            out += "  <key>" + key + "</key><dict><key>X</key>" + l.x + "<key>Y</key>" + l.y + "</dict>\n";
        return out + "</dict>\n";
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string level = std::to_string(i + 1);
        xml += "<key>level_" + level + "_main</key>\n" + entries(levels[i].mainKeys, levels[i]);
        xml += "<key>level_" + level + "_penal</key>\n" + entries(levels[i].penalKeys, levels[i]);
    }
    return xml + "</dict>\n</dict>\n</plist>\n";
}

// maxParticles must be a complete element such as <integer>40</integer>, whereas the two texture
// arguments are bare text that gets wrapped in <string> here. Nothing is escaped, so characters
// special to XML reach the output unchanged.
std::string particleXml(const std::string& maxParticles, const std::string& textureFileName,
                        const std::string& textureImageData)
{
    std::string xml = "<plist version=\"1.0\"><dict>\n<key>duration</key><real>-1</real>\n";
    if (!maxParticles.empty())
        xml += "<key>maxParticles</key>" + maxParticles + "\n";
    if (!textureFileName.empty())
        xml += "<key>textureFileName</key><string>" + textureFileName + "</string>\n";
    if (!textureImageData.empty())
        xml += "<key>textureImageData</key><string>" + textureImageData + "</string>\n";
    return xml + "</dict></plist>\n";
}

void writePicture(const std::string& path, int w, int h, Fill fill)
{
    engine::Image img;
    img.width = w;
    img.height = h;
    // Zeroed bytes make every pixel transparent, so Fill::Transparent needs no drawing. The cast
    // comes first so that the product is computed in size_t rather than int.
    img.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const bool opaque = fill == Fill::Opaque || (fill == Fill::Outlined && border);
            if (opaque) {
                // Four bytes per pixel, rows from the top: with w = 100, pixel x = 3, y = 2 starts
                // at (2 * 100 + 3) * 4 = 812.
                std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = 40;
                p[1] = 90;
                p[2] = 160;
                p[3] = 255;
            }
        }
    }
    std::string error;
    // ASSERT_TRUE returns from this function alone, which must therefore return void; the caller
    // carries on after a failure.
    ASSERT_TRUE(img.savePng(path, error)) << path << ": " << error;
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

std::string shortRecitation()
{
    return std::string(VELMORA_TEST_DATA) + "/recitation_1s.mp3";
}

std::string longRecitation()
{
    return std::string(VELMORA_TEST_DATA) + "/recitation_5s_id3.mp3";
}

int buildCompletePack(const std::string& dir)
{
    // Everything already in dir is deleted, so pass only a scratch folder.
    fs::remove_all(dir);
    fs::create_directories(dir);

    std::vector<std::string> names;
    for (const asset::Pattern* pattern : asset::allPatterns())
        for (const std::string& name : pattern->names())
            names.push_back(name);
    const std::vector<Level> levels = defaultLevels();
    for (int level = 1; level <= asset::kNavkarLines; ++level) {
        // Indexing by level - 1 relies on defaultLevels returning one entry for each of the
        // kNavkarLines levels.
        for (std::size_t i = 1; i <= levels[static_cast<std::size_t>(level - 1)].mainKeys.size(); ++i) {
            names.push_back(asset::NavkarMatchPiece(level, static_cast<int>(i)));
            names.push_back(asset::NavkarMatchSlot(level, static_cast<int>(i)));
            names.push_back(asset::NavkarPieceSound(level, static_cast<int>(i)));
        }
    }

    // Pictures of one kind are encoded once and copied, so a pack of some 900 files builds quickly.
    // Each picture has its twin at twice the size in 2x/.
    std::map<std::tuple<int, int, Fill>, std::string> encoded;
    // The map keeps the path of the first file of each size and fill, and later ones are copied
    // from it. That first file must stay in place unchanged until the build ends.
    auto once = [&](const fs::path& path, int w, int h, Fill fill) {
        fs::create_directories(path.parent_path());
        auto it = encoded.find({w, h, fill});
        if (it != encoded.end()) {
            fs::copy_file(it->second, path, fs::copy_options::overwrite_existing);
            return;
        }
        writePicture(path.string(), w, h, fill);
        encoded[{w, h, fill}] = path.string();
    };
    int twins = 0;
    auto picture = [&](const std::string& path, int w, int h, Fill fill) {
        once(path, w, h, fill);
        // The twin is drawn anew at its own size, not scaled, so a 690 x 650 outlined page gets a
        // 1380 x 1300 twin whose border is still one pixel wide.
        once(fs::path(dir) / asset::kTwiceFolder / fs::relative(path, dir), 2 * w, 2 * h, fill);
        ++twins;
    };
    const std::vector<std::string> backgrounds = {asset::StartScreenBackground(), asset::TitleBackground(),
                                                  asset::NavkarBackground(), asset::ExitBackground(),
                                                  asset::ColouringBackground()};
    const std::vector<std::string> pages = asset::ColouringPage.names();

    for (const std::string& name : names) {
        const std::string path = (fs::path(dir) / name).string();
        const std::string ext = fs::path(name).extension().string();
        if (ext == ".png") {
            if (std::find(backgrounds.begin(), backgrounds.end(), name) != backgrounds.end())
                picture(path, 1024, 768, Fill::Opaque);
            else if (std::find(pages.begin(), pages.end(), name) != pages.end())
                picture(path, 690, 650, Fill::Outlined);
            else
                picture(path, 100, 100, Fill::Opaque);
        } else if (ext == ".mp3") {
            // Every sound in the pack is the same short recording.
            fs::copy_file(shortRecitation(), path, fs::copy_options::overwrite_existing);
        } else if (name == asset::NavkarLevelData()) {
            // This test must come before the general .plist branch, which would otherwise give the
            // level data file particle content.
            writeText(path, levelDataXml(levels));
        } else if (ext == ".plist") {
            writeText(path, particleXml("<integer>40</integer>", asset::BrushDot()));
        } else {
            ADD_FAILURE() << "the fixture builder has no file kind for " << name;
        }
    }
    // Each language holds its own copy of every file with words.
    int written = static_cast<int>(names.size());
    // This pass has to follow the main loop, because it copies finished files from the pack root
    // and the twin folder. A language pattern naming a file absent there makes copy_file throw.
    for (const asset::LanguageFiles& language : asset::languageFiles()) {
        fs::create_directories(fs::path(dir) / language.folder);
        for (const asset::Pattern* pattern : language.patterns)
            for (const std::string& name : pattern->names()) {
                fs::copy_file(fs::path(dir) / name, fs::path(dir) / language.folder / name,
                              fs::copy_options::overwrite_existing);
                ++written;
                if (fs::path(name).extension() == ".png") {
                    const fs::path twin = fs::path(dir) / asset::kTwiceFolder;
                    fs::create_directories(twin / language.folder);
                    fs::copy_file(twin / name, twin / language.folder / name, fs::copy_options::overwrite_existing);
                    ++written;
                }
            }
    }
    // The sum is root files, language copies with their twins, and root twins. A picture held by
    // one language counts four times: itself, its twin, the language copy and that copy's twin.
    return written + twins;
}

} // namespace fixture
