/*
 * Changes a node's position, scale, rotation, visibility or opacity over time. startWithTarget
 * notes the node's current value, then IntervalAction::advance calls update with the progress t,
 * from which the new value is worked out. Because the start value is read again on each start, a
 * repeated action continues from wherever the node is by then. EaseBackOut sets nothing itself: it
 * bends t and passes it to an inner action's update.
 */
#include "engine/actions/Interval.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

std::string fmt(float v) { return formatSeconds(v); }
} // namespace

DelayTime* DelayTime::create(double seconds) { return autoreleased(new DelayTime(seconds)); }

// --- MoveTo / MoveBy --------------------------------------------------------------------------------

MoveTo* MoveTo::create(double seconds, Vec2 to)
{
    auto* m = new MoveTo(seconds);
    m->m_to = to;
    return autoreleased(m);
}

std::string MoveTo::describe() const
{
    // className() lets MoveBy share this text. For MoveBy, m_to is worked out on starting, so a
    // started one prints its absolute end point, not its delta.
    return std::string(className()) + "(" + formatSeconds(m_duration) + "," + fmt(m_to.x) + "," + fmt(m_to.y) + ")";
}

void MoveTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_from = target->position();
}

void MoveTo::update(float t) { m_target->setPosition(m_from + (m_to - m_from) * t); }

MoveBy* MoveBy::create(double seconds, Vec2 delta)
{
    auto* m = new MoveBy(seconds);
    m->m_delta = delta;
    return autoreleased(m);
}

void MoveBy::startWithTarget(Node* target)
{
    MoveTo::startWithTarget(target);
    // Needs m_from, which the base call has just read. Each restart adds the delta again: from 0
    // with a delta of 10, the turns end at 10, 20 and 30.
    m_to = m_from + m_delta;
}

// --- ScaleTo --------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(double seconds, float sx, float sy)
{
    auto* s = new ScaleTo(seconds);
    s->m_toX = sx;
    s->m_toY = sy;
    return autoreleased(s);
}

std::string ScaleTo::describe() const
{
    return "ScaleTo(" + formatSeconds(m_duration) + "," + fmt(m_toX) + "," + fmt(m_toY) + ")";
}

void ScaleTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_fromX = target->scaleX();
    m_fromY = target->scaleY();
}

void ScaleTo::update(float t)
{
    m_target->setScale(m_fromX + (m_toX - m_fromX) * t, m_fromY + (m_toY - m_fromY) * t);
}

// --- RotateTo / RotateBy --------------------------------------------------------------------------

RotateTo* RotateTo::create(double seconds, float degrees)
{
    auto* r = new RotateTo(seconds);
    r->m_to = degrees;
    return autoreleased(r);
}

std::string RotateTo::describe() const { return "RotateTo(" + formatSeconds(m_duration) + "," + fmt(m_to) + ")"; }

void RotateTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // fmod keeps the sign, so 730 becomes 10 and -370 becomes -10.
    m_start = std::fmod(target->rotation(), 360.0f);
    m_diff = m_to - m_start;
    // From 350 to 10 the difference of -340 becomes 20, so the node turns forward and ends at 370.
    // As just one turn is taken off, going from 0 to 1440 still turns through 1080 degrees.
    if (m_diff > 180.0f)
        m_diff -= 360.0f;
    else if (m_diff < -180.0f)
        m_diff += 360.0f;
}

void RotateTo::update(float t) { m_target->setRotation(m_start + m_diff * t); }

RotateBy* RotateBy::create(double seconds, float degrees)
{
    auto* r = new RotateBy(seconds);
    r->m_delta = degrees;
    return autoreleased(r);
}

std::string RotateBy::describe() const { return "RotateBy(" + formatSeconds(m_duration) + "," + fmt(m_delta) + ")"; }

void RotateBy::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // The angle is not reduced as in RotateTo, so repeated turns add up and a delta of 720 makes
    // two full turns.
    m_start = target->rotation();
}

void RotateBy::update(float t) { m_target->setRotation(m_start + m_delta * t); }

// --- Blink ----------------------------------------------------------------------------------------

Blink* Blink::create(double seconds, unsigned blinks)
{
    auto* b = new Blink(seconds);
    // At least one blink is kept, since update divides by this count.
    b->m_blinks = blinks == 0 ? 1 : blinks;
    return autoreleased(b);
}

std::string Blink::describe() const
{
    return "Blink(" + formatSeconds(m_duration) + "," + std::to_string(m_blinks) + ")";
}

void Blink::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    const float slice = 1.0f / static_cast<float>(m_blinks);
    // With 2 blinks a slice is 0.5: t = 0.6 leaves 0.1, hidden, and t = 0.8 leaves 0.3, shown. At
    // t = 1 nothing is left, which hides the node until onComplete restores it.
    const float m = std::fmod(t, slice);
    m_target->setVisible(m > slice / 2.0f);
}

// This runs when the duration has passed; a blink detached earlier leaves the node as the last
// update set it.
void Blink::onComplete() { m_target->setVisible(m_originalVisible); }

// --- FadeTo ---------------------------------------------------------------------------------------

FadeTo* FadeTo::create(double seconds, std::uint8_t opacity)
{
    auto* f = new FadeTo(seconds);
    f->m_to = opacity;
    return autoreleased(f);
}

void FadeTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    m_from = target->opacity();
}

void FadeTo::update(float t)
{
    // Fading from 255 to 0, t = 0.25 gives 191.25, which is rounded to 191.
    const float v = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
    m_target->setOpacity(static_cast<std::uint8_t>(std::lround(v)));
}

// --- EaseBackOut ----------------------------------------------------------------------------------

EaseBackOut* EaseBackOut::create(IntervalAction* inner)
{
    auto* e = new EaseBackOut(inner ? inner->duration() : 0);
    e->m_inner = inner;
    return autoreleased(e);
}

std::string EaseBackOut::describe() const
{
    return "EaseBackOut(" + (m_inner ? m_inner->describe() : std::string()) + ")";
}

void EaseBackOut::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // The inner action records its start values here. Its own advance is not called, so its clock
    // stays at 0 and its onComplete does not run.
    if (m_inner)
        m_inner->startWithTarget(target);
}

void EaseBackOut::update(float t)
{
    if (!m_inner)
        return;
    constexpr float overshoot = 1.70158f;
    const float u = t - 1.0f;
    // The curve starts at 0, passes 1 and comes back to it: at t = 0.5 it is about 1.09, so a move
    // from 0 to 100 is then near 109. From t = 1 on the result is exactly 1.
    m_inner->update(t >= 1.0f ? 1.0f : u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f);
}

void EaseBackOut::detach()
{
    IntervalAction::detach();
    if (m_inner)
        m_inner->detach();
}

} // namespace engine
