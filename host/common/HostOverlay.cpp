/*
 * Keeps the muted sign and the gate under one root node of its own and draws that root over a
 * finished frame. The image overload only wraps the frame in a renderer and passes it on.
 */
#include "host/common/HostOverlay.h"

#include "app/AssetCatalog.h"
#include "engine/scene/Director.h"
#include "engine/scene/SceneDrawing.h"

namespace host {

using namespace engine;

HostOverlay::HostOverlay() : m_root(Node::create())
{
    m_root->setName("hostOverlay");
    mutedSign = Sprite::create(asset::MutedSign());
    mutedSign->setName("mutedSign");
    mutedSign->setPosition(kMutedSignAt);
    mutedSign->setVisible(false);
    m_root->addChild(mutedSign);
    gate = std::make_unique<GateView>(*m_root);
}

void HostOverlay::setMuted(bool muted) { mutedSign->setVisible(muted); }

bool HostOverlay::muted() const { return mutedSign->isVisible(); }

void HostOverlay::draw(Image& frame)
{
    if (frame.width <= 0 || frame.height <= 0)
        return;
    Renderer renderer(frame, Director::instance().winSize());
    draw(renderer);
}

void HostOverlay::draw(Renderer& renderer)
{
    const Image& frame = renderer.target();
    // The dimming goes down before the nodes, or it would darken the gate too; it is sized by the
    // target, not by the design size.
    if (gate->shown())
        renderer.fillRect(Rect{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)},
                          {0, 0, 0, kGateDimming});
    visit(renderer, *m_root);
}

} // namespace host
