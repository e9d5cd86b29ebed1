#pragma once
// Where the desktop keeps a finished page a grown-up saved: the user's pictures folder, as the
// desktop's user-dirs file names it (what `xdg-user-dir PICTURES` prints), else ~/Pictures. The file
// is read, never run through a shell: its value is only ever "$HOME/..." or an absolute path.
#include "host/common/LinkOpener.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// The pictures folder that the text of a user-dirs file names (XDG_PICTURES_DIR), with $HOME as
/// `home`; home + "/Pictures" when it names none, or names it in a form the file never uses.
std::string picturesFolderFrom(std::string_view userDirs, const std::string& home);
/// The user's pictures folder: $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs)
/// read as picturesFolderFrom does; "" when there is no home.
std::string userPicturesFolder();

/// Writes each picture into the pictures folder (made when missing) as NAME-YYYYMMDD-HHMMSS.png,
/// in the local time, whole or not at all; the path is told in the log.
class PicturesFolderSaver : public PictureSaver {
public:
    /// folder: where to write ("" : userPicturesFolder() at each save); clock: the time to name.
    explicit PicturesFolderSaver(std::string folder = {}, std::function<std::time_t()> clock = nullptr);
    bool save(const engine::Image& picture, const std::string& name) override;

private:
    std::string m_folder;
    std::function<std::time_t()> m_clock;
};

} // namespace host
