#pragma once
// The level data of the Navkar match ("GetData.plist"): for each of the nine levels, where every
// piece belongs on the line panel and where the choices lie. Reading checks what the screen's layout
// needs, so that a broken file gives one clear fault instead of an access out of range.
#include "app/AssetCatalog.h"
#include "engine/core/Fields.h"
#include "engine/core/Geometry.h"

#include <string>

namespace engine {
class PlistValue;
}

namespace app {

/// One level: n pieces, each with its place and one choice position per panel entry (1..n).
struct NavkarLevel {
    int pieces = 0;
    engine::Numbered<engine::Vec2, asset::kMaxNavkarPieces> places;   ///< "level_L_main" entry i
    engine::Numbered<engine::Vec2, asset::kMaxNavkarPieces> choices;  ///< "level_L_penal" entry i
};

/// Reads level `level` (1..9) from the root of the level data. On success fills `out` and returns
/// true; otherwise returns false with `fault` saying what is wrong, naming the level's dictionary and
/// entry ("level_3_main has the key \"x\"; its keys must be \"1\"..\"n\"").
bool readNavkarLevel(const engine::PlistValue& root, int level, NavkarLevel& out, std::string& fault);

/// Reads the file `path` and then level `level`; `fault` also covers a missing or unreadable file.
bool loadNavkarLevel(const std::string& path, int level, NavkarLevel& out, std::string& fault);

} // namespace app
