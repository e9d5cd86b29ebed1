/*
 * Makes layers and scenes sized to the director's winSize() as it is when init() runs; a later
 * change of design size does not resize them here.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init()
{
    setContentSize(Director::instance().winSize());
    return true;
}

Layer* Layer::create()
{
    auto* l = new Layer();
    if (!l->init()) {
        l->release();
        return nullptr;
    }
    // From here the pool holds the creation reference: retain the layer before the frame's drain
    // or it goes.
    l->autorelease();
    return l;
}

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init()
{
    setContentSize(Director::instance().winSize());
    return true;
}

Scene* Scene::create()
{
    auto* s = new Scene();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

} // namespace engine
