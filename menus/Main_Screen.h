#pragma once
// The title screen: a boy at a board and a girl with a laptop, the title tune, a play button that
// slides in and spins every few seconds and leads to the category menu. The back key ends the app.
#include "app/Screen.h"

namespace app {

class Main_Screen : public Screen {
public:
    static Main_Screen* create();
    static engine::Scene* createScene();
    const char* className() const override { return "Main_Screen"; }
    bool init() override;

    /// Starts the hand and leg movements and the play button's slide and spin.
    void Animation_Boy_girl();
    /// Starts the girl's double blink.
    void eye_animation();
    /// Opens the category menu, plainly.
    void playaera();
    /// Asks the grown-ups' gate; the corner opens once a grown-up has passed it.
    void grownups_corner();

    engine::Sprite* boardSprite = nullptr;
    engine::Sprite* handSprite = nullptr;
    engine::Sprite* boySprite = nullptr;
    engine::Sprite* laptopSprite = nullptr;
    engine::Sprite* legSprite = nullptr;
    engine::Sprite* girlSprite = nullptr;
    engine::Sprite* logoSprite = nullptr;
    engine::Sprite* eyeSprite = nullptr;
    engine::Sprite* browSprite = nullptr;
    engine::Sprite* videoButton = nullptr;
    engine::Sprite* playButton = nullptr;
    /// The small button to the grown-ups' corner, in the upper-left corner, out of a child's way.
    engine::Sprite* cornerButton = nullptr;
    static constexpr engine::Vec2 kCornerButtonAt{46, 722};
    bool playPressed = false;
    NODE_FIELDS(playPressed, touchLock)

protected:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void backKeyReleased() override;
};

} // namespace app
