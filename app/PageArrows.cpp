/*
 * Runs a pair of page arrows: pressed turns a touch into a step, turn carries that step out, and
 * dimEnds sets the arrows for a page shown without a turn.
 */
#include "app/PageArrows.h"

#include "app/AssetCatalog.h"

namespace app {

void PageArrows::dimEnds(int page) const
{
    if (page >= m_def.last)
        Screen::dim(m_next);
    if (page <= m_def.first)
        Screen::dim(m_prev);
}

int PageArrows::pressed(const Screen& screen, engine::Vec2 p) const
{
    if (screen.touchLock)
        return 0;
    if (Screen::inside(m_next, p) && Screen::isLit(m_next))
        return +1;
    if (Screen::inside(m_prev, p) && Screen::isLit(m_prev))
        return -1;
    return 0;
}

void PageArrows::turn(Screen& screen, int step, int& page, const char* unlockName, std::function<void()> unlock) const
{
    // step is the +1 or -1 that pressed gave; a 0 must not reach this, as it would count as
    // previous.
    engine::Sprite* arrow = step > 0 ? m_next : m_prev;
    engine::Sprite* other = step > 0 ? m_prev : m_next;
    screen.lockTouches(m_def.lockSeconds, unlockName, std::move(unlock));
    page += step;
    Screen::playEffect(asset::ButtonSound());
    arrow->runAction(Screen::pulseBetween(m_def.pressedScale * screen.sm, m_def.restingScale * screen.sm));
    Screen::light(other);
    // Tested after the step: with last = 5, going from 4 to 5 dims next.
    if ((step > 0 && page >= m_def.last) || (step < 0 && page <= m_def.first))
        Screen::dim(arrow);
}

} // namespace app
