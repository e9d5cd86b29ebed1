#pragma once
// The one way to the host activity: its static methods, looked up by name on the host's class and
// called without arguments, and the platform's open-URL operation. Everything is fire-and-forget:
// a method the host lacks is skipped silently, and no call reports back.
#include <string>

namespace engine {
struct Image;
}

namespace app {

/// Where the store's developer pages are. Kept in one place so a new store or developer account is
/// one edit (or one setStoreLinks call from a host).
struct StoreLinks {
    std::string scheme = "https";
    std::string host = "play.google.com";
    std::string path = "/store/apps/developer";
    std::string personalId = "Velmora+Kids";  ///< the maker's personal developer id
    std::string companyId = "Velmora+Studio";  ///< the maker's company developer id
};

namespace bridge {

/// The host activity's class, as the bridge names it for lookups.
inline constexpr const char* kActivityClass = "com/vormek/Shikhora/AppActivity";
/// The signature of every host method: no arguments, no result.
inline constexpr const char* kVoidSignature = "()V";

const StoreLinks& storeLinks();
void setStoreLinks(StoreLinks links);

/// The personal developer page, with the query keys id and hl=en (the form the app opens).
std::string personalDeveloperPage();
/// The company developer page, with the key id alone.
std::string companyDeveloperPage();

/// Asks the host to prepare an interstitial advertisement.
void cacheInterstitial();
/// Asks the host to show the interstitial it prepared.
void showInterstitial();
/// Looks a host method up and calls it when the host has it.
void callHost(const std::string& method);
/// Hands a text to the host's URL handler.
void openURL(const std::string& text);
/// Hands a finished colouring page to the host, which keeps it (behind the grown-ups' gate) as
/// "velmora-page-NN" plus the time.
void saveFinishedPage(const engine::Image& page, int number);
/// The more-apps buttons of the menus, activities and back-button overlay.
void openPersonalDeveloperPage();
/// The more-apps button of the exit popup.
void openCompanyDeveloperPage();
/// The category menu's text for the host, sent right after cacheInterstitial.
void sendAdmobInterstitial();

} // namespace bridge
} // namespace app
