// One press asks for one link: a press at the very centre of the more-apps place, where the
// back-button overlay and several screens keep a hidden button over (or instead of) a shown one.
#include "support/AppRunner.h"

#include <gtest/gtest.h>

#include <string>

using namespace testsupport;

namespace {

struct Case {
    const char* screen;
    int asks;  ///< links asked for by one press at the centre: 1 where a button is shown, else 0
};

} // namespace

TEST(MoreAppsPress, APressAtTheButtonsCentreAsksOnceOnEveryScreenAndSoDoesTheNext)
{
    const Case cases[] = {
        {"Main_Level_Screen", 1}, {"Sub_level_Screen", 1}, {"navkar_learning", 1},  {"Navakar_match", 1},
        {"Puja_page", 1},         {"Tirth_page", 1},       {"Lanchhan_Learnig", 0}, {"Lanchhan_match", 0},
        {"Learning_all_level", 0}, {"Workseet_all_level", 0}, {"Color_book", 0},    {"Main_Screen", 0},
    };
    const engine::Vec2 centre{968, 580};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        host::HeadlessRunner runner{appOptions()};
        ASSERT_NE(host::scenario::openScreen(runner, c.screen), nullptr);
        runner.wait(1.5);
        runner.dump();
        // The second press comes after the first one's pulse: a hidden button that grew to its full
        // size on the first would answer it as well.
        for (int press = 1; press <= 2; ++press) {
            runner.tap(centre);
            runner.wait(1.0);
            const auto state = runner.dump();
            EXPECT_EQ(static_cast<int>(state["urls"].size()), c.asks) << "press " << press;
            if (!host::scenario::isLive(c.screen))
                break; // a press that also chose something (the chooser's figures) has moved on
        }
    }
}
