/*
 * Checks who hears an input event and in what order by letting listeners append letters to one
 * shared string and comparing it after a dispatch. Nodes are placed in the scene, listeners are
 * registered on the dispatcher singleton with a node as their priority, and touches and keys enter
 * through the Director. Since the string grows while a dispatch runs, it records order as well as
 * presence, and a letter that is absent means that listener was not called. Tests that dispatch
 * several times either expect the accumulated text or clear it in between.
 */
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
        // The mark is copied because the parameter is gone once listen returns. The captured this
        // reaches heard, so the listener may be called only while the test object lives.
        l->onTouchesBegan = [this, mark](const std::vector<Touch*>&, TouchEvent&) { heard += mark; };
        EventDispatcher::instance().addListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // The Touch is a local passed by address, so its pointer is good only until dispatchTouches
    // returns. It keeps the default id, and no ended phase follows, so calling this twice begins
    // the same id twice.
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
    // The popup's 100 counts only among the overlay's children. It equals the scaler's value, yet
    // the popup is above the scaler because its parent's 10000 beats 100. The listeners are then
    // registered in an order unlike the expected one, so registration order cannot pass by luck.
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
        // True on the first touch alone. On the second, heard is already "bb" here, so a gets one
        // listener and the result ends in a single n.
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
    // This listener is registered before the touch is sent, so an l would follow the t if the
    // dispatcher kept to a list gathered at the start. After the touch low is a dangling pointer,
    // so the test sends just one.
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
    // Events sent while switched off are lost, not queued: a replay at this point would give
    // "x6x6".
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

TEST_F(DispatchTest, ATouchWhoseBeganWasStoppedBelongsToItsTakerUntilItEnds)
{
    Node* top = Node::create();
    Node* low = Node::create();
    scene->addChild(top, 2);
    scene->addChild(low, 1);
    // Every phase leaves a letter: the taker in upper case, the layer below in lower case.
    auto record = [&](TouchListener* l, char began, bool stop) {
        l->onTouchesBegan = [&, began, stop](const std::vector<Touch*>&, TouchEvent& e) {
            heard += began;
            // The length is 1 only if heard was empty before this callback, so which finger gets
            // taken depends on clearing heard at the right moments.
            if (stop && heard.size() == 1)
                e.stopPropagation(); // only the first finger is taken
        };
        l->onTouchesMoved = [&, began](const std::vector<Touch*>& ts, TouchEvent&) {
            heard += began == 'T' ? 'M' : 'm';
            // The digit is the number of touches in this one call, which shows whether fingers
            // arrive together or split up.
            heard += std::to_string(ts.size());
        };
        l->onTouchesEnded = [&, began](const std::vector<Touch*>&, TouchEvent&) { heard += began == 'T' ? 'E' : 'e'; };
    };
    auto* taker = TouchListener::create();
    record(taker, 'T', true);
    EventDispatcher::instance().addListenerWithSceneGraphPriority(taker, top);
    auto* below = TouchListener::create();
    record(below, 'l', false);
    EventDispatcher::instance().addListenerWithSceneGraphPriority(below, low);

    Touch first{1, {10, 10}, {10, 10}, {10, 10}};
    Touch second{2, {20, 20}, {20, 20}, {20, 20}};
    Director& d = Director::instance();
    d.dispatchTouches(TouchPhase::Began, {&first});
    d.dispatchTouches(TouchPhase::Began, {&second});
    // The first began gives "T" and stops there. The second makes it "TT", length 2, so it is not
    // stopped and the lower listener adds l.
    EXPECT_EQ(heard, "TTl") << "the second finger is free: both hear its began";
    heard.clear();
    d.dispatchTouches(TouchPhase::Moved, {&first, &second});
    EXPECT_EQ(heard, "M1M1m1") << "the taker hears its own finger alone, then both hear the free one";
    heard.clear();
    d.dispatchTouches(TouchPhase::Ended, {&first});
    EXPECT_EQ(heard, "E");

    // A taker that leaves the scene takes the rest of its touch with it.
    Touch third{3, {10, 10}, {10, 10}, {10, 10}};
    // Needed for the stop condition: with text left over, the taker would not stop the third
    // finger and the lower listener would hear it too.
    heard.clear();
    d.dispatchTouches(TouchPhase::Began, {&third});
    ASSERT_EQ(heard, "T");
    top->removeFromParent();
    heard.clear();
    // The lower listener never heard this finger begin, so it must not receive its move or end
    // either, even though the taker is gone.
    d.dispatchTouches(TouchPhase::Moved, {&third});
    d.dispatchTouches(TouchPhase::Ended, {&third});
    EXPECT_EQ(heard, "");
    d.dispatchTouches(TouchPhase::Began, {&third});
    EXPECT_EQ(heard, "l") << "the id is free again after its end";
}

TEST_F(DispatchTest, ListenersOfNodesOutsideTheRunningSceneHearNothing)
{
    // No parent holds this node, so the test's own reference keeps it alive while its listener is
    // registered.
    RefPtr<Node> loose = Node::create();
    listen(loose.get(), 'x');
    touch();
    EXPECT_EQ(heard, "");
}
