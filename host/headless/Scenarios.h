#pragma once
// Scripted scenarios shared by the tests, the tour and the benchmarks: waiting until a screen is
// live, opening a screen directly, and the road a child takes through the menus, with the points a
// finger taps on the way. One home for them, so that a moved button is mended once.
#include "engine/core/Geometry.h"
#include "host/headless/HeadlessRunner.h"

#include <string>
#include <string_view>

namespace engine {
class Node;
class Scene;
}

namespace host::scenario {

/// Where the buttons of the road rest once everything has slid in (design points).
namespace road {
inline constexpr engine::Vec2 kPlayButton{170, 421};      ///< title screen
inline constexpr engine::Vec2 kMenuNext{573, 107};        ///< category menu arrows
inline constexpr engine::Vec2 kMenuPrev{398, 107};
inline constexpr engine::Vec2 kLeftCard{246, 316};        ///< category menu cards
inline constexpr engine::Vec2 kRightCard{680, 345};
inline constexpr engine::Vec2 kMenuHome{50, 580};
inline constexpr engine::Vec2 kChooserBack{50, 580};
inline constexpr engine::Vec2 kOverlayBack{50, 580};      ///< the back-button overlay of the activities
inline constexpr engine::Vec2 kMoreApps{968, 580};
inline constexpr engine::Vec2 kPopupYes{906, 544};        ///< exit popup
inline constexpr engine::Vec2 kPopupNo{906, 394};
inline constexpr engine::Vec2 kPopupMore{906, 244};
/// Where figure `item` (1..3) of the chooser stands when its category has `items` figures.
engine::Vec2 chooserItem(int items, int item);
} // namespace road

/// The screen of the live scene (the incoming one during a fade), or null.
engine::Node* liveScreen();
/// The class name of liveScreen(), or "" when there is none.
std::string liveName();
/// True when the running scene's screen is of class `name` (not during a fade).
bool isLive(std::string_view name);
/// True for the screens before the activities: loading and title screens, category menu, chooser.
bool isMenu(std::string_view screen);
/// The class name of the screen that (category, item) opens (category 6: the gallery), or "".
std::string screenOf(int category, int item);
/// Runs frames until the running screen is of class `name`, at most `limit` seconds; true if it is.
bool untilScreen(HeadlessRunner& runner, std::string_view name, double limit = 30);
/// Replaces the running scene with `scene` and runs frames until it is the live one (the old screen
/// stays live until the swap); returns its screen, or null when it did not come.
engine::Node* openScene(HeadlessRunner& runner, engine::Scene* scene);
/// The same with a new scene of the screen class `name`; null when no such screen exists.
engine::Node* openScreen(HeadlessRunner& runner, std::string_view name);

// --- the road through the menus, as a child walks it ------------------------------------------
/// From launch: until the title screen stands with its play button slid in.
void toTitle(HeadlessRunner& runner);
/// From the title screen: the play button, then the category menu with its page slid in.
void toCategoryMenu(HeadlessRunner& runner);
/// The category menu slides its page in (2.0 s after its build).
void menuShown(HeadlessRunner& runner);
/// One tap on a category menu arrow, until the page has slid in.
void turnMenuPage(HeadlessRunner& runner, engine::Vec2 arrow);
/// From the category menu: the arrows until the page of `category` shows (category 1..9).
void showCategoryPage(HeadlessRunner& runner, int category);
/// From the category menu showing its page: the category's card, until every chooser figure stands
/// (for category 6: until the pilgrimage gallery is live).
void openChooser(HeadlessRunner& runner, int category);
/// From the chooser of `category`: figure `item`, until the activity's screen is live.
void openChooserItem(HeadlessRunner& runner, int category, int item);
/// From the title screen: the whole walk to the activity of (category, item).
void walkToActivity(HeadlessRunner& runner, int category, int item);
/// Runs frames while input is switched off (a worksheet's first second), at most `limit` seconds;
/// true once it is on.
bool untilInputOn(HeadlessRunner& runner, double limit = 2);
/// How the way out of an activity through its exit popup went.
enum class Leaving {
    ReachedMenu, ///< the chooser or the category menu came within 2 s
    NoPopup,     ///< the back key showed no popup, and no menu came
    NoMenu,      ///< yes was tapped, and no menu came within 2 s
};
/// From an activity: the back key, then yes where the exit popup shows it (also under a banner's
/// squash); a screen already on its way to a menu gets there without a popup.
Leaving leaveThroughPopup(HeadlessRunner& runner);
/// From an activity: once input is on, leaveThroughPopup.
void leaveActivity(HeadlessRunner& runner);
/// From the chooser: the back key (a 0.5 s fade) back to the category menu with its page shown.
void chooserBackToMenu(HeadlessRunner& runner);
/// From wherever the app stands (loading or title screen, a menu, an activity): the child's way to
/// the activity of (category, item) (category 6: the pilgrimage gallery); true when it is live.
bool goToActivity(HeadlessRunner& runner, int category, int item);

} // namespace host::scenario
