#pragma once
// The host-activity side that the app reaches through its bridge: the static methods it offers
// (advertising requests, which our hosts only log) and its URL handler. Shared by the desktop host
// and the headless runner; each says what to do with a call through the callbacks.
#include "engine/render/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace host {

/// The class the app looks its host methods up on.
inline constexpr const char* kActivityClass = "com/vormek/Shikhora/AppActivity";
/// Every static method the host offers, with signature "()V".
const std::vector<std::string>& offeredMethods();

class HostActivity {
public:
    using PictureHandler = std::function<void(const engine::Image& picture, const std::string& name)>;
    /// Offers every method; each call is reported to onCall, each URL text to onUrl, each picture
    /// handed over for keeping to onPicture.
    HostActivity(std::function<void(const std::string& method)> onCall, std::function<void(const std::string& text)> onUrl,
                 PictureHandler onPicture = nullptr);
    ~HostActivity();
    HostActivity(const HostActivity&) = delete;
    HostActivity& operator=(const HostActivity&) = delete;

    /// Stops or starts offering one method (as an older or newer host build would).
    bool lack(const std::string& method);
    bool offer(const std::string& method);

private:
    std::function<void(const std::string&)> m_onCall;
};

} // namespace host
