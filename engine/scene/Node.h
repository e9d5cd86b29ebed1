#pragma once
// The scene-graph node: a tree with transform, opacity, visibility, tag, name and z-order,
// plus the node's own timers, per-frame update and running actions.
//
// Transform convention (y upwards, rotation in degrees clockwise):
//   parent <- node = T(position) * R(rotation) * S(scaleX, scaleY) * T(-anchorInPoints)
// and, for nodes that ignore the anchor for their position (layers, scenes),
//   parent <- node = T(position + anchorInPoints) * R * S * T(-anchorInPoints),
// so their position names the lower-left corner while the anchor stays the pivot of scale and rotation.
#include "engine/core/Changes.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class FieldSink;
class Renderer;

/// A node's timer (one-shot or repeating), keyed by a name unique per node.
struct Timer {
    std::string key;
    std::function<void(float)> callback;
    double interval = 0;      ///< seconds between ticks after the first
    unsigned repeat = 0;      ///< ticks after the first; kRepeatForever for no end
    unsigned fired = 0;
    double elapsed = 0;       ///< seconds since scheduling
    double nextFire = 0;      ///< elapsed time of the next tick
    std::uint64_t armedAtTick = 0;
};

class Node : public Ref {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    static constexpr int kInvalidTag = -1;

    /// Autoreleased empty node, or null.
    static Node* create();
    virtual bool init() { return true; }
    /// The class name dumps and tests show ("Node", "Sprite", a screen's own class name).
    virtual const char* className() const { return "Node"; }
    /// The node's own named values for dumps (a screen's counters and flags); plain nodes have none.
    virtual void describeFields(FieldSink& /*sink*/) const {}

    // --- tree ---------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    /// Detaches the node from its parent; its timers and actions stop (it leaves the running scene).
    void removeFromParent();
    void removeChild(Node* child);
    void removeAllChildren();
    Node* parent() const { return m_parent; }
    /// Children in drawing order: by z-order, equal z-orders in order of arrival.
    const std::vector<Node*>& children() const;
    /// Children in order of arrival (stable index for dump paths).
    const std::vector<Node*>& childrenInArrivalOrder() const { return m_children; }
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;

    // --- properties ---------------------------------------------------------------------------
    void setPosition(Vec2 p) { changes::set(m_position, p); }
    void setPosition(float x, float y) { changes::set(m_position, Vec2{x, y}); }
    Vec2 position() const { return m_position; }
    void setAnchorPoint(Vec2 a) { changes::set(m_anchor, a); }
    Vec2 anchorPoint() const { return m_anchor; }
    Vec2 anchorPointInPoints() const { return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height}; }
    virtual void setContentSize(Size s) { changes::set(m_contentSize, s); }
    Size contentSize() const { return m_contentSize; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy)
    {
        changes::set(m_scaleX, sx);
        changes::set(m_scaleY, sy);
    }
    void setScaleX(float s) { changes::set(m_scaleX, s); }
    void setScaleY(float s) { changes::set(m_scaleY, s); }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    /// Degrees, clockwise.
    void setRotation(float degrees) { changes::set(m_rotation, degrees); }
    float rotation() const { return m_rotation; }
    /// 0 (transparent) to 255 (opaque); children are drawn with their parents' opacity multiplied in.
    void setOpacity(std::uint8_t o) { changes::set(m_opacity, o); }
    std::uint8_t opacity() const { return m_opacity; }
    void setColor(Color3B c) { changes::set(m_color, c); }
    Color3B color() const { return m_color; }
    void setVisible(bool v) { changes::set(m_visible, v); }
    bool isVisible() const { return m_visible; }
    /// Visible itself and through all its ancestors.
    bool isShown() const;
    void setTag(int tag) { m_tag = tag; }
    int tag() const { return m_tag; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& name() const { return m_name; }
    /// Changing the z-order re-sorts the parent's drawing order.
    void setLocalZOrder(int z);
    int localZOrder() const { return m_localZOrder; }
    /// Limits what the node and its children draw to a rectangle of the parent's space (to its box
    /// on the target, should the parents turn it); none by default. Touches and boxes are not affected.
    void setClipRect(std::optional<Rect> r) { changes::set(m_clipRect, r); }
    const std::optional<Rect>& clipRect() const { return m_clipRect; }
    void setIgnoreAnchorPointForPosition(bool ignore) { changes::set(m_ignoreAnchorForPosition, ignore); }
    bool ignoresAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }

    // --- transforms ---------------------------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    /// The content rectangle after position, anchor, scale and rotation, in the parent's space.
    /// A node at scale 0 gives the single point at its position.
    Rect boundingBox() const;
    /// The same in world (screen) space.
    Rect worldBoundingBox() const;

    // --- life in the running scene ------------------------------------------------------------
    /// True while the node is part of the running scene: only then do its timers, update, actions
    /// and listeners run.
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onExit();

    // --- timers and the per-frame update ------------------------------------------------------
    /// Calls fn once, `delay` seconds from now (on the first frame at which that time has passed).
    void scheduleOnce(std::function<void()> fn, float delay, const std::string& key);
    /// Calls fn(dt) every `interval` seconds: the first tick comes `delay` seconds from now when delay > 0,
    /// else one interval from now; then `repeat` further ticks (kRepeatForever: no end). Interval 0: every frame.
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(std::function<void(float)> fn, float interval, const std::string& key)
    {
        schedule(std::move(fn), interval, kRepeatForever, 0.0f, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Cancels every timer of the node (not its update, not its actions).
    void unscheduleAllTimers();
    /// Cancels every timer and the per-frame update (actions keep running).
    void unscheduleAllCallbacks();
    void scheduleUpdate();
    /// A per-frame update that only follows values written elsewhere (settings a host writes): it
    /// changes nothing by itself, so it keeps no host awake (Director::hasWork). Whoever writes such
    /// a value notes a change (engine/core/Changes.h), and the host steps and draws again.
    void scheduleFollowingUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return m_updateScheduled; }
    /// True for an update from scheduleFollowingUpdate.
    bool updateOnlyFollows() const { return m_updateScheduled && m_updateFollows; }
    /// The per-frame update, while scheduled.
    virtual void update(float /*dt*/) {}
    const std::vector<Timer>& timers() const { return m_timers; }

    // --- actions ------------------------------------------------------------------------------
    /// Starts the action on this node (takes a reference); it first advances on the next frame.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    std::size_t numberOfRunningActions() const;
    const std::vector<RefPtr<Action>>& actions() const { return m_actions; }

    // --- drawing ------------------------------------------------------------------------------
    /// Draws the node's own content (not its children); nodeToTarget maps the node's own space into
    /// the renderer's target space and opacity is the node's opacity with its parents' multiplied in.
    /// Plain nodes draw nothing.
    virtual void draw(Renderer& /*renderer*/, const Affine& /*nodeToTarget*/, std::uint8_t /*opacity*/) {}

    // --- per-frame stepping, called by the director for running nodes ---------------------------
    void stepActions(double dt, std::uint64_t tick);
    void stepUpdate(double dt, std::uint64_t tick);
    void stepTimers(double dt, std::uint64_t tick);

protected:
    Node();
    ~Node() override;

private:
    void insertChild(Node* child, int z);
    void sortChildrenIfNeeded() const;

    Vec2 m_position;
    Vec2 m_anchor{0, 0};
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    std::uint8_t m_opacity = 255;
    Color3B m_color = Color3B::white();
    bool m_visible = true;
    bool m_ignoreAnchorForPosition = false;
    std::optional<Rect> m_clipRect;
    int m_tag = kInvalidTag;
    std::string m_name;
    int m_localZOrder = 0;
    std::uint64_t m_orderOfArrival = 0;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;               // owned: one reference each, order of arrival
    mutable std::vector<Node*> m_sortedChildren; // drawing order
    mutable bool m_childrenDirty = false;
    bool m_running = false;

    std::vector<Timer> m_timers;
    bool m_updateScheduled = false;
    bool m_updateFollows = false;
    std::uint64_t m_updateArmedAtTick = 0;
    std::vector<RefPtr<Action>> m_actions;
    std::vector<std::uint64_t> m_actionArmedAtTick;
};

} // namespace engine
