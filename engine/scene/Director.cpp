/*
 * Runs the frame loop around one running scene. While a scene runs, replaceScene() only parks the
 * next one; swapPendingScene() brings it in at the start or end of step(), once its pictures
 * allow. Between those two points step() walks the active scene's nodes, then advances a running
 * fade. mainLoop() wraps this: step, take in decoded pictures, call the frame observer, drain the
 * autorelease pool, trim the texture cache. Touches and keys go straight to the active scene, and
 * are dropped during a fade or while a scene is held back.
 */
#include "engine/scene/Director.h"

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FrameClock.h"

#include <cmath>

namespace engine {

Director& Director::instance()
{
    static Director director;
    return director;
}

Size Director::winSize() const { return m_view ? m_view->designResolutionSize() : Size{1024, 768}; }
Size Director::visibleSize() const { return m_view ? m_view->visibleSize() : winSize(); }
Vec2 Director::visibleOrigin() const { return m_view ? m_view->visibleOrigin() : Vec2{}; }

void Director::runWithScene(Scene* scene)
{
    if (!scene || m_running)
        return;
    // Set before onEnter(), so that a replaceScene() call made from there finds a running scene
    // and parks its own instead of starting it on top.
    m_running = scene;
    scene->onEnter();
    changes::note();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene)
        return;
    if (!m_running) {
        runWithScene(scene);
        return;
    }
    m_pending = scene;
    m_hasPending = true;
    // Fixes what the scene waits for: if 12 decodes were asked for so far, numbers 1 to 12 must be
    // done, while a 13th asked for later by the scene still running does not hold it back.
    m_pendingAsked = TextureCache::instance().decodesAsked();
}

bool Director::picturesReady(std::uint64_t asked) const
{
    TextureCache& cache = TextureCache::instance();
    if (cache.settlesEveryFrame()) {
        cache.settle();
        return true;
    }
    return cache.decodedThrough(asked);
}

Scene* Director::activeScene() const
{
    if (auto* t = dynamic_cast<TransitionFade*>(m_running.get()))
        return t->incoming();
    return m_running.get();
}

bool Director::isInTransition() const { return dynamic_cast<TransitionFade*>(m_running.get()) != nullptr; }

void Director::swapPendingScene()
{
    if (!m_hasPending)
        return;
    // A fade shows the scene before during its first half: only a plain change waits here.
    auto* incomingFade = dynamic_cast<TransitionFade*>(m_pending.get());
    const bool fades = incomingFade && incomingFade->duration() > 0;
    // The order of the tests matters: picturesReady() may block until the decodes are in, so it is
    // not asked for a fade or when no scene runs.
    m_holding = !fades && m_running && !picturesReady(m_pendingAsked);
    if (m_holding)
        return;
    m_fadeAsked = m_pendingAsked;
    // Cleared before onEnter() below, so a scene that asks for its own replacement there leaves a
    // request that the next swap still sees.
    m_hasPending = false;
    changes::note();
    RefPtr<Scene> next = std::move(m_pending);
    m_pending = nullptr;
    RefPtr<Scene> old = std::move(m_running);
    Scene* oldActive = nullptr;
    if (old) {
        if (auto* t = dynamic_cast<TransitionFade*>(old.get())) {
            oldActive = t->incoming();
        } else {
            oldActive = old.get();
        }
        // If C replaces a fade from A to B, B is the one that leaves here; A had its onExit() when
        // the fade began.
        if (oldActive && oldActive->isRunning())
            oldActive->onExit();
    }
    if (auto* fade = dynamic_cast<TransitionFade*>(next.get())) {
        Scene* in = fade->incoming();
        if (fade->duration() <= 0) {
            // No time to fade: the new scene shows at once.
            m_running = in;
            in->onEnter();
        } else {
            fade->begin(oldActive);
            m_running = next;
            in->onEnter();
        }
    } else {
        m_running = next;
        next->onEnter();
    }
    // `old` is released here, and with it the replaced scene and everything it holds.
}

namespace {
void collectNodes(Node* node, std::vector<RefPtr<Node>>& out)
{
    out.emplace_back(node);
    for (Node* child : node->children())
        collectNodes(child, out);
}
} // namespace

void Director::step(double dt)
{
    swapPendingScene();
    const std::uint64_t tick = frameclock::currentTick() + 1;
    frameclock::setCurrentTick(tick);
    ++m_frames;
    m_time += dt;

    if (Scene* scene = activeScene()) {
        // The nodes are listed once, with references: one that a callback removes stays alive
        // until the loops end and is skipped once it no longer runs, and one added meanwhile waits
        // for the next frame.
        std::vector<RefPtr<Node>> nodes;
        nodes.reserve(256);
        collectNodes(scene, nodes);
        for (auto& n : nodes)
            if (n->isRunning())
                n->stepActions(dt, tick);
        for (auto& n : nodes)
            if (n->isRunning())
                n->stepUpdate(dt, tick);
        for (auto& n : nodes)
            if (n->isRunning())
                n->stepTimers(dt, tick);
    }
    // With a 1 s fade and dt 0.01, elapsed 0.48 gives 0.49, short of 0.5, and advances freely;
    // elapsed 0.495 gives 0.505, so the step is taken only if the pictures are ready.
    if (auto* fade = dynamic_cast<TransitionFade*>(m_running.get())) {
        // The new scene shows from the fade's second half: until its pictures are in, the cover
        // stays as dark as it is.
        if (fade->elapsed() + dt < fade->duration() / 2 || picturesReady(m_fadeAsked))
            fade->advance(dt);
        changes::note(); // the cover darkens or lightens at every step
        // The incoming scene has run since the fade began; the fade and the old scene go now.
        if (fade->finished() && !m_hasPending)
            m_running = fade->incoming();
    }
    swapPendingScene();
}

namespace {
bool nodeHasWork(Node& node)
{
    if (node.isRunning() &&
        (!node.actions().empty() || (node.isUpdateScheduled() && !node.updateOnlyFollows()) || !node.timers().empty()))
        return true;
    for (Node* child : node.childrenInArrivalOrder())
        if (nodeHasWork(*child))
            return true;
    return false;
}
} // namespace

bool Director::hasWork() const
{
    if (m_hasPending || isInTransition())
        return true;
    Scene* scene = activeScene();
    return scene && m_animating && !m_ended && nodeHasWork(*scene);
}

void Director::mainLoop(double dt)
{
    if (m_animating && !m_ended)
        step(dt);
    // The pictures asked for this frame: waited for (runs that must replay) or taken as they come.
    if (TextureCache::instance().settlesEveryFrame())
        TextureCache::instance().settle();
    else
        TextureCache::instance().collect();
    if (m_frameObserver)
        m_frameObserver();
    AutoreleasePool::instance().drain();
    // After the drain, since trim() frees only textures whose single reference is the cache's, and
    // objects waiting in the pool may still hold others.
    TextureCache::instance().trim();
}

void Director::dispatchTouches(TouchPhase phase, const std::vector<Touch*>& touches)
{
    if (isInTransition() || m_ended || m_holding)
        return;
    TouchEvent event;
    event.phase = phase;
    // A touch somewhere that is not a number cannot be placed on anything; listeners never see one.
    auto finite = [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    for (Touch* t : touches) {
        if (finite(t->location) && finite(t->previousLocation) && finite(t->startLocation))
            event.touches.push_back(t);
        else
            logFormat("velmora: touch %d refused: its point is not a finite number", t->id);
    }
    if (event.touches.empty())
        return;
    RefPtr<Scene> scene = activeScene();
    EventDispatcher::instance().dispatchTouchEvent(event, scene.get());
}

void Director::dispatchKey(int keyCode, bool released)
{
    if (isInTransition() || m_ended || m_holding)
        return;
    KeyEvent event;
    event.keyCode = keyCode;
    event.released = released;
    RefPtr<Scene> scene = activeScene();
    EventDispatcher::instance().dispatchKeyEvent(event, scene.get());
}

void Director::reset()
{
    m_pending = nullptr;
    m_hasPending = false;
    m_holding = false;
    if (Scene* scene = activeScene())
        if (scene->isRunning())
            scene->onExit();
    m_running = nullptr;
    AutoreleasePool::instance().drain();
    EventDispatcher::instance().removeAll();
    EventDispatcher::instance().setEnabled(true);
    m_view = nullptr;
    m_interval = 1.0 / 60.0;
    m_displayStats = false;
    m_animating = true;
    m_ended = false;
    m_time = 0;
    m_frames = 0;
    m_drawnAt = ~std::uint64_t{0};
    m_frameObserver = nullptr;
    // Drained again for what the listeners, the view or the observer left in the pool while being
    // dropped.
    AutoreleasePool::instance().drain();
}

} // namespace engine
