/*
 * Checks the geometry, draw order and lifetime rules of scene nodes, mostly with numbers that can
 * be worked out by hand. The geometry tests set a node's size, anchor, scale and rotation and read
 * back its bounding box or a converted point. The timer tests count callbacks while frames pass,
 * because joining or leaving the running scene decides whether a node's timers run. Nodes held by
 * a RefPtr outlive frames without a parent; the others depend on the scene or the autorelease
 * pool.
 */
#include "engine/EngineTest.h"
#include "engine/LogCapture.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cmath>

using namespace engine;

namespace {
void expectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}
} // namespace

TEST(NodeGeometry, RectEdgesCountAsInsideAndTouchingRectsIntersect)
{
    // The far corner is 10 + 20 = 30 and still counts as inside; 30.01 does not.
    const Rect r{10, 10, 20, 20};
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({30, 30}));
    EXPECT_FALSE(r.containsPoint({30.01f, 20}));
    EXPECT_TRUE(r.intersectsRect({30, 30, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({30.5f, 10, 5, 5}));
    EXPECT_TRUE(Rect(5, 5, 0, 0).intersectsRect({0, 0, 10, 10}));
}

TEST_F(EngineTest, BoundingBoxFollowsPositionAnchorScaleAndRotation)
{
    RefPtr<Node> n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 100);
    expectRect(n->boundingBox(), 150, 75, 100, 50);
    // The anchor stays at (200, 100): width 200 starts at 200 - 100, height 25 at 100 - 12.5.
    n->setScale(2.0f, 0.5f);
    expectRect(n->boundingBox(), 100, 87.5f, 200, 25);
    n->setScale(1);
    n->setRotation(90); // clockwise: the width now runs downwards
    expectRect(n->boundingBox(), 175, 50, 50, 100);
    // A point of the node's own right edge turns clockwise to below the centre.
    const Vec2 w = n->convertToWorldSpace({100, 25});
    // The point lies 50 right of the anchor (50, 25), so a clockwise quarter turn puts it 50 below
    // (200, 100).
    EXPECT_NEAR(w.x, 200, 1e-3);
    EXPECT_NEAR(w.y, 50, 1e-3);
}

TEST_F(EngineTest, ScaleZeroGivesTheSinglePointAtThePosition)
{
    RefPtr<Node> n = Node::create();
    n->setContentSize({90, 90});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(968, 580);
    n->setScale(0);
    expectRect(n->boundingBox(), 968, 580, 0, 0);
    EXPECT_TRUE(n->boundingBox().containsPoint({968, 580}));
    EXPECT_FALSE(n->boundingBox().containsPoint({968.5f, 580}));
}

TEST_F(EngineTest, LayerPositionNamesItsLowerLeftCornerWhateverItsAnchor)
{
    RefPtr<Layer> layer = Layer::create();
    layer->setAnchorPoint({0.5f, 1.0f});
    // 768 x 0.9 = 691.2, which leaves 76.8 below when the pivot is the top edge.
    layer->setScaleY(0.9f);
    // The anchor stays the pivot: the top edge stays, a band of 10 % opens at the bottom.
    expectRect(layer->boundingBox(), 0, 76.8f, 1024, 691.2f);
    layer->setAnchorPoint({0.5f, 0.0f});
    expectRect(layer->boundingBox(), 0, 0, 1024, 691.2f);
    // A touch converted into the squashed layer lands on the layout's own coordinates.
    RefPtr<Node> child = Node::create();
    layer->addChild(child.get());
    // Undoing the squash gives 345.6 / 0.9 = 384.
    const Vec2 p = child->convertToNodeSpace({512, 691.2f * 0.5f});
    EXPECT_NEAR(p.x, 512, 1e-3);
    EXPECT_NEAR(p.y, 384, 1e-2);
}

TEST_F(EngineTest, ChildrenDrawByZOrderThenArrivalAndReSortWhenZChanges)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 0);
    scene->addChild(c, 1);
    EXPECT_EQ(scene->children(), (std::vector<Node*>{b, a, c}));
    a->setLocalZOrder(5);
    EXPECT_EQ(scene->children(), (std::vector<Node*>{b, c, a}));
    b->setLocalZOrder(1);
    // b reached z 1 last but joined the scene before c, so it stays ahead of c.
    EXPECT_EQ(scene->children(), (std::vector<Node*>{b, c, a})) << "equal z keeps the order of arrival";
}

TEST_F(EngineTest, ANodeOutsideTheRunningSceneRunsNoTimersOrUpdate)
{
    int fired = 0;
    RefPtr<Node> loose = Node::create();
    loose->scheduleOnce([&] { ++fired; }, 0.1f, "t");
    // Half a second passes, well beyond the 0.1 s delay. The delay only starts counting once the
    // node joins, and six frames then complete it.
    frames(30);
    EXPECT_EQ(fired, 0);
    scene->addChild(loose.get());
    frames(6);
    EXPECT_EQ(fired, 1) << "it runs once it joins the running scene";

    Node* gone = Node::create();
    scene->addChild(gone);
    gone->scheduleOnce([&] { ++fired; }, 0.1f, "t");
    gone->removeFromParent();
    frames(30);
    EXPECT_EQ(fired, 1) << "a removed node leaves nothing scheduled";
}

TEST_F(EngineTest, AnObjectNeverAddedIsReleasedAtTheEndOfTheFrame)
{
    // The flag lives outside the object, so it can still be read after the destructor has run.
    struct Probe : Node {
        bool* alive;
        explicit Probe(bool* a) : alive(a) { *alive = true; }
        ~Probe() override { *alive = false; }
    };
    bool alive = false;
    auto* p = new Probe(&alive);
    p->autorelease();
    p->scheduleOnce([] { FAIL() << "never added, never runs"; }, 0.0f, "t");
    EXPECT_TRUE(alive);
    // The pool may free p during this frame, so only the flag is used from here on.
    frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(EngineTest, SpriteFromAMissingFileIsZeroSizeAndLogsTheName)
{
    LogCapture log;
    Sprite* s = Sprite::create("no-such-picture.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize(), Size(0, 0));
    EXPECT_EQ(s->textureName(), "");
    Sprite* empty = Sprite::create("");
    EXPECT_EQ(empty->contentSize(), Size(0, 0));
    ASSERT_EQ(log.lines.size(), 1u) << "an empty name asks for no picture";
    EXPECT_TRUE(log.anyLineHas({"no-such-picture.png"}));
}
