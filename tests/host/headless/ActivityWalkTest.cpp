/*
 * Visits every activity in a single run of the app per language, going in from the menus and out
 * through the exit popup. The destinations come from the app's own chooser table, with the gallery
 * added by hand. One runner carries its state through the whole loop, so each visit starts from
 * where the last one ended.
 */
#include "support/AppRunner.h"

#include "app/Globals.h"
#include "app/Language.h"
#include "app/Navigation.h"
#include "menus/Sub_level_Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testsupport;
namespace scenario = host::scenario;

namespace {

// A place to visit: the category and item to choose, and the name of the screen expected to open.
struct Destination {
    int category = 0;
    int item = 0;
    std::string screen;
};

/// Every chooser entry, then the category menu's sixth card (the pilgrimage gallery).
std::vector<Destination> everyDestination()
{
    std::vector<Destination> all;
    for (const app::Sub_level_Screen::Activity& a : app::Sub_level_Screen::activityTable())
        all.push_back({a.category, a.item, a.screen});
    // The gallery opens from the category menu without a chooser, so its item is 0 and leaving it
    // leads to Main_Level_Screen.
    all.push_back({6, 0, "Tirth_page"});
    return all;
}

// Looks through the dumped log for the text a placeholder leaves; the entries must be strings, or
// get throws.
bool mentionsNotBuilt(const nlohmann::ordered_json& log)
{
    for (const auto& line : log)
        if (line.get<std::string>().find("not built yet") != std::string::npos)
            return true;
    return false;
}

} // namespace

class ActivityWalk : public testing::TestWithParam<app::Language> {};

// The child's walk from the title screen into every activity and back out through the exit popup,
// in every language.
TEST_P(ActivityWalk, EveryChooserEntryAndTheGalleryOpenFromTheTitleScreenAndLeadBack)
{
    const std::vector<Destination> destinations = everyDestination();
    // Also keeps an empty table from passing, since the loop would then check nothing.
    ASSERT_EQ(destinations.size(), 19u) << "eighteen chooser entries and the gallery";

    host::RunnerOptions options = appOptions();
    options.language = GetParam();
    host::HeadlessRunner runner{options};
    EXPECT_EQ(runner.dump()["language"], app::languageCode(GetParam()));
    scenario::toTitle(runner);
    runner.dump();
    for (const Destination& d : destinations) {
        const std::string where = std::to_string(d.category) + "/" + std::to_string(d.item) + " " + d.screen;
        SCOPED_TRACE(where);
        ASSERT_NE(app::nav::sceneFactory(d.screen), nullptr) << "every entry's screen is built";
        // A failed visit ends the test, because the next one relies on the menu being reachable
        // from here.
        ASSERT_TRUE(scenario::goToActivity(runner, d.category, d.item));
        EXPECT_EQ(level_part, d.category);
        // A second of running time catches a screen that opens and then closes by itself.
        runner.wait(1.0);
        EXPECT_TRUE(scenario::isLive(d.screen)) << "it stays open";
        scenario::leaveActivity(runner);
        EXPECT_TRUE(scenario::isLive(d.category == 6 ? "Main_Level_Screen" : "Sub_level_Screen"))
            << "the exit popup's yes leads back";
        EXPECT_FALSE(mentionsNotBuilt(runner.dump()["log"]));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ActivityWalk,
                         testing::Values(app::Language::English, app::Language::Hindi, app::Language::Gujarati),
                         [](const testing::TestParamInfo<app::Language>& param) {
                             // The language code becomes the end of the test's name, where
                             // letters, digits and underscores are allowed.
                             return std::string(app::languageCode(param.param));
                         });
