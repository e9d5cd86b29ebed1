/*
 * Turns the app's requests into calls on the native bridge: static host methods by name, URLs and
 * pictures. The developer pages are put together from one shared StoreLinks at each call, so a
 * change through setStoreLinks shows in the next page opened.
 */
#include "shell/HostBridge.h"

#include "engine/platform/Application.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/Image.h"

#include <cstdio>

namespace app::bridge {

namespace {

StoreLinks& links()
{
    // Built on first use, so it is ready however early a caller asks.
    static StoreLinks l;
    return l;
}

// The query is appended unescaped; callers pass it already encoded.
std::string developerPage(const std::string& query)
{
    const StoreLinks& l = links();
    return l.scheme + "://" + l.host + l.path + "?" + query;
}

} // namespace

const StoreLinks& storeLinks() { return links(); }
void setStoreLinks(StoreLinks l) { links() = std::move(l); }

std::string personalDeveloperPage() { return developerPage("id=" + links().personalId + "&hl=en"); }
std::string companyDeveloperPage() { return developerPage("id=" + links().companyId); }

void callHost(const std::string& method)
{
    engine::NativeBridge::instance().callStaticVoidMethod(kActivityClass, method, kVoidSignature);
}

void cacheInterstitial() { callHost("cacheInterstitial"); }
void showInterstitial() { callHost("showInterstitial"); }

void openURL(const std::string& text)
{
    // The application's open-URL operation; without an application object the bridge goes straight on.
    if (engine::Application* application = engine::Application::instance())
        application->openURL(text);
    else
        engine::NativeBridge::instance().openURL(text);
}

void saveFinishedPage(const engine::Image& page, int number)
{
    char name[32];
    // At least two digits: 7 becomes 07, while 123 stays whole. The buffer has room for any 32-bit
    // int.
    std::snprintf(name, sizeof name, "velmora-page-%02d", number);
    engine::NativeBridge::instance().savePicture(page, name);
}

void openPersonalDeveloperPage() { openURL(personalDeveloperPage()); }
void openCompanyDeveloperPage() { openURL(companyDeveloperPage()); }
// Sends a bare word, not a URL, through the same open-URL path.
void sendAdmobInterstitial() { openURL("Admob_Intertitial"); }

} // namespace app::bridge
