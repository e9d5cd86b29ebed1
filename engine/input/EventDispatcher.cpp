/*
 * Keeps a flat list of registered listeners and ranks it anew by walking the scene tree whenever
 * an event has to go down it, so a changed z order or parent counts from the next event on. A
 * touch event is split first: fingers with an entry in m_owners go to that listener, the others go
 * down the ranked list until one stops the event. Key events have no owners. Callbacks may
 * unregister listeners or switch the dispatcher off, so both paths walk a snapshot that holds
 * references and check again before each call.
 */
#include "engine/input/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

TouchListener* TouchListener::create()
{
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyboardListener* KeyboardListener::create()
{
    auto* l = new KeyboardListener();
    l->autorelease();
    return l;
}

EventDispatcher& EventDispatcher::instance()
{
    static EventDispatcher dispatcher;
    return dispatcher;
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    // A listener belongs to one node at a time: while m_node is set a second registration does
    // nothing, so moving it needs removeListener() first.
    if (!listener || !node || listener->m_node)
        return;
    listener->m_node = node;
    listener->m_serial = ++m_serial;
    m_listeners.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        if (it->get() == listener) {
            // Keeps the listener alive until the erase is complete, so if the list held the last
            // reference, its destruction finds m_listeners whole again.
            RefPtr<EventListener> keep = *it;
            keep->m_node = nullptr;
            m_listeners.erase(it);
            return;
        }
    }
}

// m_node is a plain pointer that holds no reference, so a node's listeners must be gone before the
// node is; otherwise orderedListeners() would call isRunning() on a dead node.
void EventDispatcher::removeListenersForNode(Node* node)
{
    std::erase_if(m_listeners, [node](const RefPtr<EventListener>& l) {
        if (l->m_node != node)
            return false;
        l->m_node = nullptr;
        return true;
    });
}

void EventDispatcher::removeAll()
{
    m_owners.clear();
    for (auto& l : m_listeners)
        l->m_node = nullptr;
    m_listeners.clear();
}

namespace {
// Drawing order: children with negative z, then the node, then the others; later means on top.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order, std::size_t& next)
{
    const auto& children = node->children();
    // Relies on children() being sorted by z, as the first loop stops at the first child that is
    // not negative. Children at z -1, 0 and 2 give: child -1 gets 0, the node 1, child 0 gets 2,
    // child 2 gets 3.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i)
        numberInDrawingOrder(children[i], order, next);
}
} // namespace

std::vector<EventDispatcher::Delivery> EventDispatcher::orderedListeners(EventListener::Kind kind, Node* root) const
{
    std::vector<Delivery> out;
    if (!root)
        return out;
    std::unordered_map<const Node*, std::size_t> order;
    std::size_t next = 0;
    numberInDrawingOrder(root, order, next);
    struct Ranked {
        Delivery d;
        std::size_t rank;
        std::uint64_t serial;
    };
    std::vector<Ranked> ranked;
    for (const auto& l : m_listeners) {
        if (l->kind() != kind || !l->m_node || !l->m_node->isRunning())
            continue;
        auto it = order.find(l->m_node);
        // A running node outside root's tree has no rank, so its listeners are left out.
        if (it == order.end())
            continue;
        ranked.push_back({{l, RefPtr<Node>(l->m_node)}, it->second, l->m_serial});
    }
    // Highest rank first, and on one node the earliest registered first: (rank 3, serial 5), (1,
    // 2), (3, 4) becomes (3, 4), (3, 5), (1, 2). Serials are unique, so no two entries tie.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.rank != b.rank)
            return a.rank > b.rank;
        return a.serial < b.serial;
    });
    out.reserve(ranked.size());
    for (auto& r : ranked)
        out.push_back(std::move(r.d));
    return out;
}

namespace {
const TouchListener::Callback* callbackFor(TouchListener* l, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: return &l->onTouchesBegan;
    case TouchPhase::Moved: return &l->onTouchesMoved;
    case TouchPhase::Ended: return &l->onTouchesEnded;
    case TouchPhase::Cancelled: return &l->onTouchesCancelled;
    }
    return nullptr;
}

void call(TouchListener* l, TouchEvent& event)
{
    const TouchListener::Callback* cb = callbackFor(l, event.phase);
    if (cb && *cb) {
        const TouchListener::Callback copy = *cb; // the callback may unregister its own listener
        copy(event.touches, event);
    }
}
} // namespace

void EventDispatcher::dispatchTouchEvent(TouchEvent& event, Node* root)
{
    if (!m_enabled || event.touches.empty())
        return;
    const bool began = event.phase == TouchPhase::Began;
    const bool last = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled;

    // Touches owned by the listener that stopped their began go to that listener alone.
    TouchEvent open{event.phase, {}, false};
    std::vector<std::pair<RefPtr<EventListener>, std::vector<Touch*>>> owned;
    for (Touch* t : event.touches) {
        // A began skips the lookup, because the erase below would leave a found iterator dangling.
        auto it = began ? m_owners.end() : m_owners.find(t->id);
        if (began)
            m_owners.erase(t->id); // a new finger with an old id starts free
        if (it == m_owners.end()) {
            open.touches.push_back(t);
            continue;
        }
        // Groups fingers by owner, so an owner of fingers 1 and 2 gets one call with both, while a
        // free finger 3 goes to open.
        auto o = std::find_if(owned.begin(), owned.end(), [&](const auto& e) { return e.first == it->second; });
        if (o == owned.end())
            owned.push_back({it->second, {t}});
        else
            o->second.push_back(t);
        if (last)
            m_owners.erase(it);
    }
    for (auto& [listener, touches] : owned) {
        if (!m_enabled || !listener->isRegistered() || !listener->node()->isRunning())
            continue; // an owner that left takes the rest of its touch with it
        // Has its own stopped flag: a stop by an owner affects neither the open touches nor
        // event.stopped.
        TouchEvent part{event.phase, touches, false};
        RefPtr<Node> keep(listener->node());
        call(static_cast<TouchListener*>(listener.get()), part);
    }
    if (open.touches.empty())
        return;

    for (Delivery& d : orderedListeners(EventListener::Kind::Touch, root)) {
        if (open.stopped)
            break;
        // Switched off, unregistered, or its node left the running scene during this event.
        if (!m_enabled || !d.listener->isRegistered() || !d.node->isRunning())
            continue;
        call(static_cast<TouchListener*>(d.listener.get()), open);
        // Only a stop during began claims fingers, and it claims every open one of the event. The
        // entry holds a reference, so it stays valid if the listener unregisters; the checks above
        // then drop the rest of the touch.
        if (open.stopped && began)
            for (Touch* t : open.touches)
                m_owners[t->id] = d.listener;
    }
    event.stopped = open.stopped;
}

void EventDispatcher::dispatchKeyEvent(KeyEvent& event, Node* root)
{
    if (!m_enabled)
        return;
    for (Delivery& d : orderedListeners(EventListener::Kind::Keyboard, root)) {
        // Tested before the first call too, so a key event that arrives already stopped reaches
        // nobody.
        if (event.stopped)
            break;
        if (!m_enabled || !d.listener->isRegistered() || !d.node->isRunning())
            continue;
        auto* l = static_cast<KeyboardListener*>(d.listener.get());
        const KeyboardListener::Callback& cb = event.released ? l->onKeyReleased : l->onKeyPressed;
        if (cb) {
            // The callback may assign a new function to the member it runs from; the copy outlives
            // that.
            const KeyboardListener::Callback call = cb;
            call(event.keyCode, event);
        }
    }
}

} // namespace engine
