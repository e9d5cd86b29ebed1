/*
 * Runs child actions in order, side by side or repeatedly, while acting as a single action towards
 * the caller. Sequence and the repeats hand the time a finished child leaves over to the next
 * child or turn, whereas Spawn gives every unfinished child the same dt. After a child has
 * advanced, m_target is tested, because a callback inside it may have detached the whole group.
 */
#include "engine/actions/Composite.h"

#include <algorithm>

namespace engine {



// --- ActionList -----------------------------------------------------------------------------------

void ActionList::adopt(const std::vector<Action*>& actions)
{
    for (Action* a : actions)
        if (a)
            m_actions.emplace_back(a);
}

std::string ActionList::describe() const
{
    std::string s = className();
    s += '(';
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (i)
            s += ',';
        s += m_actions[i]->describe();
    }
    s += ')';
    return s;
}

// The children forget the target too, so an interval child whose callback caused this sees null
// after its update and stops.
void ActionList::detach()
{
    Action::detach();
    for (auto& a : m_actions)
        a->detach();
}

// --- Sequence -------------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<Action*>& actions)
{
    auto* s = new Sequence();
    s->adopt(actions);
    return autoreleased(s);
}

double Sequence::duration() const
{
    double d = 0;
    for (const auto& a : m_actions) {
        // One endless child makes the whole sequence endless, so the sum so far is dropped.
        if (a->duration() < 0)
            return -1;
        d += a->duration();
    }
    return d;
}

void Sequence::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_index = 0;
    // Only the first child starts now. The others start when they are reached, so a move reads its
    // start position after the earlier children have changed it.
    if (!m_actions.empty())
        m_actions[0]->startWithTarget(target);
}

double Sequence::advance(double dt)
{
    if (m_done)
        return dt;
    if (m_actions.empty()) {
        m_done = true;
        return dt;
    }
    double remaining = dt;
    for (;;) {
        RefPtr<Action> current = m_actions[m_index];
        // With dt = 0.5 and a first child of 0.2 s, 0.3 s comes back and goes to the next child in
        // the same frame.
        const double left = current->advance(remaining);
        if (!m_target)
            return 0; // stopped from inside (a call-back stopped the node's actions)
        if (!current->isDone())
            return 0;
        if (++m_index == m_actions.size()) {
            m_done = true;
            return left;
        }
        m_actions[m_index]->startWithTarget(m_target);
        remaining = left;
    }
}

// --- Spawn ----------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<Action*> actions)
{
    auto* s = new Spawn();
    s->adopt(actions);
    return autoreleased(s);
}

double Spawn::duration() const
{
    double d = 0;
    for (const auto& a : m_actions) {
        if (a->duration() < 0)
            return -1;
        d = std::max(d, a->duration());
    }
    return d;
}

void Spawn::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    for (auto& a : m_actions)
        a->startWithTarget(target);
}

double Spawn::advance(double dt)
{
    if (m_done)
        return dt;
    bool allDone = true;
    // Begins at the most that can be left, and each child ending in this frame can lower it: with
    // dt = 0.5, rests of 0.4 and 0.1 give 0.1. With no children the group ends at once and returns
    // all of dt.
    double leftover = dt;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        RefPtr<Action> a = m_actions[i];
        if (a->isDone())
            continue;
        const double left = a->advance(dt);
        if (!m_target)
            return 0;
        if (a->isDone())
            leftover = std::min(leftover, left);
        else
            allDone = false;
    }
    if (!allDone)
        return 0;
    m_done = true;
    return leftover;
}

// --- Repeat ---------------------------------------------------------------------------------------

Repeat* Repeat::create(Action* action, unsigned times)
{
    auto* r = new Repeat();
    r->m_inner = action;
    r->m_times = times;
    return autoreleased(r);
}

std::string Repeat::describe() const
{
    return "Repeat(" + (m_inner ? m_inner->describe() : std::string()) + "," + std::to_string(m_times) + ")";
}

double Repeat::duration() const
{
    if (!m_inner)
        return 0;
    const double d = m_inner->duration();
    // An endless inner action makes the repeat endless whatever the count; otherwise 0.5 s
    // repeated 4 times gives 2 s.
    return d < 0 ? -1 : d * m_times;
}

void Repeat::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_count = 0;
    if (m_inner)
        m_inner->startWithTarget(target);
}

double Repeat::advance(double dt)
{
    if (m_done)
        return dt;
    // A count of 0 ends here without using time, although startWithTarget has already started the
    // inner action.
    if (!m_inner || m_times == 0) {
        m_done = true;
        return dt;
    }
    double remaining = dt;
    for (;;) {
        const double left = m_inner->advance(remaining);
        if (!m_target)
            return 0;
        if (!m_inner->isDone())
            return 0;
        // The count rises before the test, so with m_times = 3 the inner action is restarted twice
        // and its third finish ends the repeat.
        if (++m_count >= m_times) {
            m_done = true;
            return left;
        }
        m_inner->startWithTarget(m_target);
        // An inner action of 0.1 s in a frame of 0.25 s finishes twice and is 0.05 s into its
        // third turn when the frame ends.
        remaining = left;
    }
}

void Repeat::detach()
{
    Action::detach();
    if (m_inner)
        m_inner->detach();
}

// --- RepeatForever --------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(Action* action)
{
    auto* r = new RepeatForever();
    r->m_inner = action;
    return autoreleased(r);
}

std::string RepeatForever::describe() const
{
    return "RepeatForever(" + (m_inner ? m_inner->describe() : std::string()) + ")";
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (m_inner)
        m_inner->startWithTarget(target);
}

// m_done is never set here, so children placed after this action in a sequence are not reached.
double RepeatForever::advance(double dt)
{
    if (!m_inner)
        return 0;
    double remaining = dt;
    for (;;) {
        const double left = m_inner->advance(remaining);
        if (!m_target)
            return 0;
        if (!m_inner->isDone())
            return 0;
        // The restart comes before the check below, so a turn put off to the next frame finds the
        // inner action ready to run.
        m_inner->startWithTarget(m_target);
        // A turn that took no time would loop for ever within one frame: one turn per frame then.
        if (left >= remaining)
            return 0;
        remaining = left;
    }
}

void RepeatForever::detach()
{
    Action::detach();
    if (m_inner)
        m_inner->detach();
}

} // namespace engine
