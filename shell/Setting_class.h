#pragma once
// The back-button overlay: a transparent layer every activity lays over itself, with the back button
// in the upper-left corner. A tap on it asks the host to prepare an interstitial and opens the exit
// popup over everything. It also keeps an invisible more-apps sprite (scale 0) whose one-point box
// opens the personal developer page. It has no timers and leaves the back key to its screen.
#include "app/Screen.h"

namespace app {

class Setting_class : public Screen {
public:
    static Setting_class* create();
    const char* className() const override { return "Setting_class"; }
    bool init() override;

    engine::Sprite* backButton = nullptr;
    NODE_FIELDS(sx, sy, sm)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
};

} // namespace app
