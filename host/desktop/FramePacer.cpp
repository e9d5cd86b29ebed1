/*
 * Banks elapsed clock time and pays it out in whole steps, keeping the remainder for the next
 * call.
 */
#include "host/desktop/FramePacer.h"

#include <algorithm>

namespace host {

void FramePacer::restart(double now)
{
    m_last = now;
    m_owed = 0;
    m_started = true;
}

int FramePacer::take(double now, double step)
{
    if (!m_started)
        restart(now);
    // A clock that steps back owes nothing rather than taking time away.
    m_owed += std::max(0.0, now - m_last);
    m_last = now;
    if (!(step > 0)) {
        m_owed = 0;
        return 1;
    }
    int steps = 0;
    while (m_owed >= step && steps < kMaxCatchUpSteps) {
        m_owed -= step;
        ++steps;
    }
    // With steps of 0.25 s, a 3 s stall runs four and leaves 2 s, cut to 0.25 s, so one step stays
    // due.
    if (steps == kMaxCatchUpSteps)
        m_owed = std::min(m_owed, step);
    return steps;
}

double FramePacer::untilNext(double step) const { return std::max(0.0, step - m_owed); }

} // namespace host
