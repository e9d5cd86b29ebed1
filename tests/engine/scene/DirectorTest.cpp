/*
 * Drives the Director frame by frame and checks when scenes change hands, when touches get through
 * and when the host has to draw. replaceScene only asks for a change, which a later frame carries
 * out; during a fade the running scene is the transition itself, while the active scene is the new
 * one. Two questions are kept apart: hasWork tells that something is set to change with time,
 * frameNeeded that something shown has changed since the last frameDrawn. The last tests hold
 * picture decoding back to see the old screen stay until the new one is ready. The frame counts
 * fit steps of 1/60 second.
 */
#include "engine/EngineTest.h"
#include "engine/LogCapture.h"

#include "support/TempFolder.h"

#include "engine/actions/Interval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

using namespace engine;

namespace {
// Counts living scenes through a pointer, so the counter must outlive the scenes that use it. It
// calls init itself because it is made with new, not through Scene::create.
struct Tracked : Scene {
    int* alive;
    explicit Tracked(int* a) : alive(a) { ++*alive; init(); }
    ~Tracked() override { --*alive; }
};
Tracked* tracked(int* alive)
{
    auto* s = new Tracked(alive);
    // Hands the reference from new to the pool, so the scene lives on only if something else, such
    // as the director, takes hold of it before the pool is drained.
    s->autorelease();
    return s;
}

// The count outlives the test body: the last scene is released only when the fixture tears down.
class DirectorTest : public EngineTest {
protected:
    int alive = 0;
};
} // namespace

TEST_F(DirectorTest, ReplacingTheSceneReleasesTheOldOneAndAllItHolds)
{
    Director::instance().replaceScene(tracked(&alive));
    frames(1);
    EXPECT_EQ(alive, 1);
    Scene* second = tracked(&alive);
    Director::instance().replaceScene(second);
    frames(1);
    // The count was 2 between making the second scene and this frame; back at 1, the old scene has
    // really been destroyed.
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(Director::instance().runningScene(), second);
}

TEST_F(DirectorTest, ASceneReplacedInsideItsOwnCallbacksIsFreedOnlyAfterThem)
{
    Scene* first = tracked(&alive);
    Director::instance().replaceScene(first);
    frames(1);
    Node* n = Node::create();
    first->addChild(n);
    // A timer, then a touch, each replace the very scene whose node runs them.
    n->scheduleOnce([&] {
        Director::instance().replaceScene(tracked(&alive));
        // The callback still uses the node after asking for the change, so freeing the old scene
        // inside replaceScene would leave this line touching freed memory.
        n->setTag(7); // still alive here
    }, 0.1f, "t");
    // Ten steps are about 0.17 second, enough for the 0.1 second timer to fire and the change to
    // take place.
    frames(10);
    EXPECT_EQ(alive, 1);
    Node* m = Node::create();
    // The scene in `first` has been freed by now, so the new node goes on whichever scene is
    // running.
    Director::instance().runningScene()->addChild(m);
    auto* l = TouchListener::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>&, TouchEvent&) {
        Director::instance().replaceScene(tracked(&alive));
        m->setTag(8);
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(l, m);
    Touch t;
    // Sent between frames: the listener runs at once, but the change it asks for waits for the
    // next frame.
    Director::instance().dispatchTouches(TouchPhase::Began, {&t});
    frames(1);
    EXPECT_EQ(alive, 1);
}

TEST_F(EngineTest, AFadeShowsNoSceneUntilItEndsAndZeroSecondsShowsTheNewOneAtOnce)
{
    Scene* next = Scene::create();
    Director::instance().replaceScene(TransitionFade::create(0.5, next));
    frames(1);
    EXPECT_TRUE(Director::instance().isInTransition());
    EXPECT_EQ(Director::instance().activeScene(), next);
    EXPECT_TRUE(next->isRunning()) << "the new scene runs during the fade";
    // With the frame before, 29 steps of the fade's 30 have run, so it must still be going; the
    // single step below ends it.
    frames(28);
    EXPECT_TRUE(Director::instance().isInTransition());
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), next);

    Scene* instant = Scene::create();
    // With no length, the fade begins and ends within one frame and the transition is never seen
    // from outside.
    Director::instance().replaceScene(TransitionFade::create(0, instant));
    frames(1);
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(Director::instance().runningScene(), instant);
}

TEST_F(EngineTest, InputIsHeldBackDuringAFade)
{
    Scene* next = Scene::create();
    int heard = 0;
    auto* l = TouchListener::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>&, TouchEvent&) { ++heard; };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(l, next);
    Director::instance().replaceScene(TransitionFade::create(0.5, next));
    // The new scene is already running here, so the listener stays silent because of the fade and
    // not because its scene is inactive.
    frames(5);
    Touch t;
    Director::instance().dispatchTouches(TouchPhase::Began, {&t});
    EXPECT_EQ(heard, 0);
    // Takes the total to 35 steps, past the fade's 30; the same listener must then hear the same
    // touch.
    frames(30);
    Director::instance().dispatchTouches(TouchPhase::Began, {&t});
    EXPECT_EQ(heard, 1);
}

// A host (or a script) could hand over a point that is not a number; no listener can place it.
TEST_F(EngineTest, ATouchWhosePointsAreNotFiniteIsRefusedAndLogged)
{
    std::vector<Vec2> heard;
    auto* l = TouchListener::create();
    l->onTouchesMoved = [&](const std::vector<Touch*>& touches, TouchEvent&) {
        for (const Touch* t : touches)
            heard.push_back(t->location);
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(l, scene);
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    Touch good;
    good.location = good.previousLocation = {10, 20};
    Touch began = good;
    Director::instance().dispatchTouches(TouchPhase::Began, {&began});
    // Capture starts after the valid Began, so the six lines counted below come from the refused
    // moves.
    LogCapture log;
    // Each bad point is tried first as the location and then as the previous location, with the
    // other one finite: three points, six refusals.
    for (const Vec2 bad : {Vec2{inf, 5}, Vec2{5, -inf}, Vec2{nan, 0}}) {
        Touch t = good;
        t.id = 3;
        t.location = bad;
        Director::instance().dispatchTouches(TouchPhase::Moved, {&t});
        t.location = good.location;
        t.previousLocation = bad;
        Director::instance().dispatchTouches(TouchPhase::Moved, {&t});
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.lines.size(), 6u);
    EXPECT_TRUE(log.anyLineHas({"touch 3 refused", "not a finite number"}));

    Touch bad = good;
    // Its current and previous locations are finite, so this shows that the start location is
    // checked too.
    bad.startLocation = {nan, nan};
    Director::instance().dispatchTouches(TouchPhase::Moved, {&bad, &good});
    EXPECT_EQ(heard, (std::vector<Vec2>{{10, 20}})) << "the finite touch of the event still arrives";
}

// --- frames needed ---------------------------------------------------------------------------------

namespace {
class FrameNeededTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
        frames(1);
        // Marks the setup's own changes as drawn. Without it, adding the node would still count as
        // a change and tests expecting no need of a frame would fail.
        Director::instance().frameDrawn();
    }
    Node* node = nullptr;
};
} // namespace

TEST_F(FrameNeededTest, AFirstFrameIsAlwaysNeeded)
{
    // The setup had already marked a frame as drawn; reset must forget that.
    Director::instance().reset();
    EXPECT_TRUE(Director::instance().frameNeeded());
}

TEST_F(FrameNeededTest, EveryChangeOfWhatAFrameShowsNeedsOneAndSettingTheSameValueNone)
{
    struct Case {
        const char* what;
        std::function<void(Node&)> change;
    };
    // A change runs twice on one node, so it has to differ from a new node's state the first time
    // and alter nothing the second. That is why the child is added only when there is none.
    const std::vector<Case> cases = {
        {"position", [](Node& n) { n.setPosition(3, 4); }},
        {"anchor", [](Node& n) { n.setAnchorPoint({0.5f, 0.5f}); }},
        {"content size", [](Node& n) { n.setContentSize({10, 10}); }},
        {"scale", [](Node& n) { n.setScale(2); }},
        {"scale y", [](Node& n) { n.setScaleY(0.5f); }},
        {"rotation", [](Node& n) { n.setRotation(30); }},
        {"opacity", [](Node& n) { n.setOpacity(10); }},
        {"colour", [](Node& n) { n.setColor({1, 2, 3}); }},
        {"visibility", [](Node& n) { n.setVisible(false); }},
        {"clip", [](Node& n) { n.setClipRect(Rect{0, 0, 5, 5}); }},
        {"z-order", [](Node& n) { n.setLocalZOrder(4); }},
        {"a child", [](Node& n) { if (n.childrenInArrivalOrder().empty()) n.addChild(Node::create()); }},
        {"no longer a child", [](Node& n) { n.removeFromParent(); }},
    };
    Director& director = Director::instance();
    for (const Case& c : cases) {
        // Run by hand to give each change a new node; otherwise one left hidden by the visibility
        // case would carry over to the next.
        SetUp();
        // Held here so that the node outlives its removal from the scene for the second change.
        const RefPtr<Node> keep(node);
        c.change(*node);
        EXPECT_TRUE(director.frameNeeded()) << c.what;
        // Clears the need raised by the first change, so the check after the second one sees that
        // change alone.
        director.frameDrawn();
        c.change(*node);
        EXPECT_FALSE(director.frameNeeded()) << c.what << " again, to the same value";
        TearDown();
    }
}

TEST_F(FrameNeededTest, AStillSceneNeedsNoFrameAndHasNoWorkEvenWhileTouched)
{
    Director& director = Director::instance();
    frames(30);
    EXPECT_FALSE(director.frameNeeded());
    EXPECT_FALSE(director.hasWork());
    Touch t;
    t.location = t.previousLocation = t.startLocation = {10, 10};
    director.dispatchTouches(TouchPhase::Began, {&t});
    // No listener is registered, and both ends of the touch are sent so that none is left open.
    director.dispatchTouches(TouchPhase::Ended, {&t});
    EXPECT_FALSE(director.frameNeeded()) << "a touch nothing answers changes nothing";
}

TEST_F(FrameNeededTest, ARunningActionNeedsAFrameAtEveryStepUntilItEnds)
{
    Director& director = Director::instance();
    node->runAction(MoveBy::create(0.5, {100, 0}));
    EXPECT_TRUE(director.hasWork());
    // Half a second is 30 steps. Marking the frame as drawn after each one makes the next step
    // prove its own need.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_TRUE(director.frameNeeded()) << "step " << i;
        director.frameDrawn();
    }
    // Past its end the action must not move the node again, even to the same place, or a frame
    // would be needed here.
    frames(2);
    EXPECT_FALSE(director.frameNeeded());
    EXPECT_FALSE(director.hasWork());
}

TEST_F(FrameNeededTest, AnUpdateThatOnlyFollowsIsNoWorkButRunsAtEveryStep)
{
    struct Follower : Node {
        int steps = 0;
        void update(float) override { ++steps; }
    };
    Director& director = Director::instance();
    auto* follower = new Follower;
    follower->autorelease();
    node->addChild(follower);
    // Following updates run at each step but are left out of hasWork, so a node that merely tracks
    // others does not keep the host busy.
    follower->scheduleFollowingUpdate();
    EXPECT_FALSE(director.hasWork()) << "nothing changes by itself";
    frames(3);
    EXPECT_EQ(follower->steps, 3) << "run at every step all the same";
    follower->scheduleUpdate();
    EXPECT_TRUE(director.hasWork()) << "an ordinary update again";
}

TEST_F(FrameNeededTest, ATimerIsWorkButNeedsAFrameOnlyWhenItChangesSomething)
{
    Director& director = Director::instance();
    int ticks = 0;
    // The callback changes a counter and nothing shown, so half a second of ticks must leave no
    // need of a frame.
    node->schedule([&](float) { ++ticks; }, 0.1f, "count");
    EXPECT_TRUE(director.hasWork());
    frames(30);
    EXPECT_GT(ticks, 0);
    EXPECT_FALSE(director.frameNeeded());
    node->scheduleOnce([&] { node->setOpacity(7); }, 0.2f, "fade");
    // The 0.2 second delay takes 12 steps; one more leaves room for rounding.
    frames(13);
    EXPECT_TRUE(director.frameNeeded());
}

TEST_F(FrameNeededTest, AFadeNeedsEveryFrameAndTheSceneAfterItNoneOnceStill)
{
    Director& director = Director::instance();
    director.replaceScene(TransitionFade::create(0.5f, Scene::create()));
    // Asked before any frame has run, so a change that is merely waiting already counts as work.
    EXPECT_TRUE(director.hasWork());
    for (int i = 0; i < 30; ++i) {
        frames(1);
        EXPECT_TRUE(director.frameNeeded()) << "step " << i;
        director.frameDrawn();
    }
    // The first five steps let the fade finish and its last change be drawn; the next five must
    // then add nothing.
    frames(5);
    director.frameDrawn();
    frames(5);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_FALSE(director.frameNeeded());
}

// A window's host lets frames go on while pictures decode: the screen before stays, runs and
// ignores input until the new one's pictures are in, and a fade waits dark at its middle.
class PicturesFirstTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_dir = testsupport::tempFolder("pictures-first");
        std::filesystem::create_directories(m_dir);
        Image img;
        img.width = 4;
        img.height = 4;
        img.pixels.assign(4 * 4 * 4, 255);
        std::string error;
        ASSERT_TRUE(img.savePng((m_dir / "next.png").string(), error)) << error;
        m_savedRoot = FileUtils::instance().assetRoot();
        FileUtils::instance().setAssetRoot(m_dir.string());
        // Cleared after the asset root is set, so the name "next.png" is looked up in the new
        // folder and not answered from an earlier test.
        TextureCache::instance().clear();
        // Both settings are needed: otherwise the end of a frame would take the decode in, or the
        // decoder would finish it in the background, and the wait under test would vanish.
        TextureCache::instance().setSettleEveryFrame(false);
        PictureDecoder::instance().setHeld(true);
    }
    void TearDown() override
    {
        // The decoder and the cache are shared by the whole process, so holding must end, pending
        // decodes be taken in and frames settle again before another test runs. The cache is
        // cleared after the base teardown, and the asset root goes back last.
        PictureDecoder::instance().setHeld(false);
        TextureCache::instance().settle();
        TextureCache::instance().setSettleEveryFrame(true);
        EngineTest::TearDown();
        TextureCache::instance().clear();
        FileUtils::instance().setAssetRoot(m_savedRoot);
    }
    /// A scene showing the picture, its decode held back.
    Scene* sceneWithPicture()
    {
        Scene* next = Scene::create();
        next->addChild(Sprite::create("next.png"));
        return next;
    }
    // Sends one touch to the fixture's own scene and returns how often it was heard: 0 while input
    // is held back.
    int heardTouches()
    {
        int heard = 0;
        auto* l = TouchListener::create();
        l->onTouchesBegan = [&heard](const std::vector<Touch*>&, TouchEvent&) { ++heard; };
        EventDispatcher::instance().addListenerWithSceneGraphPriority(l, scene);
        Touch t;
        Director::instance().dispatchTouches(TouchPhase::Began, {&t});
        // The listener refers to the local count, so it must be gone before this function returns.
        EventDispatcher::instance().removeListenersForNode(scene);
        return heard;
    }
    std::filesystem::path m_dir;
    std::string m_savedRoot;
};

TEST_F(PicturesFirstTest, APlainChangeKeepsTheSceneBeforeRunningUntilThePicturesAreIn)
{
    // A moving node shows whether the old scene is still being stepped; its ten-second move cannot
    // end during the test.
    Node* clock = Node::create();
    scene->addChild(clock);
    clock->runAction(MoveBy::create(10, {100, 0}));
    Scene* next = sceneWithPicture();
    Director::instance().replaceScene(next);
    frames(3);
    EXPECT_EQ(Director::instance().runningScene(), scene) << "no frame waits for the decode";
    EXPECT_GT(clock->position().x, 0) << "the screen before goes on moving";
    EXPECT_TRUE(Director::instance().hasWork());
    EXPECT_EQ(heardTouches(), 0) << "a screen on its way out hears nothing";

    TextureCache::instance().settle(); // the decode ends
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), next);
}

TEST_F(PicturesFirstTest, AFadeStaysDarkAtItsMiddleUntilThePicturesAreIn)
{
    Scene* next = sceneWithPicture();
    Director::instance().replaceScene(TransitionFade::create(0.5, next));
    // A full second, twice the fade's length, so only the missing picture can be keeping it from
    // finishing.
    frames(60);
    auto* fade = dynamic_cast<TransitionFade*>(Director::instance().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_LT(fade->elapsed(), 0.25);
    EXPECT_GT(fade->blackness(), 0.9f);
    EXPECT_EQ(fade->sceneToDraw(), scene) << "the new scene is not drawn without its pictures";

    TextureCache::instance().settle();
    // The fade was held just short of its middle at 0.25 second; the other half takes 15 steps,
    // and one more covers the remainder.
    frames(16);
    EXPECT_EQ(Director::instance().runningScene(), next);
}
