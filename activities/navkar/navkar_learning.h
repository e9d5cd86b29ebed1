#pragma once
// Navkar learning: the nine lines of the Navkar mantra as nine pictures, each with a speaker button.
// A tap on a line or its speaker makes both pulse and, 0.4 s later, plays that line's recitation;
// other lines wait until the line's own lock time has passed. The back key asks, through the exit
// popup, whether to leave.
#include "app/AssetCatalog.h"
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
    /// Seconds from the start of a line's recitation until other lines may start, by line (1..9). The
    /// pack checker holds every recitation to the same table, so it lives with the asset names.
    static constexpr engine::Numbered<float, kLines> lineDelay = [] {
        engine::Numbered<float, kLines> delays;
        for (int line = 1; line <= kLines; ++line)
            delays[line] = asset::kNavkarLineLockSeconds[line - 1];
        return delays;
    }();

    /// Plays the current line's recitation and arms the unlock.
    void touch_effect();
    /// Lets the lines react again.
    void touch_point_true();

    engine::Sprite* mainPanelText = nullptr;
    engine::Sprite* tapLineHint = nullptr;
    // Numbered from 1, like the lines; entry 0 is unused.
    engine::Numbered<engine::Sprite*, kLines> lineTexts;
    engine::Numbered<engine::Sprite*, kLines> soundButtons;
    int currentLine = 0;
    NODE_FIELDS(currentLine, touchLock)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
};

} // namespace app
