#pragma once
// Navkar learning: the nine lines of the Navkar mantra as nine pictures, each with a speaker button.
// A tap on a line or its speaker makes both pulse and, 0.4 s later, plays that line's recitation;
// other lines wait until the line's own lock time has passed. The back key asks, through the exit
// popup, whether to leave.
#include "app/Screen.h"

#include <array>

namespace app {

class navkar_learning : public ActivityScreen {
public:
    static navkar_learning* create();
    static engine::Scene* createScene();
    const char* className() const override { return "navkar_learning"; }
    bool init() override;

    static constexpr int kLines = 9;
    /// Seconds from the start of a line's recitation until other lines may start, by line (1..9).
    static constexpr std::array<float, kLines + 1> lineDelay = {0, 3.8f, 4.5f, 4.7f, 4.55f, 4.1f, 4.55f, 4.3f, 3.63f, 3.89f};

    /// Plays the current line's recitation and arms the unlock.
    void touch_effect();
    /// Lets the lines react again.
    void touch_point_true();

    engine::Sprite* mainPanelText = nullptr;
    engine::Sprite* tapLineHint = nullptr;
    // Numbered from 1, like the lines; entry 0 is unused.
    std::array<engine::Sprite*, kLines + 1> lineTexts{};
    std::array<engine::Sprite*, kLines + 1> soundButtons{};
    int currentLine = 0;

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
};

} // namespace app
