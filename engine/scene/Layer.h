#pragma once
// Full-screen containers: a layer (what every screen derives from) and a scene (the root that the
// director runs). Both cover the window and place their lower-left corner at their position,
// whatever their anchor point, which stays the pivot of scale and rotation.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    const char* className() const override { return "Layer"; }
    bool init() override;

protected:
    Layer();
};

class Scene : public Node {
public:
    static Scene* create();
    const char* className() const override { return "Scene"; }
    bool init() override;

protected:
    Scene();
};

} // namespace engine
