#pragma once
// Which texts may open as web links, and what a host starts a link with. Only plain http and https
// links are ever opened; each host opens them its own way (the desktop: host/desktop/UrlOpener.h).
#include "engine/render/Image.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

/// The longest link ever opened; the app's own links are far shorter.
inline constexpr std::size_t kMaxUrlLength = 8192;

/// True for "http://" or "https://" (either case) followed by a non-empty host, with no spaces or
/// control characters anywhere in the text, valid UTF-8 throughout and at most kMaxUrlLength bytes.
bool isOpenableUrl(std::string_view text);

/// The length of the valid UTF-8 character that `s` starts with, or 0 when it starts with none.
std::size_t utf8SequenceLength(std::string_view s);

class LinkOpener {
public:
    enum class Result { Opened, Refused, Failed };

    virtual ~LinkOpener();
    /// Opens the link without waiting. Refused when the text is not an openable link; Failed (with
    /// one log line) when it cannot be opened.
    virtual Result open(const std::string& url) = 0;
};

/// Where a host keeps a finished picture that passed the gate (the desktop: the user's pictures
/// folder; the browser: a download).
class PictureSaver {
public:
    virtual ~PictureSaver();
    /// Keeps the picture under a file name made from `name` (no folder, no extension); false,
    /// with one log line, when it could not.
    virtual bool save(const engine::Image& picture, const std::string& name) = 0;
};

} // namespace host
