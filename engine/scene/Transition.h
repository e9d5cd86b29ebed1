#pragma once
// A scene change through black: the old scene fades to black over the first half of the duration,
// the new one fades in from black over the second half. The new scene runs from the start of the
// transition; the old one is frozen. Input is held back until the transition ends.
#include "engine/scene/Layer.h"

namespace engine {

class TransitionFade : public Scene {
public:
    /// Autoreleased transition to `incoming` over `seconds`, or null without a scene.
    static TransitionFade* create(double seconds, Scene* incoming);
    const char* className() const override { return "TransitionFade"; }

    Scene* incoming() const { return m_in.get(); }
    Scene* outgoing() const { return m_out.get(); }
    double duration() const { return m_duration; }
    double elapsed() const { return m_elapsed; }
    bool finished() const { return m_elapsed + 1e-6 >= m_duration; }
    /// 0..1 darkness of the black cover at this moment.
    float blackness() const;
    /// The scene to draw under the cover at this moment.
    Scene* sceneToDraw() const;

    // Used by the director.
    void begin(Scene* outgoing);
    void advance(double dt) { m_elapsed += dt; }

private:
    TransitionFade() = default;
    RefPtr<Scene> m_in, m_out;
    double m_duration = 0;
    double m_elapsed = 0;
};

} // namespace engine
