/*
 * Steps the engine frame by frame and checks on which frame a node's timers, updates and actions
 * take effect. The expected numbers rest on a step of 1/60 s, so 0.5 s is frame 30. Callbacks
 * either set a flag, which frameWhen() waits for, or note the Director's frame count.
 */
#include "engine/EngineTest.h"

#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Node.h"

using namespace engine;

TEST_F(EngineTest, OneShotTimerFiresOnTheFirstFrameAtWhichItsTimeHasPassed)
{
    struct Case {
        float delay;
        int frame;
    };
    // A zero delay still waits for the next frame. Delays such as 0.55 s (33 frames) are not exact
    // sums of 1/60 in binary, so careless rounding would show as a timer one frame early or late.
    for (const Case c : {Case{0.5f, 30}, Case{0.1f, 6}, Case{1.0f / 60.0f, 1}, Case{0.0f, 1}, Case{5.8f, 348}, Case{0.55f, 33}}) {
        Node* n = Node::create();
        scene->addChild(n);
        bool fired = false;
        n->scheduleOnce([&] { fired = true; }, c.delay, "t");
        EXPECT_EQ(frameWhen([&] { return fired; }), c.frame) << "delay " << c.delay;
        n->removeFromParent();
    }
}

TEST_F(EngineTest, RepeatingTimerTicksOneIntervalAfterSchedulingThenEveryInterval)
{
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::uint64_t> ticks;
    n->schedule([&](float) { ticks.push_back(Director::instance().frameCount()); }, 0.5f, "spawn");
    frames(91);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{30, 60, 90}));

    std::vector<std::uint64_t> limited;
    const std::uint64_t start = Director::instance().frameCount();
    // The repeat count of 2 comes on top of the first tick, giving three ticks 15 frames apart.
    // The start is subtracted because 91 frames have already run.
    n->schedule([&](float) { limited.push_back(Director::instance().frameCount() - start); }, 0.25f, 2, 0.0f, "n");
    frames(120);
    EXPECT_EQ(limited, (std::vector<std::uint64_t>{15, 30, 45})) << "the first tick and two repeats";
}

TEST_F(EngineTest, ATimerArmedDuringAFrameStartsCountingOnTheNextFrame)
{
    Node* n = Node::create();
    scene->addChild(n);
    std::uint64_t first = 0, second = 0;
    n->scheduleOnce([&] {
        first = Director::instance().frameCount();
        // 0.1 s is six frames. If the frame that arms the second timer counted as well, it would
        // fire on frame 11.
        n->scheduleOnce([&] { second = Director::instance().frameCount(); }, 0.1f, "b");
    }, 0.1f, "a");
    frames(20);
    EXPECT_EQ(first, 6u);
    EXPECT_EQ(second, 12u);
}

TEST_F(EngineTest, CancellingTimersAndUpdateLeavesActionsRunning)
{
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* n = new Counter();
    n->autorelease();
    scene->addChild(n);
    bool fired = false;
    n->scheduleUpdate();
    n->scheduleOnce([&] { fired = true; }, 0.2f, "t");
    n->runAction(MoveTo::create(0.5, {100, 0}));
    frames(3);
    EXPECT_EQ(n->updates, 3) << "an update scheduled between frames runs from the next frame";
    // This comes after 3 frames, well before the timer's twelfth, so the timer is still waiting
    // when it is cancelled.
    n->unscheduleAllCallbacks();
    frames(30);
    EXPECT_FALSE(fired);
    EXPECT_EQ(n->updates, 3);
    // The move takes 30 frames and 33 have run, so it has reached its end.
    EXPECT_FLOAT_EQ(n->position().x, 100);
}

TEST_F(EngineTest, StoppedAnimationAdvancesNothing)
{
    Node* n = Node::create();
    scene->addChild(n);
    bool fired = false;
    n->scheduleOnce([&] { fired = true; }, 0.1f, "t");
    Director::instance().stopAnimation();
    frames(60);
    EXPECT_FALSE(fired);
    Director::instance().startAnimation();
    // The 60 stopped frames count for nothing: the timer still needs its full six after the
    // restart.
    EXPECT_EQ(frameWhen([&] { return fired; }), 6);
}
