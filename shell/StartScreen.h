#pragma once
// The loading screen: the splash picture, a turning timer, "loading" with three dots that appear one
// by one, the app's icon and a bar that fills in 5.7 s. At 5.8 s the title screen follows. It loads
// nothing; touches and keys do nothing.
#include "app/Screen.h"
#include "engine/scene/ProgressTimer.h"

#include <array>

namespace app {

class StartScreen : public Screen {
public:
    static StartScreen* create();
    static engine::Scene* createScene();
    const char* className() const override { return "StartScreen"; }
    bool init() override;

    /// Shrinks all three dots to nothing over 0.1 s.
    void dotAction();
    /// Replaces the running scene with a new title screen, plainly.
    void levelRedirect();

    engine::Sprite* timerSprite = nullptr;
    engine::Sprite* loadingText = nullptr;
    std::array<engine::Sprite*, 4> dots{};         ///< numbered 1 to 3
    std::array<engine::Vec2, 4> dotPositions{};    ///< numbered 1 to 3
    engine::Sprite* iconSprite = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
};

} // namespace app
