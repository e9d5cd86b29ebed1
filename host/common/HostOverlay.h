#pragma once
// What a host draws over the app's frame, above every screen and every fade, and which no touch of
// the app's reaches: the muted sign in a corner while the sound is off, so that a parent knows why
// the app is silent, and the grown-ups' gate over the dimmed screen while it is shown (the host
// hands the gate its presses). Its nodes live outside the app's scenes; the host draws them after
// each frame.
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "host/common/GateView.h"

#include <memory>

namespace host {

class HostOverlay {
public:
    /// Takes its pictures from the pack the engine reads now (call after prepareLaunch).
    HostOverlay();

    void setMuted(bool muted);
    bool muted() const;
    /// Draws the overlay over a frame that renderFrame has drawn (the design size stretched over it).
    void draw(engine::Image& frame);
    /// The same into a renderer of the frame (one recording a kept frame's calls, KeptFrame).
    void draw(engine::Renderer& renderer);

    /// Where the sign sits, in design points: the upper-right corner, above the more-apps button,
    /// where no screen has anything of its own.
    static constexpr engine::Vec2 kMutedSignAt{1000, 744};
    /// How dark the screen under the gate turns (0 to 255).
    static constexpr std::uint8_t kGateDimming = 150;

    engine::Node& root() { return *m_root; }
    engine::Sprite* mutedSign = nullptr;
    std::unique_ptr<GateView> gate;

private:
    engine::RefPtr<engine::Node> m_root;
};

} // namespace host
