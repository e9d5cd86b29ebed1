#pragma once
// The pattern every screen follows: a full-screen layer alone in its scene, built by a static factory,
// with the design factors, the shared build steps, the touch and back-key conventions, the button
// pulse, lit and dimmed buttons and the touch lock. Each screen's build uses these pieces so that it
// reads like a list of its own steps.
#include "engine/actions/Action.h"
#include "engine/core/Fields.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace app {

class PageArrows;
class Setting_class;

/// A button or arrow is lit (it reacts) at this opacity and dimmed at kDimmed.
inline constexpr std::uint8_t kLit = 255;
inline constexpr std::uint8_t kDimmed = 150;

/// The static factory of every screen and overlay: allocates without throwing, runs the build,
/// hands a built object to the autorelease pool, or returns null when the build fails.
template <class T>
T* createScreen()
{
    T* screen = new (std::nothrow) T();
    if (!screen)
        return nullptr;
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->setName(screen->className());
    screen->autorelease();
    return screen;
}

/// A screen's scene factory, as navigation tables hold it.
using SceneFactory = engine::Scene* (*)();

/// The scene factory: an empty scene holding the screen as its only child (z-order 0); a screen
/// that fails to build leaves the scene empty.
template <class T>
engine::Scene* createSceneWith()
{
    engine::Scene* scene = engine::Scene::create();
    if (T* screen = T::create())
        scene->addChild(screen, 0);
    return scene;
}

/// A press inside a button's box. A picture kept at scale 0 (or with no picture) shows nothing and
/// presses nothing, even at the one point its box shrinks to: a hidden button at the place of a
/// shown one would otherwise answer the same press a second time.
inline bool pressable(const engine::Rect& box, engine::Vec2 p)
{
    return box.size.width > 0 && box.size.height > 0 && box.containsPoint(p);
}

class Screen : public engine::Layer {
public:
    // Fields every screen has.
    engine::Size winSize;
    float sx = 1, sy = 1, sm = 1;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* moreAppsButton = nullptr;
    bool touchLock = false;

protected:
    friend class PageArrows;
    Screen() = default;

    // --- build steps shared by the screens ------------------------------------------------------
    /// Writes the persistent "rectads" flag and flushes the settings.
    static void writeRectads(bool value);
    /// Copies the window size into winSize and computes sx, sy, sm.
    void computeDesignFactors();
    /// A sprite named after the screen's field, at design point `at` (multiplied by sx, sy), with the
    /// given scales and z-order, added to `parent` (the screen when null).
    engine::Sprite* addSprite(const std::string& file, const std::string& fieldName, engine::Vec2 at, float scaleX,
                              float scaleY, int z, engine::Node* parent = nullptr);
    /// An empty full-screen layer named after the screen's field, added to `parent` (the screen when
    /// null) at z-order z.
    engine::Layer* addLayer(const std::string& fieldName, int z, engine::Node* parent = nullptr);
    /// The background picture, centred, stretched by sx across and sy up, at z-order 1 (or z).
    engine::Sprite* addBackground(const std::string& file, int z = 1);
    /// The more-apps picture (asset::MoreAppsButton) at (968, 580), scaled by sx, sy (or 0 where the screen keeps it invisible), z-order 1.
    engine::Sprite* addMoreAppsButton(bool invisible = false);
    /// Adds a view scaler at z-order 100 that squashes this screen for the host's banner.
    void addViewScaler();
    /// Registers the key listener (released: back key handler) and the all-at-once touch listener
    /// (began, moved, ended; cancelled goes to ended), both on this screen.
    void registerListeners()
    {
        registerKeyListener();
        registerTouchListener();
    }
    void registerKeyListener();
    void registerTouchListener();

    // --- handlers: the first touch, already in the screen's own space -----------------------------
    virtual void touchBegan(engine::Vec2 /*p*/, const engine::Touch& /*touch*/, engine::TouchEvent& /*e*/) {}
    virtual void touchMoved(engine::Vec2 /*p*/, const engine::Touch& /*touch*/, engine::TouchEvent& /*e*/) {}
    virtual void touchEnded(engine::Vec2 /*p*/, const engine::Touch& /*touch*/, engine::TouchEvent& /*e*/) {}
    /// Only the device's back key (code 6) reaches this.
    virtual void backKeyReleased() {}

    // --- conventions ---------------------------------------------------------------------------
    /// A press: uniform scale to fraction × resting over `half` seconds and back to resting over `half`.
    static engine::Action* pulse(float fraction, float resting, double half = 0.2);
    /// A press between two absolute scales: to `pressed` over 0.2 s and back to `resting` over 0.2 s.
    static engine::Action* pulseBetween(float pressed, float resting);
    /// The more-apps press: to 0.9 over 0.3 s and back to 1.0 over 0.3 s.
    static engine::Action* moreAppsPulse();
    /// How a page's pictures go away: a scale to 0 over 0.2 s.
    static engine::Action* shrinkAway();
    /// Shrinks a picture away, first stopping what it still runs: a grow of the page before that is
    /// still waiting its turn must not bring the picture back over the new page.
    static void shrinkAwayNow(engine::Node* picture);
    /// How a page's pictures come, one after another: a wait of `delay` seconds, then a scale to
    /// `scale` over 0.2 s.
    static engine::Action* growIn(double delay, float scale);
    /// The more-apps button's answer to a touch inside it: "button_more.mp3", the press and the
    /// personal developer page. True when the touch was inside.
    bool moreAppsTouched(engine::Vec2 p);
    static bool isLit(const engine::Node* button) { return button && button->opacity() == kLit; }
    static void light(engine::Node* button) { button->setOpacity(kLit); }
    static void dim(engine::Node* button) { button->setOpacity(kDimmed); }
    /// A press on the node: p in its box (see pressable).
    static bool inside(const engine::Node* node, engine::Vec2 p) { return node && pressable(node->boundingBox(), p); }
    /// Plays a sound effect once at pitch 1.0, pan 0.0, gain 1.0.
    static void playEffect(const std::string& file);
    /// What the back key does first on every screen that reacts to it: stop all sound effects and
    /// cancel this screen's per-frame update and timers.
    void stopEffectsAndTimers();
    /// Sets touchLock and, `seconds` later, runs the screen's named method that clears it.
    void lockTouches(float seconds, const std::string& method, std::function<void()> clear)
    {
        touchLock = true;
        after(seconds, method, std::move(clear));
    }
    /// Runs `method` once after `seconds` under its own name (the screen's named methods).
    void after(float seconds, const std::string& method, std::function<void()> fn) { scheduleOnce(std::move(fn), seconds, method); }
};

/// The activity screens: the back-button overlay over them, and the back key that stops the
/// screen's sounds and timers and asks the child whether to leave (the exit popup). While the popup
/// is shown (isExitShow) an activity ignores its own touches.
class ActivityScreen : public Screen {
public:
    Setting_class* backOverlay = nullptr;

protected:
    /// Creates the back-button overlay, keeps it in backOverlay and adds it at z-order 10000.
    void addBackOverlay();
    /// Stops effects, per-frame update and timers (they stay stopped if the child stays), then shows
    /// the exit popup unless one is shown already.
    void backKeyReleased() override;
    /// The z-order of the exit popup the back key shows.
    virtual int exitPopupZ() const { return 100; }
};

/// "name[i]": the node name of entry i of a field array, numbered as the screen numbers it.
std::string indexedName(const std::string& field, int i);

} // namespace app
