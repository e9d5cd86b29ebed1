#pragma once
// The director: runs one scene at a time, replaces it plainly or through a fade, steps every frame
// (actions, then per-frame updates, then timers, of the running scene's nodes only), delivers input,
// and frees what was left unowned at the end of each frame.
#include "engine/core/Changes.h"
#include "engine/input/Touch.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Transition.h"

#include <cstdint>
#include <functional>

namespace engine {

class Director {
public:
    static Director& instance();

    GLView* openGLView() const { return m_view.get(); }
    void setOpenGLView(GLView* view) { m_view = view; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    /// Seconds between frames (1/60 by default).
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double animationInterval() const { return m_interval; }

    /// The design size (1024 x 768 with the app's settings) every screen lays itself out in.
    Size winSize() const;
    Size visibleSize() const;
    Vec2 visibleOrigin() const;

    void runWithScene(Scene* scene);
    /// Replaces the running scene at the next safe point (the start or end of a frame step).
    /// A TransitionFade goes through black; one of 0 s shows the new scene at once. Where frames do
    /// not wait for decodes (TextureCache::setSettleEveryFrame), the scene before stays (and runs)
    /// until the pictures asked for by then are decoded, and a fade stays dark until they are.
    void replaceScene(Scene* scene);
    /// The scene running now; during a fade, the transition itself.
    Scene* runningScene() const { return m_running.get(); }
    /// The scene whose nodes live now: the running scene, or during a fade the incoming one.
    Scene* activeScene() const;
    bool isInTransition() const;
    /// True while a scene given to replaceScene has not come in yet (it may wait for its pictures).
    bool hasPendingScene() const { return m_hasPending; }

    /// Ends the application: the host stops its loop after this frame.
    void end() { m_ended = true; }
    bool hasEnded() const { return m_ended; }

    /// While stopped, frames advance nothing.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    /// One frame of dt seconds: scene swap, actions, updates, timers, transition, end-of-frame release.
    void mainLoop(double dt);
    double totalTime() const { return m_time; }
    std::uint64_t frameCount() const { return m_frames; }

    /// Input from the host, in design points; delivered at once to the active scene. A touch whose
    /// points are not all finite is refused (logged, not delivered), and so is all input while a
    /// new scene waits for its pictures (the screen shown is already on its way out).
    void dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches);
    void dispatchKey(int keyCode, bool released);

    /// True when the frame may differ from the one drawn last (see frameDrawn): something it shows
    /// has changed since (engine/core/Changes.h), or a fade runs. A host that presents frames draws
    /// and presents only then; screenshots and the headless runner draw whenever asked.
    bool frameNeeded() const { return changes::count() != m_drawnAt; }
    /// The host has drawn and shown the frame as it stands now.
    void frameDrawn() { m_drawnAt = changes::count(); }
    /// True while something can change a later frame by itself: a fade, a scene waiting to come in,
    /// a running action, a per-frame update or a timer of the active scene. Without any, only input
    /// (or the host) changes what is shown, and a host may wait for input without stepping.
    bool hasWork() const;

    /// Called after each frame step (hosts draw then).
    void setFrameObserver(std::function<void()> fn) { m_frameObserver = std::move(fn); }

    /// Drops every scene and timer and frees everything pending: for tests and at exit.
    void reset();

private:
    Director() = default;
    void swapPendingScene();
    void step(double dt);
    /// True when the pictures asked for up to `asked` can be drawn without waiting.
    bool picturesReady(std::uint64_t asked) const;

    RefPtr<GLView> m_view;
    RefPtr<Scene> m_running;
    RefPtr<Scene> m_pending;
    bool m_hasPending = false;
    bool m_holding = false;          ///< the pending scene waits for its pictures
    std::uint64_t m_pendingAsked = 0; ///< the decodes asked for when the pending scene was given
    std::uint64_t m_fadeAsked = 0;    ///< the same for the scene the running fade brings in
    double m_interval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_animating = true;
    bool m_ended = false;
    double m_time = 0;
    std::uint64_t m_frames = 0;
    std::uint64_t m_drawnAt = ~std::uint64_t{0}; ///< the change count at the last drawn frame; none yet
    std::function<void()> m_frameObserver;
};

} // namespace engine
