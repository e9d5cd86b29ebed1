#pragma once
// A progress display: shows a sprite's picture cut to a percentage. Only the bar type is supported:
// the picture is cut along the axes whose bar change rate is 1, growing from the midpoint.
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    /// Autoreleased progress display of the sprite's picture (its content size), or null without sprite.
    static ProgressTimer* create(Sprite* sprite);
    const char* className() const override { return "ProgressTimer"; }

    void setType(Type t) { changes::set(m_type, t); }
    Type type() const { return m_type; }
    /// Where the visible part starts, 0..1 on each axis (0, y: grows from the left edge).
    void setMidpoint(Vec2 m) { changes::set(m_midpoint, m); }
    Vec2 midpoint() const { return m_midpoint; }
    /// 1 on an axis: that axis is cut by the percentage; 0: shown whole.
    void setBarChangeRate(Vec2 r) { changes::set(m_barChangeRate, r); }
    Vec2 barChangeRate() const { return m_barChangeRate; }
    /// 0 to 100.
    void setPercentage(float p);
    float percentage() const { return m_percentage; }
    Sprite* sprite() const { return m_sprite.get(); }
    /// The visible part of the picture in the node's own space, for the current percentage.
    Rect visibleRect() const;

    /// Bar type: draws the visible part of the sprite's picture with the sprite's colour, blend func
    /// and opacity (times the given one). Radial type draws nothing.
    void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t opacity) override;

protected:
    ProgressTimer();

private:
    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    float m_percentage = 0;
};

} // namespace engine
