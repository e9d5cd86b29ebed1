#pragma once
// What a host draws over the app's frame, above every screen and every fade, and which no touch
// reaches: the muted sign in a corner while the sound is off, so that a parent knows why the app is
// silent. Its nodes live outside the app's scenes; the host draws them after each frame.
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace host {

class HostOverlay {
public:
    /// Takes its pictures from the pack the engine reads now (call after prepareLaunch).
    HostOverlay();

    void setMuted(bool muted);
    bool muted() const;
    /// Draws the overlay over a frame that renderFrame has drawn (the design size stretched over it).
    void draw(engine::Image& frame);

    /// Where the sign sits, in design points: the upper-right corner, above the more-apps button,
    /// where no screen has anything of its own.
    static constexpr engine::Vec2 kMutedSignAt{1000, 744};

    engine::Node& root() { return *m_root; }
    engine::Sprite* mutedSign = nullptr;

private:
    engine::RefPtr<engine::Node> m_root;
};

} // namespace host
