/*
 * Finds the user's pictures folder and writes finished pictures there under time-stamped names.
 * The environment locates the user-dirs file, its text is parsed line by line, and a value that
 * can't be used falls back to the Pictures folder in the home. Parsing takes plain text and a home
 * path, so it works without touching the environment. A saver given no folder repeats the search
 * at each save and so follows a changed setting.
 */
#include "host/desktop/PictureFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace host {

namespace {

/// The value between the double quotes of a user-dirs line, with its backslash escapes undone;
/// nullopt when it is not one quoted value.
std::optional<std::string> quotedValue(std::string_view v)
{
    if (v.size() < 2 || v.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < v.size(); ++i) {
        const char c = v[i];
        if (c == '\\' && i + 1 < v.size())
            out += v[++i];
        else if (c == '"')
            return v.find_first_not_of(" \t\r", i + 1) == std::string_view::npos ? std::optional(out) : std::nullopt;
        else
            out += c;
    }
    // The closing quote never came.
    return std::nullopt;
}

} // namespace

std::string picturesFolderFrom(std::string_view userDirs, const std::string& home)
{
    constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::optional<std::string> found;
    std::istringstream lines{std::string(userDirs)};
    for (std::string line; std::getline(lines, line);) {
        std::string_view l = line;
        // A blank line gives npos, which the minimum turns into the line's full length, as
        // remove_prefix must not go past the end.
        l.remove_prefix(std::min(l.size(), l.find_first_not_of(" \t")));
        // A later line with a malformed value also clears an earlier good one, which leads to the
        // fallback.
        if (l.substr(0, kKey.size()) == kKey)
            found = quotedValue(l.substr(kKey.size())); // the last one counts, as when the file is sourced
    }
    if (found) {
        // Dropping the five characters of "$HOME" keeps the slash: "$HOME/Art" with home /home/u
        // gives /home/u/Art. "$HOMEX" matches neither form.
        if (*found == "$HOME" || found->rfind("$HOME/", 0) == 0)
            return home + found->substr(5);
        // A '$' elsewhere would need a shell to expand it, so such a path is not used.
        if (!found->empty() && found->front() == '/' && found->find('$') == std::string::npos)
            return *found;
    }
    return home + "/Pictures";
}

std::string userPicturesFolder()
{
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return {};
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file =
        (config && config[0] == '/' ? std::string(config) : std::string(home) + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An unreadable file leaves the text empty, which picturesFolderFrom answers with its
    // fallback.
    if (in)
        text << in.rdbuf();
    return picturesFolderFrom(text.str(), home);
}

PicturesFolderSaver::PicturesFolderSaver(std::string folder, std::function<std::time_t()> clock)
    : m_folder(std::move(folder)), m_clock(std::move(clock))
{
}

bool PicturesFolderSaver::save(const engine::Image& picture, const std::string& name)
{
    const std::string folder = m_folder.empty() ? userPicturesFolder() : m_folder;
    if (folder.empty()) {
        engine::logFormat("velmora: cannot save %s: no home folder", name.c_str());
        return false;
    }
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::logFormat("velmora: cannot save %s: cannot make %s: %s", name.c_str(), folder.c_str(), ec.message().c_str());
        return false;
    }
    const std::time_t t = m_clock ? m_clock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Two saves within a second keep both pictures.
    std::string path = folder + "/" + name + "-" + stamp + ".png";
    // The second picture of the same second gets "-2", the third "-3".
    for (int n = 2; std::filesystem::exists(path, ec) && n < 100; ++n)
        path = folder + "/" + name + "-" + stamp + "-" + std::to_string(n) + ".png";
    std::string error;
    if (!picture.savePng(path, error)) {
        engine::logFormat("velmora: cannot save %s: %s", path.c_str(), error.c_str());
        return false;
    }
    engine::logFormat("velmora: finished page saved as %s", path.c_str());
    return true;
}

} // namespace host
