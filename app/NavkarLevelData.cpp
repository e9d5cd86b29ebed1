/*
 * Reads one level of the Navkar match from a property list and checks it on the way.
 * loadNavkarLevel opens the file and hands its root to readNavkarLevel, which finds the level's
 * two dicts, validates the piece count and the keys, and then has readEntries copy the positions.
 * The first thing wrong ends the reading with false and a text in fault.
 */
#include "app/NavkarLevelData.h"

#include "engine/data/PropertyList.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

// Accepts only the spelling std::to_string gives, because readEntries looks the keys up that way:
// "7" passes, "07", "+7" and "" do not. Three digits at most keep the sum far from overflow. On
// false, number may hold a partial value.
bool isCanonicalNumber(const std::string& key, int& number)
{
    if (key.empty() || key.size() > 3 || key[0] == '0')
        return false;
    number = 0;
    for (const char c : key) {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

/// X or Y of an entry: an integer, a real or a string holding a number; a fractional part is dropped.
bool readCoordinate(const engine::PlistValue& entry, const char* axis, float& out, const std::string& where,
                    std::string& fault)
{
    const engine::PlistValue* v = entry.find(axis);
    if (!v) {
        fault = where + " has no " + axis;
        return false;
    }
    // NaN stands for whatever is no number, so the one isfinite test below turns away wrong types
    // and infinities alike.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double d = v->isNumber() || v->isString() ? v->toDouble(nan) : nan;
    // Whole numbers up to 1e6 are exact in a float, so the cast below loses nothing.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) {
        fault = where + " " + axis + " is not a number";
        return false;
    }
    // Cuts towards zero: 12.9 becomes 12 and -12.9 becomes -12.
    out = static_cast<float>(std::trunc(d));
    return true;
}

// Looks up the keys "1" to the number of pieces and stores each under the same index, counted from
// 1. Keys beyond that are not looked at. A fault midway leaves the earlier entries filled in.
bool readEntries(const engine::PlistValue& dict, int pieces, const std::string& dictName,
                 engine::Numbered<engine::Vec2, asset::kMaxNavkarPieces>& out, std::string& fault)
{
    for (int i = 1; i <= pieces; ++i) {
        const std::string where = dictName + "/" + std::to_string(i);
        const engine::PlistValue* entry = dict.find(std::to_string(i));
        if (!entry) {
            fault = dictName + " lacks the key \"" + std::to_string(i) + "\"";
            return false;
        }
        if (!entry->isDict()) {
            fault = where + " is not a dict";
            return false;
        }
        engine::Vec2 p;
        if (!readCoordinate(*entry, "X", p.x, where, fault) || !readCoordinate(*entry, "Y", p.y, where, fault))
            return false;
        out[i] = p;
    }
    return true;
}

} // namespace

bool readNavkarLevel(const engine::PlistValue& root, int level, NavkarLevel& out, std::string& fault)
{
    // Cleared first, so that a failed read leaves nothing of a level read earlier.
    out = NavkarLevel{};
    const engine::PlistValue* image = root.find("Image");
    if (!image || !image->isDict()) {
        fault = "there is no \"Image\" dict";
        return false;
    }
    const std::string mainName = "level_" + std::to_string(level) + "_main";
    const std::string penalName = "level_" + std::to_string(level) + "_penal";
    const engine::PlistValue* main = image->find(mainName);
    const engine::PlistValue* penal = image->find(penalName);
    if (!main || !main->isDict()) {
        fault = "Image has no " + mainName + " dict";
        return false;
    }
    if (!penal || !penal->isDict()) {
        fault = "Image has no " + penalName + " dict";
        return false;
    }
    // The entry count is the piece count, so the keys must be exactly "1".."n".
    const int n = static_cast<int>(main->size());
    if (n == 0) {
        fault = mainName + " holds no pieces";
        return false;
    }
    // Checked before any entry is stored, because places and choices have room for
    // kMaxNavkarPieces only.
    if (n > asset::kMaxNavkarPieces) {
        fault = mainName + " has " + std::to_string(n) + " pieces; a level has at most " +
                std::to_string(asset::kMaxNavkarPieces);
        return false;
    }
    // Turns away stray keys, and readEntries then turns away gaps. With three entries "1", "2" and
    // "4", n is 3 and the 4 is reported here.
    for (const auto& [key, value] : main->dict()) {
        int number = 0;
        if (!isCanonicalNumber(key, number) || number > n) {
            fault = mainName + " has the key \"" + key + "\"; its keys must be \"1\"..\"" + std::to_string(n) + "\"";
            return false;
        }
    }
    if (!readEntries(*main, n, mainName, out.places, fault) || !readEntries(*penal, n, penalName, out.choices, fault))
        return false;
    // Set last, so pieces stays 0 after any failure, even when some positions were already filled
    // in.
    out.pieces = n;
    return true;
}

bool loadNavkarLevel(const std::string& path, int level, NavkarLevel& out, std::string& fault)
{
    // Cleared here too, because the returns below never reach readNavkarLevel.
    out = NavkarLevel{};
    if (path.empty()) {
        fault = "the file is missing";
        return false;
    }
    const engine::PlistLoad load = engine::readPropertyList(path);
    if (!load.ok) {
        fault = "it cannot be read (" + load.error + ")";
        return false;
    }
    if (!load.value.isDict()) {
        fault = "its root is not a dict";
        return false;
    }
    return readNavkarLevel(load.value, level, out, fault);
}

} // namespace app
