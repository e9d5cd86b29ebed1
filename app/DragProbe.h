#pragma once
// Pick, drag with a probe, drop. The probe is an unseen sprite (a screen's `dragMarker`) that follows
// the finger while a picked piece is dragged; the drop is judged by where the probe's rectangle lies,
// not by the point where the finger lifts. A pick released without any movement is no drop at all:
// the probe would still lie wherever the previous drag left it.
#include "engine/scene/Sprite.h"

namespace app {

class DragProbe {
public:
    DragProbe() = default;
    explicit DragProbe(engine::Sprite* marker) : m_marker(marker) {}

    /// A new pick: the probe waits for the finger to move.
    void pick() { m_moved = false; }
    /// The finger moved to p (in the probe's parent space); the probe follows it.
    void follow(engine::Vec2 p)
    {
        m_marker->setPosition(p);
        m_moved = true;
    }
    /// True when the finger moved since the pick, so that the end of the touch is a drop.
    bool isDrop() const { return m_moved; }
    /// Where the probe lies now.
    engine::Rect rect() const { return m_marker->boundingBox(); }
    /// The probe's rectangle meets the box of `target`.
    bool over(const engine::Node* target) const
    {
        return target && m_marker->boundingBox().intersectsRect(target->boundingBox());
    }
    /// The probe's rectangle meets the box of any of `targets`.
    template <class Targets>
    bool overAny(const Targets& targets) const
    {
        for (const engine::Node* t : targets)
            if (over(t))
                return true;
        return false;
    }

private:
    engine::Sprite* m_marker = nullptr;
    bool m_moved = false;
};

} // namespace app
