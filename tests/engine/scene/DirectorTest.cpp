#include "engine/EngineTest.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace {
struct Tracked : Scene {
    int* alive;
    explicit Tracked(int* a) : alive(a) { ++*alive; init(); }
    ~Tracked() override { --*alive; }
};
Tracked* tracked(int* alive)
{
    auto* s = new Tracked(alive);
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
        n->setTag(7); // still alive here
    }, 0.1f, "t");
    frames(10);
    EXPECT_EQ(alive, 1);
    Node* m = Node::create();
    Director::instance().runningScene()->addChild(m);
    auto* l = TouchListener::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>&, TouchEvent&) {
        Director::instance().replaceScene(tracked(&alive));
        m->setTag(8);
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(l, m);
    Touch t;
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
    frames(28);
    EXPECT_TRUE(Director::instance().isInTransition());
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), next);

    Scene* instant = Scene::create();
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
    frames(5);
    Touch t;
    Director::instance().dispatchTouches(TouchPhase::Began, {&t});
    EXPECT_EQ(heard, 0);
    frames(30);
    Director::instance().dispatchTouches(TouchPhase::Began, {&t});
    EXPECT_EQ(heard, 1);
}
