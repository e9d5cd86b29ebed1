#pragma once
// Timed actions run on a node. An action is started on its target by Node::runAction and then
// advanced once per frame by the director; it first advances on the frame after it was started.
// Timing is exact to the frame: an action of duration d completes on the first frame at which d
// seconds have passed, and the time left over in that frame goes on to whatever follows it
// (the next action of a sequence, the next turn of a repeat).
#include "engine/core/Ref.h"

#include <string>

namespace engine {

class Node;

class Action : public Ref {
public:
    virtual const char* className() const = 0;
    /// Short description for dumps, e.g. "Sequence(DelayTime(2),RotateTo(1440,1))".
    virtual std::string describe() const { return className(); }
    virtual void startWithTarget(Node* target);
    /// Advances by dt seconds. Returns the part of dt left over once the action completed, else 0.
    virtual double advance(double dt) = 0;
    /// Stops the action where it is (no final step); the target is forgotten.
    virtual void detach() { m_target = nullptr; }
    bool isDone() const { return m_done; }
    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    /// Seconds the action lasts; actions that never end report a negative value.
    virtual double duration() const { return 0; }

protected:
    Action() = default;
    Node* m_target = nullptr;
    bool m_done = false;
    int m_tag = -1;
};

/// Base of actions that last a fixed time and report progress 0..1 through update().
class IntervalAction : public Action {
public:
    double duration() const override { return m_duration; }
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double elapsed() const { return m_elapsed; }
    /// t runs from 0 to 1 over the duration; 1 is always reached on the last step.
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(double duration) : m_duration(duration < 0 ? 0 : duration) {}
    /// Called once after the final update(1).
    virtual void onComplete() {}
    double m_duration;
    double m_elapsed = 0;
};

/// Base of actions that happen at one instant.
class InstantAction : public Action {
public:
    double advance(double dt) override;

protected:
    virtual void execute() = 0;
};

/// Seconds compared with this tolerance, so that 1/60 s frames summed in floating point land on time.
inline constexpr double kActionTimeEpsilon = 1e-6;

std::string formatSeconds(double s);

} // namespace engine
