#pragma once
// Frame animation: shows a list of pictures on a sprite, one after another, each for a fixed time.
#include "engine/actions/Action.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {

/// Frames (picture file names) and the time each is shown, in seconds. Its pictures are asked for
/// when it is made, so that they decode while the screen is built, and kept while it lives.
class Animation : public Ref {
public:
    static Animation* create(std::vector<std::string> frames, double delayPerFrame);
    const std::vector<std::string>& frames() const { return m_frames; }
    double delayPerFrame() const { return m_delay; }
    double duration() const { return m_delay * static_cast<double>(m_frames.size()); }

private:
    Animation() = default;
    std::vector<std::string> m_frames;
    std::vector<RefPtr<Texture>> m_pictures;
    double m_delay = 0;
};

/// Plays an animation on a sprite: frame k from k * delay to (k + 1) * delay; the first frame is set at
/// once when the action starts, and the last frame stays shown at the end. Each frame takes its own
/// picture's rectangle.
class Animate : public IntervalAction {
public:
    static Animate* create(Animation* animation);
    const char* className() const override { return "Animate"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    using IntervalAction::IntervalAction;
    void showFrame(std::size_t index);
    RefPtr<Animation> m_animation;
    std::size_t m_shown = static_cast<std::size_t>(-1);
};

/// Fills a progress display from one percentage to another, linearly.
class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* create(double seconds, float fromPercent, float toPercent);
    const char* className() const override { return "ProgressFromTo"; }
    std::string describe() const override;
    void update(float t) override;

private:
    using IntervalAction::IntervalAction;
    float m_from = 0, m_to = 100;
};

} // namespace engine
