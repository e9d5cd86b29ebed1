/*
 * Keeps a tree of reference-counted nodes, turns their placement into transforms, and steps their
 * timers, updates and actions. A parent holds one reference to a child from addChild until
 * removeChild or its own destruction; the child's pointer back holds none. Entering and leaving
 * the running scene spreads down the tree through onEnter and onExit. Timers, updates and actions
 * are stamped with the shared tick when started, and the step methods pass over those whose stamp
 * is not below the tick they are given, so work started during a frame waits for a later one.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
std::uint64_t g_tick = 0;
// Shared by all nodes and only counted up, so a node that is removed and added again sorts behind
// its siblings of equal z-order.
std::uint64_t g_arrivalCounter = 0;
constexpr double kTimeEpsilon = 1e-6; // frames of 1/60 s summed in floating point must still fire on time
} // namespace

namespace frameclock {
std::uint64_t currentTick() { return g_tick; }
void setCurrentTick(std::uint64_t tick) { g_tick = tick; }
} // namespace frameclock

Node* Node::create()
{
    auto* node = new Node();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

// Children can outlive this node when something else holds a reference to them, so their parent
// pointer is cleared before the release. They get no onExit from here.
Node::~Node()
{
    EventDispatcher::instance().removeListenersForNode(this);
    for (auto& action : m_actions)
        action->detach();
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
}

// --- tree -----------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child)
        return;
    child->m_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder)
{
    // A child that already has a parent is ignored, not moved. It has to be removed first, which
    // also ends its actions and timers.
    if (!child || child->m_parent || child == this)
        return;
    child->retain();
    insertChild(child, localZOrder);
    // The child is linked before it enters, so its onEnter can already use parent().
    if (m_running)
        child->onEnter();
}

void Node::insertChild(Node* child, int z)
{
    child->m_parent = this;
    child->m_localZOrder = z;
    child->m_orderOfArrival = ++g_arrivalCounter;
    m_children.push_back(child);
    m_childrenDirty = true;
    changes::note();
}

void Node::removeFromParent()
{
    if (m_parent)
        m_parent->removeChild(this);
}

void Node::removeChild(Node* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    // onExit runs while the child is still linked, so it can still reach its parent.
    if (child->m_running)
        child->onExit();
    // A removed node stops for good: its actions and timers go with it.
    child->stopAllActions();
    child->unscheduleAllCallbacks();
    child->m_parent = nullptr;
    m_children.erase(it);
    m_childrenDirty = true;
    changes::note();
    // Comes last because dropping the parent's reference may destroy the child.
    child->release();
}

void Node::removeAllChildren()
{
    while (!m_children.empty())
        removeChild(m_children.back());
}

const std::vector<Node*>& Node::children() const
{
    // The reference returned is to the cached list, which is rewritten by the first call after a
    // change. A loop that adds, removes or reorders children needs its own copy.
    sortChildrenIfNeeded();
    return m_sortedChildren;
}

void Node::sortChildrenIfNeeded() const
{
    if (!m_childrenDirty && m_sortedChildren.size() == m_children.size())
        return;
    // m_children keeps the order of arrival, so a copy is sorted. Children arriving as A (z 5), B
    // (z 0), C (z 0) come out as B, C, A.
    m_sortedChildren = m_children;
    std::stable_sort(m_sortedChildren.begin(), m_sortedChildren.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder)
            return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

void Node::setLocalZOrder(int z)
{
    if (m_localZOrder == z)
        return;
    m_localZOrder = z;
    if (m_parent)
        m_parent->m_childrenDirty = true;
    changes::note();
}

Node* Node::childByTag(int tag) const
{
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const
{
    for (Node* child : m_children)
        if (child->m_name == name)
            return child;
    return nullptr;
}

bool Node::isShown() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible)
            return false;
    return true;
}

// --- transforms -----------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const
{
    const Vec2 ap = anchorPointInPoints();
    float cs = 1, sn = 0; // unturned nodes (nearly all) need no sin/cos, and stay exact
    if (m_rotation != 0) {
        const double rad = static_cast<double>(m_rotation) * std::numbers::pi / 180.0;
        cs = static_cast<float>(std::cos(rad));
        sn = static_cast<float>(std::sin(rad));
    }
    // Clockwise rotation with y up: x' = x cos + y sin, y' = -x sin + y cos.
    Affine m;
    // At 90 degrees cs is 0 and sn is 1, so the point (1, 0) maps to (0, -1): a clockwise quarter
    // turn.
    m.a = cs * m_scaleX;
    m.b = -sn * m_scaleX;
    m.c = sn * m_scaleY;
    m.d = cs * m_scaleY;
    Vec2 origin = m_position;
    if (m_ignoreAnchorForPosition)
        origin = origin + ap;
    // Places the anchor on origin. With position (100, 50), anchor point (10, 5) and no turn,
    // scale 1 gives a translation of (90, 45) and scale 2 gives (80, 40); the anchor lands on
    // (100, 50) both times.
    m.tx = origin.x - (m.a * ap.x + m.c * ap.y);
    m.ty = origin.y - (m.b * ap.x + m.d * ap.y);
    return m;
}

Affine Node::nodeToWorldTransform() const
{
    Affine t = nodeToParentTransform();
    // Parents multiply from the left, so the node's own transform is applied first and the root's
    // last.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

Rect Node::worldBoundingBox() const
{
    return nodeToWorldTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

// --- running state --------------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children enter, so that a child added during the loop is entered by addChild.
    // The loop runs over a copy because such an addition could reallocate m_children.
    m_running = true;
    for (Node* child : std::vector<Node*>(m_children))
        child->onEnter();
}

void Node::onExit()
{
    m_running = false;
    for (Node* child : std::vector<Node*>(m_children))
        child->onExit();
}

// --- timers ---------------------------------------------------------------------------------------

void Node::scheduleOnce(std::function<void()> fn, float delay, const std::string& key)
{
    // No repeats: it fires once, `delay` from now (a delay of 0 fires on the next frame).
    schedule([fn = std::move(fn)](float) { fn(); }, 0.0f, 0, delay, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay, const std::string& key)
{
    // A key names one timer per node, so scheduling it again replaces the old timer and starts its
    // time from zero.
    unschedule(key);
    Timer t;
    t.key = key;
    t.callback = std::move(fn);
    t.interval = std::max(0.0f, interval);
    t.repeat = repeat;
    t.nextFire = delay > 0 ? delay : t.interval;
    t.armedAtTick = g_tick;
    m_timers.push_back(std::move(t));
}

void Node::unschedule(const std::string& key)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.key == key; });
}

bool Node::isScheduled(const std::string& key) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.key == key; });
}

void Node::unscheduleAllTimers() { m_timers.clear(); }

void Node::unscheduleAllCallbacks()
{
    unscheduleAllTimers();
    unscheduleUpdate();
}

void Node::scheduleUpdate()
{
    // Asking again while already scheduled keeps the old stamp, so the update does not miss a
    // frame.
    if (!m_updateScheduled)
        m_updateArmedAtTick = g_tick;
    m_updateScheduled = true;
    m_updateFollows = false;
}

void Node::scheduleFollowingUpdate()
{
    // scheduleUpdate clears m_updateFollows, so the flag has to be set after it.
    scheduleUpdate();
    m_updateFollows = true;
}

void Node::unscheduleUpdate() { m_updateScheduled = false; }

void Node::stepUpdate(double dt, std::uint64_t tick)
{
    if (m_updateScheduled && m_updateArmedAtTick < tick)
        update(static_cast<float>(dt));
}

void Node::stepTimers(double dt, std::uint64_t tick)
{
    // Callbacks may add, cancel or replace timers of this node: work on keys, re-find each time.
    std::vector<std::string> keys;
    keys.reserve(m_timers.size());
    for (const Timer& t : m_timers)
        if (t.armedAtTick < tick)
            keys.push_back(t.key);
    for (const std::string& key : keys) {
        auto it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.key == key; });
        if (it == m_timers.end() || it->armedAtTick >= tick)
            continue;
        it->elapsed += dt;
        // A long frame catches up with several calls. With interval 0.5 and dt 1.2, the timer
        // fires for 0.5 and 1.0, then waits for 1.5.
        while (it != m_timers.end() && it->elapsed + kTimeEpsilon >= it->nextFire) {
            // fired counts earlier calls, so repeat 0 is last at the first call and repeat 2 gives
            // three calls.
            const bool last = it->repeat != kRepeatForever && it->fired >= it->repeat;
            // Copied because the callback may cancel its own timer, which would destroy the
            // function while it runs.
            const std::function<void(float)> callback = it->callback;
            const double elapsed = it->elapsed;
            ++it->fired;
            // The bookkeeping is finished before the call, so a callback that schedules the same
            // key again is not undone afterwards.
            if (last) {
                m_timers.erase(it);
                it = m_timers.end();
            } else {
                it->nextFire += it->interval > 0 ? it->interval : 0;
                if (it->interval <= 0)
                    it->nextFire = elapsed + kTimeEpsilon * 2; // every frame, never twice in one
            }
            callback(static_cast<float>(dt));
            if (!m_running)
                return;
            // The callback may have changed m_timers, so the old iterator cannot be used. A timer
            // replaced under the same key carries a fresh stamp and waits for a later tick.
            it = std::find_if(m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.key == key; });
            if (it == m_timers.end() || it->armedAtTick >= tick)
                break;
        }
    }
}

// --- actions --------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    m_actions.emplace_back(action);
    // Runs parallel to m_actions, index for index; both lists must grow and shrink together.
    m_actionArmedAtTick.push_back(g_tick);
    action->startWithTarget(this);
    return action;
}

void Node::stopAllActions()
{
    // The list is emptied before the detaching starts, so the node already counts no running
    // actions while the old ones are let go.
    auto actions = std::move(m_actions);
    m_actions.clear();
    m_actionArmedAtTick.clear();
    for (auto& action : actions)
        action->detach();
}

void Node::stopAction(Action* action)
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].get() == action) {
            // Holds a reference so the action survives its removal from the list until detach has
            // run.
            RefPtr<Action> keep = m_actions[i];
            m_actions.erase(m_actions.begin() + static_cast<std::ptrdiff_t>(i));
            m_actionArmedAtTick.erase(m_actionArmedAtTick.begin() + static_cast<std::ptrdiff_t>(i));
            keep->detach();
            return;
        }
    }
}

void Node::stopActionByTag(int tag)
{
    for (auto& action : m_actions)
        if (action->tag() == tag) {
            // Stops the first match and returns at once, because stopAction erases from the list
            // being looped over.
            stopAction(action.get());
            return;
        }
}

std::size_t Node::numberOfRunningActions() const { return m_actions.size(); }

void Node::stepActions(double dt, std::uint64_t tick)
{
    // Snapshot: an action's callback may stop or start actions on this node.
    std::vector<RefPtr<Action>> current;
    current.reserve(m_actions.size());
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (m_actionArmedAtTick[i] < tick)
            current.push_back(m_actions[i]);
    for (auto& action : current) {
        if (action->target() != this)
            continue; // stopped meanwhile
        action->advance(dt);
        // advance may already have stopped the action, so the target is checked again.
        if (action->isDone() && action->target() == this)
            stopAction(action.get());
        // An action may have taken the node out of the running scene; the rest of the snapshot is
        // then dropped.
        if (!m_running)
            return;
    }
}

} // namespace engine
