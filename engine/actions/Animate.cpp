/*
 * Steps a sprite through a list of pictures and moves a progress display between two percentages.
 * Both get their progress from IntervalAction::advance; Animate turns it into a frame index and
 * touches the sprite only when that index changes. A target of another type is left as it is,
 * because the dynamic_cast then gives null.
 */
#include "engine/actions/Animate.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create(std::vector<std::string> frames, double delayPerFrame)
{
    auto* a = new Animation();
    a->m_frames = std::move(frames);
    for (const std::string& frame : a->m_frames)
        if (Texture* picture = TextureCache::instance().addImage(frame))
            a->m_pictures.emplace_back(picture);
    a->m_delay = delayPerFrame < 0 ? 0 : delayPerFrame;
    a->autorelease();
    return a;
}

Animate* Animate::create(Animation* animation)
{
    auto* a = new Animate(animation ? animation->duration() : 0);
    a->m_animation = animation;
    a->autorelease();
    return a;
}

std::string Animate::describe() const
{
    return "Animate(" + std::to_string(m_animation ? m_animation->frames().size() : 0) + "," +
           formatSeconds(m_animation ? m_animation->delayPerFrame() : 0) + ")";
}

void Animate::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // This value matches no frame, so a restart sets frame 0 again even if it was the last one
    // shown.
    m_shown = static_cast<std::size_t>(-1);
    showFrame(0);
}

void Animate::update(float t)
{
    if (!m_animation || m_animation->frames().empty())
        return;
    const std::size_t n = m_animation->frames().size();
    // With 4 frames, t = 0.5 gives frame 2. The epsilon stops a product just under a whole number
    // from showing the previous frame, and the min keeps t = 1 on frame 3.
    const double position = static_cast<double>(t) * static_cast<double>(n) + kActionTimeEpsilon;
    showFrame(std::min(n - 1, static_cast<std::size_t>(std::floor(position))));
}

void Animate::showFrame(std::size_t index)
{
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || !m_animation || index >= m_animation->frames().size() || index == m_shown)
        return;
    m_shown = index;
    sprite->setTextureWithRect(m_animation->frames()[index]);
}

ProgressFromTo* ProgressFromTo::create(double seconds, float fromPercent, float toPercent)
{
    auto* p = new ProgressFromTo(seconds);
    p->m_from = fromPercent;
    p->m_to = toPercent;
    p->autorelease();
    return p;
}

std::string ProgressFromTo::describe() const
{
    return "ProgressFromTo(" + formatSeconds(m_duration) + "," + formatSeconds(m_from) + "," + formatSeconds(m_to) + ")";
}

void ProgressFromTo::update(float t)
{
    if (auto* p = dynamic_cast<ProgressTimer*>(m_target))
        p->setPercentage(m_from + (m_to - m_from) * t);
}

} // namespace engine
