#pragma once
// Actions that last a time: delay, move, scale, rotate, blink, fade, and the back-out ease.
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

#include <cstdint>

namespace engine {

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(double seconds);
    const char* className() const override { return "DelayTime"; }
    std::string describe() const override { return "DelayTime(" + formatSeconds(m_duration) + ")"; }
    void update(float) override {}

private:
    using IntervalAction::IntervalAction;
};

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(double seconds, Vec2 to);
    const char* className() const override { return "MoveTo"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using IntervalAction::IntervalAction;
    Vec2 m_from, m_to;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(double seconds, Vec2 delta);
    const char* className() const override { return "MoveBy"; }
    void startWithTarget(Node* target) override;

private:
    using MoveTo::MoveTo;
    Vec2 m_delta;
};

/// Scales to a uniform scale, or to separate x and y scales.
class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(double seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(double seconds, float sx, float sy);
    const char* className() const override { return "ScaleTo"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using IntervalAction::IntervalAction;
    float m_fromX = 1, m_fromY = 1, m_toX = 1, m_toY = 1;
};

/// Turns to an angle (degrees, clockwise). The start angle is reduced modulo 360 and a difference
/// above 180 degrees (below -180) is reduced (raised) by one full turn, once.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(double seconds, float degrees);
    const char* className() const override { return "RotateTo"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using IntervalAction::IntervalAction;
    float m_to = 0, m_start = 0, m_diff = 0;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(double seconds, float degrees);
    const char* className() const override { return "RotateBy"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using IntervalAction::IntervalAction;
    float m_delta = 0, m_start = 0;
};

/// n blinks over the duration: in each slice the node is hidden for the first half and shown for
/// the second; at the end its visibility is restored to what it was at the start.
class Blink : public IntervalAction {
public:
    static Blink* create(double seconds, unsigned blinks);
    const char* className() const override { return "Blink"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    void onComplete() override;

private:
    using IntervalAction::IntervalAction;
    unsigned m_blinks = 1;
    bool m_originalVisible = true;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(double seconds, std::uint8_t opacity);
    const char* className() const override { return "FadeTo"; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using IntervalAction::IntervalAction;
    std::uint8_t m_from = 255, m_to = 255;
};

/// Runs an interval action with the back-out ease: it overshoots a little, then settles.
class EaseBackOut : public IntervalAction {
public:
    static EaseBackOut* create(IntervalAction* inner);
    const char* className() const override { return "EaseBackOut"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void detach() override;

private:
    using IntervalAction::IntervalAction;
    RefPtr<IntervalAction> m_inner;
};

} // namespace engine
