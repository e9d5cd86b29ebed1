/*
 * Checks the chooser that shows the items of one category: where its figures stop, which activity
 * each one opens, and how the back controls, the exit flag and the interstitial behave.
 * Process-wide variables carry the state between screens: level_part picks the category before a
 * chooser is built, and a chosen figure may set a selection variable before its activity opens.
 * ChooserFixture starts from the known first values of these variables, and open() builds a
 * chooser directly and restarts the clock that at() counts from. The last test walks the same way
 * from the title screen through the real buttons instead.
 */
#include "support/ScreenFixture.h"
#include "activities/navkar/Navakar_match.h"
#include "activities/navkar/navkar_learning.h"
#include "app/Navigation.h"
#include "menus/Main_Level_Screen.h"
#include "menus/Main_Screen.h"
#include "menus/Sub_level_Screen.h"

#include "app/Globals.h"
#include "app/Navigation.h"
#include "engine/data/Settings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "shell/HostBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testsupport;
using app::Sub_level_Screen;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr Vec2 kBack{50, 580};
constexpr Vec2 kMoreApps{968, 580};
// By 1.7 s every figure stands still.
constexpr double kAllStill = 1.7;

// The lines the app writes itself, without the view scaler's touch echo.
std::vector<std::string> ownLog(const nlohmann::ordered_json& log)
{
    // rfind with start position 0 can match nowhere but at the beginning, so this is a prefix
    // test.
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.get<std::string>().rfind("velmora:", 0) == 0)
            out.push_back(line.get<std::string>());
    return out;
}

// A fresh app whose loading screen is replaced at once by a chooser; t0 is the chooser's build.
struct ChooserFixture : testsupport::ScreenFixture {
    Sub_level_Screen* chooser = nullptr;
    // Moves with every build() call, so times given to at() count from the latest screen, not from
    // the start of the test.
    double t0 = 0;

    void SetUp() override
    {
        // The runner's construction put every process-wide variable back.
        ASSERT_EQ(level_part, 2);
        // The tests lean on these first values. With isFromMainScreen false, for example, the
        // first chooser asks for no interstitial, which the interstitial test uses as its plain
        // case.
        ASSERT_FALSE(isFromMainScreen);
        ASSERT_FALSE(isExitShow);
        ASSERT_EQ(Selected_learnig, 1);
        ASSERT_EQ(selected_workseet, 1);
        ASSERT_EQ(puja_int, 2);
    }
    template <class T>
    T* build()
    {
        // Read before openScreen() because the screen is built inside that call; a reading taken
        // afterwards would include the frames it needs to get the screen live.
        t0 = now();
        return openScreen<T>(runner);
    }
    /// Builds a chooser for `category` now and runs until it is live (its build's records kept).
    void open(int category)
    {
        // Has to be set before the build, which takes the number of items and the pictures from
        // it.
        level_part = category;
        // Discards older records, so that the next dump begins with those of this chooser's build.
        runner.dump();
        chooser = build<Sub_level_Screen>();
        ASSERT_NE(chooser, nullptr);
    }
    /// Builds a category menu now (it marks the next chooser as following a menu).
    void openMenu()
    {
        // t0 moves here too, while chooser still points at the screen that was replaced; call
        // open() before reading chooser again.
        ASSERT_NE(build<app::Main_Level_Screen>(), nullptr);
    }
    void at(double t) { runUntil(runner, t0 + t); }
    // Items count from 1, as in the chooser's arrays. Slots beyond chooser->items hold null, so i
    // must lie between 1 and that count.
    Vec2 figureAt(int i) const { return chooser->itemFigures[static_cast<std::size_t>(i)]->position(); }
    template <class T>
    bool live() const
    {
        // Asks for the absence of a transition as well, so that a screen still fading in does not
        // count as live.
        return liveScreen<T>() && !engine::Director::instance().isInTransition();
    }
};

} // namespace

TEST_F(ChooserFixture, EachCategoryShowsItsFiguresWithTheirCaptionsWhereTheyStop)
{
    struct Case {
        int category;
        std::vector<Vec2> stops;  // where the figures stand, already lowered by 30
    };
    const std::vector<Vec2> three{{210, 284}, {510, 284}, {810, 284}};
    const std::vector<Vec2> two{{356, 284}, {656, 286}};
    // The categories differ in their number of items, not in where the figures stand: a category
    // with two items uses one pair of stops and a category with three the other set. There is no
    // row for 6.
    const Case cases[] = {{1, two}, {2, three}, {3, two}, {4, three}, {5, two}, {7, two}, {8, two}, {9, two}};
    // Slot 0 is a filler that lets the item number be the index. The caption is a child of its
    // figure, so these points are relative to the figure and stay the same in every category.
    const Vec2 captionAt[] = {{}, {110, 261}, {107, 261}, {112, 299}};
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        open(c.category);
        const int n = static_cast<int>(c.stops.size());
        ASSERT_EQ(chooser->items, n);
        EXPECT_EQ(chooser->titlePanel->textureName(), "penal_txt_" + std::to_string(c.category) + ".png");
        for (int i = 1; i <= n; ++i) {
            // Only x is animated: the figure waits at 1500, to the right of the 1024 wide screen,
            // with its final y already set.
            EXPECT_FLOAT_EQ(figureAt(i).x, 1500) << "item " << i << " starts off screen";
            EXPECT_FLOAT_EQ(figureAt(i).y, c.stops[static_cast<std::size_t>(i - 1)].y);
        }
        // With two items, slot 3 must stay null rather than keep a hidden figure.
        for (int i = n + 1; i <= Sub_level_Screen::kMaxItems; ++i)
            EXPECT_EQ(chooser->itemFigures[static_cast<std::size_t>(i)], nullptr);
        // The last of three figures starts at 0.2 + 0.3 * 3 = 1.1 s and stops at 1.6 s, which
        // leaves 0.1 s to spare.
        at(kAllStill);
        for (int i = 1; i <= n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(figureAt(i), c.stops[k - 1]) << "item " << i;
            EXPECT_EQ(chooser->itemFigures[k]->textureName(), "Sub_boy_" + std::to_string(i) + ".png");
            const engine::Sprite* caption = chooser->itemCaptions[k];
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->parent(), chooser->itemFigures[k]);
            // The figure's picture depends on the item alone, the caption's on category and item:
            // item 3 of category 4 shows Sub_boy_3.png with Sub_text_4_3.png.
            EXPECT_EQ(caption->textureName(),
                      "Sub_text_" + std::to_string(c.category) + "_" + std::to_string(i) + ".png");
            EXPECT_EQ(caption->position(), captionAt[i]);
            EXPECT_FLOAT_EQ(caption->scaleX(), 1);
        }
    }
}

TEST_F(ChooserFixture, FiguresRunInOneAfterAnother)
{
    open(2);
    // Item i runs from 0.2 + 0.3 i s for 0.5 s.
    auto starts = [](int i) { return 0.2 + 0.3 * i; };
    // The runs are 0.5 to 1.0 s, 0.8 to 1.3 s and 1.1 to 1.6 s. The samples lie a frame before
    // each start, a frame after each stop and inside each run, so neighbouring runs are also
    // caught overlapping. At 1.05 s, for instance, item 1 stands, item 2 is half way and item 3
    // still waits.
    for (const double t : {0.5 - kFrame, 0.75, 0.8 - kFrame, 1.0 + kFrame, 1.05, 1.1 - kFrame, 1.3 + kFrame, 1.35,
                           1.6 + kFrame}) {
        at(t);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE("item " + std::to_string(i) + " at " + std::to_string(t));
            const float stop = chooser->itemPositions[static_cast<std::size_t>(i)].x;
            if (t < starts(i)) {
                EXPECT_FLOAT_EQ(figureAt(i).x, 1500);
            } else if (t < starts(i) + 0.5) {
                // Strict limits on both sides show that the figure is moving without fixing its
                // easing curve.
                EXPECT_LT(figureAt(i).x, 1500);
                EXPECT_GT(figureAt(i).x, stop);
            } else {
                EXPECT_FLOAT_EQ(figureAt(i).x, stop);
            }
        }
    }
}

TEST_F(ChooserFixture, AFigureCanBeHitOnceItIsOnScreenEvenWhileRunning)
{
    open(1);
    // Earlier than 0.5 s, when the first figure starts, so both taps fall on empty ground.
    at(0.3);
    runner.dump();
    runner.tap({356, 284});  // where figure 1 will stand: it is still off screen
    runner.tap({656, 286});
    EXPECT_TRUE(runner.dump()["sounds"].empty());
    EXPECT_FALSE(chooser->itemChosen);

    // Figure 1 is 0.4 s into its run of 0.5 s. The two assertions below make sure that it is
    // already on the screen but has not arrived, or the tap would prove nothing.
    at(0.9);
    const Vec2 running = figureAt(1);
    ASSERT_LT(running.x, 1024);
    ASSERT_GT(running.x, 356);
    runner.tap(running);
    EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"arrow.mp3"});
    EXPECT_TRUE(chooser->itemChosen);
    EXPECT_EQ(chooser->chosenItem, 1);
    runFor(0.2);
    EXPECT_NEAR(chooser->itemFigures[1]->scaleX(), 0.9f * chooser->sm, 1e-3) << "pulses";
}

TEST_F(ChooserFixture, OfTwoQuickTouchesOnDifferentFiguresTheFirstOpens)
{
    struct Case {
        int first, second;
        bool opensLearning;
    };
    // Both orders are tried, because with one order alone a chooser that prefers the lower item,
    // or the later touch, could pass.
    for (const Case c : {Case{1, 2, true}, Case{2, 1, false}}) {
        SCOPED_TRACE("first " + std::to_string(c.first));
        open(1);
        at(kAllStill);
        runner.dump();
        const double touched = now();
        runner.tap(figureAt(c.first));
        // Three frames are 0.05 s, far inside the 0.5 s between a choice and its opening, so the
        // second touch comes while the first choice is pending.
        runner.frames(3);
        runner.tap(figureAt(c.second));
        EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"arrow.mp3"});
        EXPECT_EQ(chooser->chosenItem, c.first);
        EXPECT_FLOAT_EQ(chooser->itemFigures[static_cast<std::size_t>(c.second)]->scaleX(), chooser->sm)
            << "the second figure does not pulse";
        runUntil(runner, touched + 0.6);
        // Checking both screens shows that the first choice opened and also that the second did
        // not.
        EXPECT_EQ(live<app::navkar_learning>(), c.opensLearning);
        EXPECT_EQ(live<app::Navakar_match>(), !c.opensLearning);
    }
}

TEST_F(ChooserFixture, EveryItemSetsWhatItsActivityReadsAndOpensIt)
{
    enum class Var { None, Learning, Worksheet, Puja };
    struct Entry {
        int category, item;
        Var var;
        int value;
        std::string screen;
    };
    // Rows with Var::None open a screen without setting a selection variable. The others share a
    // few screens, and the value tells these what to show: 2/1 and 2/2 both open
    // Learning_all_level, with 2 and 3.
    const Entry table[] = {
        {1, 1, Var::None, 0, "navkar_learning"},    {1, 2, Var::None, 0, "Navakar_match"},
        {2, 1, Var::Learning, 2, "Learning_all_level"}, {2, 2, Var::Learning, 3, "Learning_all_level"},
        {2, 3, Var::Worksheet, 2, "Workseet_all_level"}, {3, 1, Var::Learning, 5, "Learning_all_level"},
        {3, 2, Var::Worksheet, 4, "Workseet_all_level"}, {4, 1, Var::None, 0, "Color_book"},
        {4, 2, Var::None, 0, "Lanchhan_Learnig"},     {4, 3, Var::None, 0, "Lanchhan_match"},
        {5, 1, Var::Learning, 6, "Learning_all_level"}, {5, 2, Var::Worksheet, 5, "Workseet_all_level"},
        {7, 1, Var::Learning, 4, "Learning_all_level"}, {7, 2, Var::Worksheet, 3, "Workseet_all_level"},
        {8, 1, Var::Learning, 1, "Learning_all_level"}, {8, 2, Var::Worksheet, 1, "Workseet_all_level"},
        {9, 1, Var::Puja, 1, "Puja_page"},            {9, 2, Var::Puja, 2, "Puja_page"},
    };
    // No row of the table writes this value, so a write to the wrong variable shows up as well as
    // a missing one.
    constexpr int kUntouched = -7;
    for (const Entry& e : table) {
        SCOPED_TRACE(std::to_string(e.category) + "/" + std::to_string(e.item) + " " + e.screen);
        // Reset for every row; otherwise a value left by the previous row could pass for one
        // written by this row.
        Selected_learnig = selected_workseet = puja_int = kUntouched;
        open(e.category);
        at(kAllStill);
        const double touched = now();
        runner.tap(figureAt(e.item));
        runner.dump();
        // Stops two frames short of the 0.5 s delay, and the next runUntil() goes one frame past
        // it. The writes and the screen change are thus pinned to a gap of three frames.
        runUntil(runner, touched + 0.5 - 2 * kFrame);
        EXPECT_TRUE(live<Sub_level_Screen>());
        // Three untouched variables add up to -21. A single early write breaks the sum: with
        // Learning set to 2 it would be -12.
        EXPECT_EQ(Selected_learnig + selected_workseet + puja_int, 3 * kUntouched) << "nothing set before 0.5 s";
        runUntil(runner, touched + 0.5 + kFrame);
        EXPECT_EQ(Selected_learnig, e.var == Var::Learning ? e.value : kUntouched);
        EXPECT_EQ(selected_workseet, e.var == Var::Worksheet ? e.value : kUntouched);
        EXPECT_EQ(puja_int, e.var == Var::Puja ? e.value : kUntouched);
        EXPECT_EQ(level_part, e.category);
        const auto log = ownLog(runner.dump()["log"]);
        const engine::Node* opened = host::runningScreen();
        ASSERT_NE(opened, nullptr) << "plainly, without a fade";
        EXPECT_EQ(opened->className(), e.screen);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(ChooserFixture, ABuildResetsWhereTheExitPopupLeads)
{
    // Starts at 1, since a build that left the variable alone would go unnoticed if it were 0
    // already. The exit popup reads it when yes is pressed.
    whichLevel = 1;
    open(3);
    EXPECT_EQ(whichLevel, 0);
}

TEST_F(ChooserFixture, AfterACategoryMenuTheBuildAsksForAnInterstitialThroughAMenuNobodySees)
{
    // The listeners of a chooser alone, for comparison.
    open(4);
    runner.frames(2);
    // Counted after two frames, once the chooser is alone. The same count is expected again
    // further down, which shows that the unseen menu took its listeners with it.
    const std::size_t listenersAlone = engine::EventDispatcher::instance().listenerCount();
    const auto plain = runner.dump();
    EXPECT_TRUE(plain["host"].empty()) << "no menu before: no interstitial";
    EXPECT_TRUE(plain["urls"].empty());

    // Set to true so that the false checked below must have been written by one of the builds.
    runner.setBoolSetting(app::keys::rectads, true);
    openMenu();
    ASSERT_TRUE(isFromMainScreen);
    open(4);
    const auto state = runner.dump();
    EXPECT_EQ(fieldOf(state["host"], "method"), (std::vector<std::string>{"cacheInterstitial", "showInterstitial"}));
    ASSERT_EQ(fieldOf(state["urls"], "text"), std::vector<std::string>{"Admob_Intertitial"});
    ASSERT_EQ(state["host"].size(), 2u);
    // Host calls and opened addresses are kept in separate lists but numbered by one sequence, so
    // seq gives their order across both: cache, then the Admob_Intertitial address, then show.
    EXPECT_LT(state["host"][0]["seq"], state["urls"][0]["seq"]);
    EXPECT_LT(state["urls"][0]["seq"], state["host"][1]["seq"]);
    for (const auto& call : state["host"])
        EXPECT_NEAR(call["t"].get<double>(), t0, 1e-5) << "all from the chooser's build";
    EXPECT_TRUE(isFromMainScreen) << "the unseen menu's build set it again";
    EXPECT_FALSE(engine::Settings::instance().getBool(app::keys::rectads));

    // The unseen menu is gone by the end of the frame and none of its timers ever runs.
    runner.frames(2);
    EXPECT_EQ(engine::EventDispatcher::instance().listenerCount(), listenersAlone);
    // Long enough for timers left behind by the unseen menu to fire and leave a sound, a host call
    // or a log line.
    runFor(3.0);
    const auto later = runner.dump();
    EXPECT_TRUE(later["host"].empty());
    EXPECT_TRUE(later["urls"].empty());
    EXPECT_TRUE(later["sounds"].empty());
    EXPECT_TRUE(ownLog(later["log"]).empty());
    EXPECT_TRUE(live<Sub_level_Screen>());

    // Every further chooser build asks again, with no menu in between.
    open(4);
    EXPECT_EQ(countWhere(runner.dump()["host"], "method", "showInterstitial"), 1);
}

TEST_F(ChooserFixture, BackButtonChangesPlainlyToTheMenuOnTheCategorysPage)
{
    open(7);
    at(0.5);
    runner.dump();
    runner.tap(kBack);
    EXPECT_EQ(fieldOf(runner.dump()["sounds"], "file"), std::vector<std::string>{"button_more.mp3"});
    // One frame is enough because the button changes screens without a fade; the back key, in the
    // next test, takes 0.5 s.
    runner.frames(1);
    auto* menu = liveScreen<app::Main_Level_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    // The page follows from level_part: in these tests categories 2, 4 and 7 lead to pages 1, 2
    // and 4.
    EXPECT_EQ(menu->page, 4);
}

TEST_F(ChooserFixture, BackKeyStopsEverythingAndFadesToTheMenu)
{
    open(2);
    // Figure 1 has stood still since 1.0 s. Its choice would open at 1.7 s, about when the fade
    // ends, so a timer that outlived the key could still take over the screen.
    at(1.2);
    runner.tap(figureAt(1));  // a pending choice must not survive the back key
    runner.dump();
    runner.key(engine::keycode::Back);
    EXPECT_EQ(runner.dump()["stopAllEffects"], 1);
    EXPECT_TRUE(chooser->timers().empty());
    EXPECT_FALSE(chooser->isUpdateScheduled());
    runner.frames(1);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    // Together with the frame above this ends one frame short of the 0.5 s fade, and the three
    // frames that follow carry it past the end.
    runFor(0.5 - 2 * kFrame);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    runFor(3 * kFrame);
    auto* menu = liveScreen<app::Main_Level_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_EQ(menu->page, 1);
    EXPECT_TRUE(ownLog(runner.dump()["log"]).empty()) << "the chosen item never opened";
}

TEST_F(ChooserFixture, MoreAppsPlaysPulsesAndOpensThePersonalDeveloperPage)
{
    open(1);
    at(0.2);
    runner.dump();
    runner.tap(kMoreApps);
    const auto state = runner.dump();
    EXPECT_EQ(fieldOf(state["sounds"], "file"), std::vector<std::string>{"button_more.mp3"});
    EXPECT_EQ(fieldOf(state["urls"], "text"), std::vector<std::string>{app::bridge::personalDeveloperPage()});
    runFor(0.3);
    EXPECT_NEAR(chooser->moreAppsButton->scaleX(), 0.9f, 1e-3);
    EXPECT_TRUE(live<Sub_level_Screen>());
}

TEST_F(ChooserFixture, TouchesAreIgnoredWhileAnExitPopupIsShown)
{
    open(2);
    at(kAllStill);
    runner.dump();
    // Only the flag is raised, with no popup on the screen, so it is the chooser itself that must
    // refuse the touches.
    isExitShow = true;
    for (const Vec2 p : {kBack, kMoreApps, figureAt(1), figureAt(3)})
        runner.tap(p);
    // Twice the 0.5 s delay, so a choice taken by mistake would have opened its activity by now.
    runFor(1.0);
    const auto state = runner.dump();
    EXPECT_TRUE(state["sounds"].empty());
    EXPECT_TRUE(state["urls"].empty());
    EXPECT_FALSE(chooser->itemChosen);
    EXPECT_EQ(liveScreen<Sub_level_Screen>(), chooser);

    isExitShow = false;
    // Clearing the flag is all it takes for the same chooser to accept touches again.
    runner.tap(figureAt(3));
    EXPECT_EQ(chooser->chosenItem, 3);
}

// The whole way from the title screen and back, through the real buttons.
using ChooserRoundTrip = testsupport::ScreenFixture;
TEST_F(ChooserRoundTrip, TitleMenuChooserAndBackKeyReturnToTheChosenPage)
{
    ASSERT_EQ(level_part, 2);
    while (!liveScreen<app::Main_Screen>())
        runner.frames(1);
    // The play button comes to rest at 2.4 s, at the point tapped next.
    runFor(2.5);
    runner.tap({170, 421});  // play
    // The menu replaces the title screen 0.5 s after the press.
    runFor(0.6);
    auto* menu = liveScreen<app::Main_Level_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->page, 1);
    runFor(2.1);
    runner.tap({573, 80});  // next
    runFor(1.2);
    runner.tap({680, 345});  // the right card of page 2
    // The card writes level_part on the tap itself, before the chooser that reads it exists.
    EXPECT_EQ(level_part, 4);
    runner.dump();
    runFor(1.0);
    auto* chooser = liveScreen<Sub_level_Screen>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->items, 3);
    // The chooser was reached through a real menu, so its build asks for the interstitial; with
    // the records dropped after the tap, one call is expected.
    EXPECT_EQ(countWhere(runner.dump()["host"], "method", "showInterstitial"), 1);

    runner.key(engine::keycode::Back);
    runFor(0.6);
    menu = liveScreen<app::Main_Level_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    // The new menu takes its page from level_part, still 4 from the card, and so returns to page 2
    // rather than to its first page.
    EXPECT_EQ(menu->page, 2);
    EXPECT_EQ(menu->prevButton->opacity(), app::kLit);
    const auto state = runner.dump();
    EXPECT_EQ(countWhere(state["host"], "method", "cacheInterstitial"), 1) << "the new menu asks the host again";
    EXPECT_EQ(countWhere(state["urls"], "text", "Admob_Intertitial"), 1);
    runFor(2.1);
    EXPECT_EQ(menu->leftText->textureName(), "text_1_2.png");
}
