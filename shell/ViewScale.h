#pragma once
// The view scaler: an invisible full-screen layer every screen adds to itself. Each frame it reads
// the banner settings the host writes and squashes its target screen vertically towards the top or
// the bottom edge, or restores it, so the host can make room for a banner without any screen knowing.
// It also logs where every finished touch lay, in design points, for laying out screens.
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace app {

class ViewScale : public engine::Layer {
public:
    static ViewScale* create();
    const char* className() const override { return "ViewScale"; }
    bool init() override;

    /// Makes node the screen this scaler squashes (its parent, which outlives it).
    void scaleView(engine::Node* node) { target = node; }
    /// Switches the engine's event dispatcher on; every build does this.
    static void TouchOn();
    static void TouchOff();
    /// Does nothing.
    void EntrySound() {}

    void update(float dt) override;

    engine::Node* target = nullptr;

private:
    void touchEnded(const std::vector<engine::Touch*>& touches);
};

} // namespace app
