// The app's screen table: the one place that knows every screen. It wires the app at launch, with
// every screen by class name for the navigation and the shell's overlays for the screen pattern. A
// new screen adds its line to the table below. It is the one file that includes every activity (the
// activities' folders include none of each other).
#include "activities/ScreenTable.h"

#include "activities/colouring/Color_book.h"
#include "activities/emblems/Lanchhan_Learnig.h"
#include "activities/emblems/Lanchhan_match.h"
#include "activities/lessons/Learning_all_level.h"
#include "activities/lessons/Workseet_all_level.h"
#include "activities/navkar/Navakar_match.h"
#include "activities/navkar/navkar_learning.h"
#include "activities/worship/Puja_page.h"
#include "activities/worship/Tirth_page.h"
#include "menus/Grownups_Corner.h"
#include "menus/Main_Level_Screen.h"
#include "menus/Main_Screen.h"
#include "menus/Sub_level_Screen.h"
#include "shell/OverlayMakers.h"
#include "shell/StartScreen.h"

namespace app {

Wiring screenTable()
{
    nav::ScreenTable table;
    table.loading = &StartScreen::createScene;
    table.title = &Main_Screen::createScene;
    table.categoryMenu = &Main_Level_Screen::createScene;
    table.chooser = &Sub_level_Screen::createScene;
    table.screens = {
        {"StartScreen", &StartScreen::createScene},
        {"Main_Screen", &Main_Screen::createScene},
        {"Main_Level_Screen", &Main_Level_Screen::createScene},
        {"Sub_level_Screen", &Sub_level_Screen::createScene},
        {"navkar_learning", &navkar_learning::createScene},
        {"Navakar_match", &Navakar_match::createScene},
        {"Lanchhan_Learnig", &Lanchhan_Learnig::createScene},
        {"Lanchhan_match", &Lanchhan_match::createScene},
        {"Puja_page", &Puja_page::createScene},
        {"Tirth_page", &Tirth_page::createScene},
        {"Learning_all_level", &Learning_all_level::createScene},
        {"Workseet_all_level", &Workseet_all_level::createScene},
        {"Color_book", &Color_book::createScene},
        {"Grownups_Corner", &Grownups_Corner::createScene},
    };
    return {std::move(table), shellOverlayMakers()};
}

} // namespace app
