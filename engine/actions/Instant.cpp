#include "engine/actions/Instant.h"

#include "engine/scene/Node.h"

namespace engine {


Show* Show::create() { return autoreleased(new Show()); }
void Show::execute() { m_target->setVisible(true); }

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::execute() { m_target->setVisible(false); }

Place* Place::create(Vec2 position)
{
    auto* p = new Place();
    p->m_position = position;
    return autoreleased(p);
}
void Place::execute() { m_target->setPosition(m_position); }

CallFunc* CallFunc::create(std::function<void()> fn)
{
    auto* c = new CallFunc();
    c->m_fn = std::move(fn);
    return autoreleased(c);
}

void CallFunc::execute()
{
    // The function may stop this very action or free the target's actions: keep ourselves alive.
    RefPtr<CallFunc> keep(this);
    std::function<void()> fn = m_fn;
    if (fn)
        fn();
}

} // namespace engine
