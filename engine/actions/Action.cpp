/*
 * Keeps the clock for interval and instant actions: starting resets it, and each advance uses what
 * it needs of the frame's time and returns the rest.
 */
#include "engine/actions/Action.h"

#include <cstdio>

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_done = false;
}

void IntervalAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0;
}

double IntervalAction::advance(double dt)
{
    if (m_done)
        return dt;
    m_elapsed += dt;
    // A duration of 0 also ends here on its first advance, so the division below never meets a
    // zero divisor.
    if (m_elapsed + kActionTimeEpsilon >= m_duration) {
        // With a duration of 0.5 s and 0.6 s elapsed, 0.1 s is returned; ending slightly early
        // within the tolerance returns 0.
        const double left = m_elapsed > m_duration ? m_elapsed - m_duration : 0.0;
        m_elapsed = m_duration;
        update(1.0f);
        if (!m_target)
            return 0; // a callback stopped us
        m_done = true;
        onComplete();
        return left;
    }
    update(static_cast<float>(m_elapsed / m_duration));
    return 0;
}

double InstantAction::advance(double dt)
{
    if (m_done)
        return dt;
    m_done = true;
    execute();
    return dt;
}

std::string formatSeconds(double s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

} // namespace engine
