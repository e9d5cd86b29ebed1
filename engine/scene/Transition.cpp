/*
 * Derives the fade from the elapsed share of the duration. Blackness peaks at the midpoint, where
 * sceneToDraw switches scenes, so the swap happens under full black.
 */
#include "engine/scene/Transition.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(double seconds, Scene* incoming)
{
    if (!incoming)
        return nullptr;
    auto* t = new TransitionFade();
    t->init();
    t->m_in = incoming;
    t->m_duration = std::max(0.0, seconds);
    t->autorelease();
    return t;
}

void TransitionFade::begin(Scene* outgoing) { m_out = outgoing; }

float TransitionFade::blackness() const
{
    if (m_duration <= 0)
        return 0;
    const double t = std::clamp(m_elapsed / m_duration, 0.0, 1.0);
    // Over 2 s, 0.5 s gives 0.5, 1 s gives 1, 1.5 s gives 0.5.
    return static_cast<float>(t < 0.5 ? t * 2 : (1 - t) * 2);
}

Scene* TransitionFade::sceneToDraw() const
{
    if (m_duration > 0 && m_elapsed < m_duration / 2 && m_out)
        return m_out.get();
    return m_in.get();
}

} // namespace engine
