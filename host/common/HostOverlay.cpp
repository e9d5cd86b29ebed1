#include "host/common/HostOverlay.h"

#include "app/AssetCatalog.h"
#include "engine/scene/SceneDrawing.h"
#include "engine/scene/Director.h"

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
}

void HostOverlay::setMuted(bool muted) { mutedSign->setVisible(muted); }

bool HostOverlay::muted() const { return mutedSign->isVisible(); }

void HostOverlay::draw(Image& frame)
{
    if (frame.width <= 0 || frame.height <= 0)
        return;
    Renderer renderer(frame, Director::instance().winSize());
    visit(renderer, *m_root);
}

} // namespace host
