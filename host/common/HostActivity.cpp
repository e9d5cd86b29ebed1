/*
 * Registers the host's methods and its URL and picture handlers with the process-wide NativeBridge
 * for as long as the object lives. Create it after prepareLaunch, which resets that bridge.
 */
#include "host/common/HostActivity.h"

#include "engine/platform/NativeBridge.h"

#include <algorithm>

namespace host {

using engine::NativeBridge;

const std::vector<std::string>& offeredMethods()
{
    static const std::vector<std::string> methods = {"cacheInterstitial", "showInterstitial", "ApplovinInterstitial"};
    return methods;
}

HostActivity::HostActivity(std::function<void(const std::string&)> onCall, std::function<void(const std::string&)> onUrl,
                           PictureHandler onPicture)
    : m_onCall(std::move(onCall))
{
    for (const std::string& m : offeredMethods())
        offer(m);
    NativeBridge::instance().setUrlHandler(std::move(onUrl));
    NativeBridge::instance().setPictureHandler(std::move(onPicture));
}

// The offered callbacks hold a pointer to this object, so they must leave the bridge before it is
// gone.
HostActivity::~HostActivity()
{
    for (const std::string& m : offeredMethods())
        NativeBridge::instance().withdrawStaticMethod(kActivityClass, m, "()V");
    NativeBridge::instance().setUrlHandler(nullptr);
    NativeBridge::instance().setPictureHandler(nullptr);
}

// A name outside offeredMethods() is refused with false, here and in offer, so the destructor's
// walk over that list withdraws whatever was offered.
bool HostActivity::lack(const std::string& method)
{
    if (std::find(offeredMethods().begin(), offeredMethods().end(), method) == offeredMethods().end())
        return false;
    NativeBridge::instance().withdrawStaticMethod(kActivityClass, method, "()V");
    return true;
}

bool HostActivity::offer(const std::string& method)
{
    if (std::find(offeredMethods().begin(), offeredMethods().end(), method) == offeredMethods().end())
        return false;
    // The name is captured by value because the callback outlives the reference passed in.
    NativeBridge::instance().offerStaticMethod(kActivityClass, method, "()V", [this, method] {
        if (m_onCall)
            m_onCall(method);
    });
    return true;
}

} // namespace host
