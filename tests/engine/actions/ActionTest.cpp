/*
 * Checks the actions by running them on a node of a live scene and stepping virtual frames of 1/60
 * s. A duration in seconds times 60 gives the frame on which an effect is expected, such as 0.2 s
 * on frame 12. Tests either read the node between frames or let call-backs record when and in what
 * order they ran.
 */
#include "engine/EngineTest.h"

#include "engine/actions/Composite.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Node.h"

using namespace engine;

class ActionTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Has to come first: it resets the Director and creates the scene that the node is added
        // to.
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, SequenceEndsOnTheFrameItsDurationPassesAndCarriesLeftoverTime)
{
    std::vector<std::uint64_t> calls;
    node->runAction(Sequence::create({ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1.0f),
                                      CallFunc::create([&] { calls.push_back(Director::instance().frameCount()); })}));
    frames(12);
    EXPECT_NEAR(node->scaleX(), 0.9f, 1e-6) << "the first half ends on frame 12";
    frames(60);
    // The absolute frame number works because the fixture's reset makes the count start from zero.
    // The 60 extra frames above would reveal a second call.
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{24})) << "the call-back runs once, on frame 24";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, InstantActionsOfASequenceRunInOrderWithinOneFrame)
{
    std::string order;
    node->runAction(Sequence::create({CallFunc::create([&] { order += 'a'; }), Hide::create(),
                                      CallFunc::create([&] { order += node->isVisible() ? 'v' : 'h'; }),
                                      Show::create(), CallFunc::create([&] { order += node->isVisible() ? 'v' : 'h'; })}));
    EXPECT_EQ(order, "") << "an action first advances on the next frame";
    frames(1);
    EXPECT_EQ(order, "ahv");
}

TEST_F(ActionTest, RepeatsCountTurnsAndRepeatForeverKeepsExactTiming)
{
    node->runAction(Repeat::create(Sequence::create({ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1.0f)}), 15));
    // 15 turns of 0.4 s take 360 frames, so the action must still be running after 359.
    frames(359);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << "15 pulses of 0.4 s end at 6.0 s";

    std::vector<std::uint64_t> ticks;
    const std::uint64_t start = Director::instance().frameCount();
    node->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(2.0), CallFunc::create([&] { ticks.push_back(Director::instance().frameCount() - start); }),
         RotateTo::create(1.0, 1440)})));
    frames(600);
    // One turn is 2 s of delay plus 1 s of rotation, 180 frames, with the call at frame 120 of
    // each turn. The next would fall on 660, beyond the 600 frames run. Time lost between turns
    // would push the later entries back.
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{120, 300, 480}));
}

TEST_F(ActionTest, RotateToReducesTheStartAngleAndTheDifferenceByOneTurn)
{
    // A difference above 180 loses 360 once, and one below -180 gains 360 once. From 350 to 10 the
    // difference is -340, which becomes 20 and ends at 370. From 0 to 1440 it becomes 1080, since
    // just one turn is taken off. Exactly 180 is left alone.
    struct Case {
        float start, target, end;
    };
    // The end angle is start mod 360 plus the reduced difference.
    for (const Case c : {Case{0, 1440, 1080}, Case{1080, 1440, 1080}, Case{0, -3, -3}, Case{-3, 0, 0},
                         Case{350, 10, 370}, Case{10, 350, -10}, Case{720, 90, 90}, Case{0, 180, 180}}) {
        node->stopAllActions();
        node->setRotation(c.start);
        node->runAction(RotateTo::create(1.0, c.target));
        frames(60);
        EXPECT_NEAR(node->rotation(), c.end, 1e-3) << c.start << " -> " << c.target;
    }
    // The title's spin: three full turns clockwise, the angle rising all the way.
    node->setRotation(0);
    node->runAction(RotateTo::create(1.0, 1440));
    frames(30);
    // Halfway through the second, half of the 1080 degrees is done. The end angle alone would not
    // show that the turns really happen.
    EXPECT_NEAR(node->rotation(), 540, 1e-2);
}

TEST_F(ActionTest, BlinkHidesThenShowsEachSliceAndRestoresVisibility)
{
    node->setVisible(true);
    node->runAction(Blink::create(1.0, 2));
    std::string seen;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        if (i % 6 == 3) // mid-slice samples: t = 0.067, 0.167, ...
            seen += node->isVisible() ? 'v' : 'h';
    }
    // Each blink slice lasts 0.5 s and gives five samples. Those at 0.067 and 0.167 fall in the
    // hidden first half, those at 0.267, 0.367 and 0.467 in the shown half.
    EXPECT_EQ(seen, "hhvvvhhvvv");
    EXPECT_TRUE(node->isVisible());

    node->setVisible(false);
    node->runAction(Blink::create(1.0, 1));
    // 0.75 s into a single one-second slice is its shown half, so the node appears even though it
    // was hidden when the blink began.
    frames(45);
    EXPECT_TRUE(node->isVisible());
    frames(15);
    EXPECT_FALSE(node->isVisible()) << "restored to hidden at the end";
}

TEST_F(ActionTest, SpawnEndsWithItsLongestActionAndEaseBackOutOvershoots)
{
    node->runAction(Spawn::create({MoveTo::create(0.5, {100, 0}), ScaleTo::create(0.2, 0.0f)}));
    frames(12);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.0f);
    // The scaling is over after 0.2 s, but the Spawn counts as one action and stays until the move
    // ends at 0.5 s, on frame 30.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(18);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->position().x, 100);

    node->setScale(0.6f);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.4, 0.7f)));
    // The largest scale is tracked on every frame because the action finishes at exactly 0.7,
    // where the overshoot no longer shows.
    float peak = 0;
    for (int i = 0; i < 24; ++i) {
        frames(1);
        peak = std::max(peak, node->scaleX());
    }
    EXPECT_GT(peak, 0.7f);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.7f);
}

TEST_F(ActionTest, ACallBackMayStopActionsOrRemoveTheNodeThatRunsIt)
{
    node->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { node->stopAllActions(); }),
                                      MoveTo::create(1, {500, 0})}));
    node->runAction(MoveTo::create(1, {60, 0}));
    frames(6);
    // The sequence was started first, so on frame 6 its call-back stops the node before the move
    // gets its sixth step. Five steps of 60/60 units give x = 5.
    EXPECT_FLOAT_EQ(node->position().x, 5) << "the second action ran five frames before the stop";
    frames(120);
    EXPECT_FLOAT_EQ(node->position().x, 5) << "every action of the node stopped";

    Node* doomed = Node::create();
    scene->addChild(doomed);
    // The node may be destroyed while its own action is still being stepped. From then on the
    // pointer must not be used, so the check below looks only at the scene, where the fixture's
    // node remains.
    doomed->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([doomed] { doomed->removeFromParent(); }),
                                        MoveTo::create(1, {500, 0})}));
    doomed->runAction(MoveTo::create(1, {50, 0}));
    frames(120); // under AddressSanitizer: no use after free
    EXPECT_EQ(scene->children().size(), 1u);
}
