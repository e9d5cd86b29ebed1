/*
 * Holds the state that screens share as plain globals, with a table of pointers to them and a
 * reset to their starting values.
 */
#include "app/Globals.h"

int level_part = 2;
int Selected_learnig = 1;
int selected_workseet = 1;
int puja_int = 2;
int level_count = 1;
int selectedBalloon = 0;
int balloonCounter = 0;
int Lanchhan_count = 1;
int sub_count = 1;
int whichLevel = 0;
bool isExitShow = false;
bool isFromMainScreen = false;

namespace app {

const std::vector<GlobalVariable>& globalVariables()
{
    // Entries hold addresses, so a reader sees current values; a bool entry passes nullptr as
    // intValue, leaving exactly one pointer set.
    static const std::vector<GlobalVariable> all = {
        {"level_part", &level_part},
        {"Selected_learnig", &Selected_learnig},
        {"selected_workseet", &selected_workseet},
        {"puja_int", &puja_int},
        {"level_count", &level_count},
        {"selectedBalloon", &selectedBalloon},
        {"balloonCounter", &balloonCounter},
        {"Lanchhan_count", &Lanchhan_count},
        {"sub_count", &sub_count},
        {"whichLevel", &whichLevel},
        {"isExitShow", nullptr, &isExitShow},
        {"isFromMainScreen", nullptr, &isFromMainScreen},
    };
    return all;
}

void resetGlobals()
{
    // These values repeat the initialisers above by hand: a default changed in only one place
    // makes a reset differ from process start.
    level_part = 2;
    Selected_learnig = 1;
    selected_workseet = 1;
    puja_int = 2;
    level_count = 1;
    selectedBalloon = 0;
    balloonCounter = 0;
    Lanchhan_count = 1;
    sub_count = 1;
    whichLevel = 0;
    isExitShow = false;
    isFromMainScreen = false;
}

} // namespace app
