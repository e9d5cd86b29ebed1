// The layers, held by the includes: no file includes a folder above its own. From the bottom: engine,
// app, shell, menus, activities, host; inside the engine and the host the folders have their own
// order below. Each layer is also its own library that links only the layers below it (the link
// checks in CMakeLists.txt), so a call up a layer with no include does not build either.
//
// The one exception to "a screen includes no other screen's folder" is the app's screen table,
// activities/ScreenTable.cpp: the one file that knows every screen, which it hands to the app layer
// at launch. It sits at the top of the activities, above every activity's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Unit {
    std::string folder; ///< relative to the source root; a file belongs to the longest that holds it
    int rank;           ///< a file may include its own unit and units of a lower rank
    int group;          ///< units of equal rank may include each other only when they share a group (not 0)
};

// clang-format off
const std::vector<Unit> kUnits = {
    {"engine/core", 0, 0},
    {"engine/platform", 1, 0},
    {"engine/data", 2, 0},
    {"engine/audio", 2, 0},
    {"engine/render", 3, 0},      // pixels only
    {"engine/scene", 4, 1},       // the scene graph and what acts on it, which know each other
    {"engine/actions", 4, 1},
    {"engine/input", 4, 1},
    {"app", 10, 0},
    {"shell", 20, 0},
    {"menus", 30, 0},
    {"activities/navkar", 40, 0},  // the activities include none of each other
    {"activities/emblems", 40, 0},
    {"activities/lessons", 40, 0},
    {"activities/colouring", 40, 0},
    {"activities/worship", 40, 0},
    {"activities", 41, 0},         // the app's screen table, above every activity
    {"host/common", 50, 0},        // what every host shares
    {"host/desktop", 51, 0},       // the hosts, none including another
    {"host/headless", 51, 0},
    {"host/web", 51, 0},
    {"host/sdl", 52, 0},           // the desktop window, on top of the desktop's own parts
    {"host", 53, 0},               // the program's command line
};
// clang-format on

// System headers that only one folder may include.
const std::vector<std::pair<std::string, std::string>> kConfinedHeaders = {
    {"SDL", "host/sdl"},
    {"mpg123.h", "host/headless"},
};

const fs::path kRoot = fs::path(VELMORA_TEST_DATA).parent_path().parent_path();

const Unit* unitOf(const std::string& path)
{
    const Unit* best = nullptr;
    for (const Unit& u : kUnits)
        if (path.starts_with(u.folder + "/") && (!best || u.folder.size() > best->folder.size()))
            best = &u;
    return best;
}

bool mayInclude(const Unit& from, const Unit& to)
{
    if (&from == &to || to.rank < from.rank)
        return true;
    return to.rank == from.rank && from.group != 0 && from.group == to.group;
}

struct Include {
    std::string file;
    int line;
    std::string target;
    bool quoted;
};

// An include directive's target and whether it is quoted, or nothing. Parsed by hand: std::regex
// trips GCC 12's maybe-uninitialized warning under the sanitizers.
std::optional<std::pair<std::string, bool>> includeTarget(const std::string& text)
{
    auto at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] != '#')
        return std::nullopt;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0)
        return std::nullopt;
    at = text.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (text[at] != '"' && text[at] != '<'))
        return std::nullopt;
    const char close = text[at] == '"' ? '"' : '>';
    const auto end = text.find(close, at + 1);
    if (end == std::string::npos || end == at + 1)
        return std::nullopt;
    return std::make_pair(text.substr(at + 1, end - at - 1), close == '"');
}

std::vector<Include> includesOf(const fs::path& file, const std::string& relative)
{
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (auto target = includeTarget(text))
            found.push_back({relative, line, target->first, target->second});
    }
    return found;
}

/// Every include of the source tree (engine, app, shell, menus, activities, host).
std::vector<Include> everyInclude()
{
    std::vector<Include> all;
    for (const char* top : {"engine", "app", "shell", "menus", "activities", "host"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string relative = fs::relative(entry.path(), kRoot).generic_string();
            for (Include& inc : includesOf(entry.path(), relative))
                all.push_back(std::move(inc));
        }
    }
    return all;
}

std::string where(const Include& inc) { return inc.file + ":" + std::to_string(inc.line) + ": " + inc.target; }

TEST(Structure, EverySourceFileBelongsToALayer)
{
    const std::vector<Include> all = everyInclude();
    ASSERT_GT(all.size(), 300u) << "the source tree was not found under " << kRoot;
    for (const Include& inc : all)
        EXPECT_NE(unitOf(inc.file), nullptr) << inc.file << " lies in no folder of the layer order";
}

TEST(Structure, NoIncludeReachesAFolderAboveItsOwn)
{
    for (const Include& inc : everyInclude()) {
        if (!inc.quoted)
            continue;
        const Unit* from = unitOf(inc.file);
        const Unit* to = unitOf(inc.target);
        if (!from)
            continue;
        if (!to) {
            ADD_FAILURE() << where(inc) << ": includes by a path from the source root only";
            continue;
        }
        if (mayInclude(*from, *to))
            continue;
        ADD_FAILURE() << where(inc) << ": " << from->folder << " includes " << to->folder << ", which lies above it";
    }
}

TEST(Structure, SystemHeadersOfOneBackendStayInItsFolder)
{
    for (const Include& inc : everyInclude()) {
        if (inc.quoted)
            continue;
        for (const auto& [header, folder] : kConfinedHeaders) {
            if (inc.target.starts_with(header)) {
                EXPECT_TRUE(inc.file.starts_with(folder + "/")) << where(inc) << ": only " << folder << " includes it";
            }
        }
    }
}

} // namespace
