#pragma once
// The exit popup: asks whether to leave the activity. Yes leads to a menu, no closes the popup and
// stays, more apps opens the maker's company page. The screen (or the back-button overlay) that
// shows it adds it over its own content; while it is shown, isExitShow is true and the screens
// ignore their own touches.
#include "app/Screen.h"
#include "engine/core/Fields.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace app {

class ExitPopoupView : public Screen {
public:
    static ExitPopoupView* create();
    const char* className() const override { return "ExitPopoupView"; }
    bool init() override;

    /// What every caller does: when no popup is shown yet, adds a new one to `parent` at `z` and sets
    /// isExitShow. Returns the popup, or null when one was already shown or none could be built.
    static ExitPopoupView* showOn(engine::Node* parent, int z);

    /// A popup that leaves the screen (closed, or gone with its scene when a timer of the screen below
    /// changed the scene while it was shown) is no longer shown: isExitShow goes false with it.
    void onExit() override;

    /// Opens the company developer page.
    void more_app();
    /// Switches the event dispatcher on.
    static void TouchOn();

    NODE_FIELDS(sx, sy)
    engine::Layer* contentLayer = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* yesButton = nullptr;
    engine::Sprite* noButton = nullptr;

private:
    void touchBegan(engine::Vec2 p, const engine::Touch& touch, engine::TouchEvent& e) override;
    void backKeyReleased() override;
};

} // namespace app
