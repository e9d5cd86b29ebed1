#pragma once
// The process-wide variables through which one screen tells the next what to show, and the keys of
// the persistent settings shared with the host activity. They live for the whole process and are
// never saved.
#include <string_view>
#include <vector>

extern int level_part;         ///< category chosen in the category menu, 1 to 9
extern int Selected_learnig;   ///< lesson set the lessons screen shows, 1 to 6
extern int selected_workseet;  ///< worksheet set the worksheet screen shows, 1 to 5
extern int puja_int;           ///< puja mode, 1 demonstration or 2 guided
extern int level_count;        ///< current level of the Navkar match, 1 to 9
extern int selectedBalloon;    ///< balloon colour of the current balloon game, 0 not chosen yet
extern int balloonCounter;     ///< balloons created in this process
extern int Lanchhan_count;     ///< current level of the emblem match, 1 to 4
extern int sub_count;          ///< current page of the colouring book, 1 to 24
extern int whichLevel;         ///< where the exit popup's yes leads: 1 category menu, else activity chooser
extern bool isExitShow;        ///< an exit popup is on screen
extern bool isFromMainScreen;  ///< a category menu was built; the next chooser asks for an interstitial

namespace app {

/// One process-wide variable, for dumps.
struct GlobalVariable {
    std::string_view name;
    int* intValue = nullptr;
    bool* boolValue = nullptr;
};

/// Every process-wide variable, in a fixed order.
const std::vector<GlobalVariable>& globalVariables();
/// Puts every variable back to its initial value (as at process start): for tests.
void resetGlobals();

/// Keys of the persistent settings.
namespace keys {
inline constexpr const char* rectads = "rectads";
inline constexpr const char* viewScale = "viewScale";
inline constexpr const char* bannerPosTop = "banner_pos_top";
inline constexpr const char* scaleRate = "scaleRate";
inline constexpr const char* isMoreShow = "isMoreShow";
} // namespace keys

} // namespace app
