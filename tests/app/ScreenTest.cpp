/*
 * Exercises the screen base class through a tiny derived screen: building it, wrapping it in a
 * scene, a build that fails, and touches and keys sent through the Director. The fixture sets the
 * asset root and opens a settings file before each test, because the build adds pictures and
 * writes a setting. Tests reach the built screen as the first child of its scene. The last test
 * uses no screen and checks the global variables after a reset.
 */
#include "support/TempFolder.h"
#include "app/Globals.h"
#include "app/Screen.h"

#include "engine/data/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A small screen of the tests' own, built the way every screen is.
class Probe_Screen : public app::Screen {
public:
    static Probe_Screen* create() { return app::createScreen<Probe_Screen>(); }
    const char* className() const override { return "Probe_Screen"; }
    // The failure flag is read only at the very end, so a failing build has already added its
    // sprites and registered its listeners. The failure test therefore covers giving up a fully
    // assembled screen, not just an early exit.
    bool init() override
    {
        if (!Layer::init())
            return false;
        writeRectads(false);
        computeDesignFactors();
        addBackground("Navkar_bg_ipad.png");
        addMoreAppsButton();
        button = addSprite("next.png", "button", {200, 300}, 0.7f, 0.7f, 1);
        registerListeners();
        return !failBuild;
    }
    void touchBegan(Vec2 p, const Touch&, TouchEvent&) override { began.push_back(p); }
    void backKeyReleased() override { ++backKeys; }

    // Static because create() makes the object and runs init in one go, which leaves a test no
    // instance to set it on beforehand.
    static inline bool failBuild = false;
    Sprite* button = nullptr;
    std::vector<Vec2> began;
    int backKeys = 0;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::instance().reset();
        FileUtils::instance().setAssetRoot(VELMORA_SOURCE_ASSETS);
        settingsFile = (testsupport::tempFolder() / "screen-test-settings.json").string();
        Settings::instance().clear();
        Settings::instance().open(settingsFile);
        // Starts as the opposite of what the probe's init writes, so a later false proves that the
        // build wrote it.
        Settings::instance().setBool(app::keys::rectads, true);
    }
    void TearDown() override
    {
        Director::instance().reset();
        // The flag outlives the test that sets it; left true, it would make the next probe fail to
        // build.
        Probe_Screen::failBuild = false;
    }
    std::string settingsFile;
};

} // namespace

TEST_F(ScreenTest, TheSceneFactoryHoldsTheNamedScreenAloneAndItsBuildWritesRectads)
{
    Scene* scene = app::createSceneWith<Probe_Screen>();
    ASSERT_EQ(scene->children().size(), 1u);
    auto* screen = dynamic_cast<Probe_Screen*>(scene->children().front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name(), "Probe_Screen");
    EXPECT_EQ(screen->localZOrder(), 0);
    EXPECT_FALSE(Settings::instance().getBool(app::keys::rectads));
    EXPECT_FLOAT_EQ(screen->sm, 1.0f);
    EXPECT_EQ(screen->backgroundSprite->position(), Vec2(512, 384));
    EXPECT_EQ(screen->backgroundSprite->contentSize(), Size(1024, 768));
    EXPECT_EQ(screen->moreAppsButton->position(), Vec2(968, 580));
    EXPECT_EQ(screen->button->name(), "button");
}

TEST_F(ScreenTest, AFailedBuildGivesNoScreenAndAnEmptyScene)
{
    Probe_Screen::failBuild = true;
    EXPECT_EQ(Probe_Screen::create(), nullptr);
    // The factory still returns a scene when the screen cannot be built, so a caller has to look
    // at the children to notice the failure.
    EXPECT_TRUE(app::createSceneWith<Probe_Screen>()->children().empty());
}

TEST_F(ScreenTest, HandlersSeeTheFirstTouchInTheScreensSpaceAndOnlyTheBackKey)
{
    Director::instance().runWithScene(app::createSceneWith<Probe_Screen>());
    auto* screen = static_cast<Probe_Screen*>(Director::instance().runningScene()->children().front());
    screen->setAnchorPoint({0.5f, 1.0f});
    screen->setScaleY(0.5f); // squashed towards its top edge, as for a banner
    Touch first, second;
    // With the anchor on the top edge and half the height, a point at height y shows at 768 - 0.5
    // * (768 - y). The touch at 718 is therefore 668 in the screen's own space, 100 below the top.
    first.location = {512, 768 - 0.5f * 100};
    second.location = {1, 1};
    // Both touches travel in one event, and the single entry in began shows that the handler is
    // given just the first.
    Director::instance().dispatchTouches(TouchPhase::Began, {&first, &second});
    ASSERT_EQ(screen->began.size(), 1u);
    EXPECT_NEAR(screen->began[0].y, 668, 1e-3) << "the squash is undone";
    // Neither another key code with true nor code 6 with false may count; only code 6 with true
    // reaches backKeyReleased.
    Director::instance().dispatchKey(4, true);
    Director::instance().dispatchKey(6, false);
    EXPECT_EQ(screen->backKeys, 0);
    Director::instance().dispatchKey(6, true);
    EXPECT_EQ(screen->backKeys, 1);
}

TEST(ScreenConventions, GlobalsStartAtTheirInitialValues)
{
    app::resetGlobals();
    EXPECT_EQ(level_part, 2);
    EXPECT_EQ(puja_int, 2);
    EXPECT_EQ(Selected_learnig, 1);
    EXPECT_EQ(Lanchhan_count, 1);
    EXPECT_EQ(sub_count, 1);
    EXPECT_FALSE(isExitShow);
    // Adding or removing a registered global changes this count, so the number here has to change
    // along with it.
    EXPECT_EQ(app::globalVariables().size(), 12u);
}
