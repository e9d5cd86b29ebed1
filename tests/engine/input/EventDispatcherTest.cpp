#include "engine/EngineTest.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <string>

using namespace engine;

class DispatchTest : public EngineTest {
protected:
    /// A listener on `node` that appends `mark` to `heard` on touch began.
    TouchListener* listen(Node* node, char mark)
    {
        auto* l = TouchListener::create();
        l->onTouchesBegan = [this, mark](const std::vector<Touch*>&, TouchEvent&) { heard += mark; };
        EventDispatcher::instance().addListenerWithSceneGraphPriority(l, node);
        return l;
    }
    void touch()
    {
        Touch t;
        t.location = {10, 10};
        Director::instance().dispatchTouches(TouchPhase::Began, {&t});
    }
    std::string heard;
};

TEST_F(DispatchTest, TheNodeDrawnOnTopHearsFirstAndNoneSwallows)
{
    Node* screen = Node::create();
    scene->addChild(screen, 0);
    Node* overlay = Node::create();
    Node* scaler = Node::create();
    Node* below = Node::create();
    screen->addChild(overlay, 10000);
    screen->addChild(scaler, 100);
    screen->addChild(below, -1);
    Node* popup = Node::create();
    overlay->addChild(popup, 100);
    listen(screen, 's');
    listen(overlay, 'o');
    listen(scaler, 'v');
    listen(below, 'b');
    listen(popup, 'p');
    touch();
    EXPECT_EQ(heard, "povsb") << "popup of the overlay, overlay, view scaler, screen, then a child drawn below it";
}

TEST_F(DispatchTest, AListenerAddedDuringAnEventHearsOnlyTheNextOne)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    auto* l = TouchListener::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>&, TouchEvent&) {
        heard += 'b';
        if (heard == "b")
            listen(a, 'n'); // a is drawn below b, so it would hear this very event next
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(l, b);
    touch();
    EXPECT_EQ(heard, "b");
    touch();
    EXPECT_EQ(heard, "bbn");
}

TEST_F(DispatchTest, ANodeThatLeavesTheSceneDuringAnEventHearsNothingMore)
{
    Node* top = Node::create();
    Node* low = Node::create();
    scene->addChild(top, 2);
    scene->addChild(low, 1);
    auto* l = TouchListener::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>&, TouchEvent&) {
        heard += 't';
        low->removeFromParent(); // frees it: under AddressSanitizer, no use after free
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(l, top);
    listen(low, 'l');
    touch();
    EXPECT_EQ(heard, "t");
}

TEST_F(DispatchTest, ASwitchedOffDispatcherDropsEverythingUntilSwitchedOn)
{
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, 'x');
    auto* keys = KeyboardListener::create();
    keys->onKeyReleased = [&](int code, KeyEvent&) { heard += std::to_string(code); };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(keys, n);
    EventDispatcher::instance().setEnabled(false);
    touch();
    Director::instance().dispatchKey(6, true);
    EXPECT_EQ(heard, "");
    EventDispatcher::instance().setEnabled(true);
    touch();
    Director::instance().dispatchKey(6, true);
    EXPECT_EQ(heard, "x6");
}

TEST_F(DispatchTest, StopPropagationKeepsTheEventFromListenersBelow)
{
    Node* top = Node::create();
    Node* low = Node::create();
    scene->addChild(top, 2);
    scene->addChild(low, 1);
    auto* l = TouchListener::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>&, TouchEvent& e) {
        heard += 't';
        e.stopPropagation();
    };
    EventDispatcher::instance().addListenerWithSceneGraphPriority(l, top);
    listen(low, 'l');
    touch();
    EXPECT_EQ(heard, "t");
}

TEST_F(DispatchTest, ListenersOfNodesOutsideTheRunningSceneHearNothing)
{
    RefPtr<Node> loose = Node::create();
    listen(loose.get(), 'x');
    touch();
    EXPECT_EQ(heard, "");
}
