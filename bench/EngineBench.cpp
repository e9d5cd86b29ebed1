// Costs of the engine's per-frame work: stepping a busy scene, and delivering one touch.
#include "engine/actions/Composite.h"
#include "engine/actions/Interval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

Scene* freshScene()
{
    Director::instance().reset();
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    return scene;
}

} // namespace

// One frame's update of 1,000 sprites, each running a repeating sequence of moves and scales.
static void BM_FrameUpdate1000Sprites(benchmark::State& state)
{
    Scene* scene = freshScene();
    for (int i = 0; i < 1000; ++i) {
        Sprite* s = Sprite::create();
        s->setContentSize({64, 64});
        s->setPosition(static_cast<float>(i % 32) * 32, static_cast<float>(i / 32) * 24);
        s->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5, {10, 5}), ScaleTo::create(0.3, 1.2f), MoveBy::create(0.5, {-10, -5}), ScaleTo::create(0.3, 1.0f)})));
        scene->addChild(s, i % 7);
    }
    Director::instance().mainLoop(1.0 / 60.0);
    for (auto _ : state)
        Director::instance().mainLoop(1.0 / 60.0);
    Director::instance().reset();
}
BENCHMARK(BM_FrameUpdate1000Sprites)->Unit(benchmark::kMicrosecond);

// Delivering one touch to 200 all-at-once listeners on nodes of the running scene.
static void BM_TouchTo200Listeners(benchmark::State& state)
{
    Scene* scene = freshScene();
    int heard = 0;
    for (int i = 0; i < 200; ++i) {
        Node* n = Node::create();
        scene->addChild(n, i % 5);
        auto* l = TouchListener::create();
        l->onTouchesBegan = [&heard](const std::vector<Touch*>& t, TouchEvent&) { heard += t.empty() ? 0 : 1; };
        EventDispatcher::instance().addListenerWithSceneGraphPriority(l, n);
    }
    Director::instance().mainLoop(1.0 / 60.0);
    Touch touch;
    touch.location = {512, 384};
    std::vector<Touch*> touches{&touch};
    for (auto _ : state)
        Director::instance().dispatchTouches(TouchPhase::Began, touches);
    benchmark::DoNotOptimize(heard);
    Director::instance().reset();
}
BENCHMARK(BM_TouchTo200Listeners)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
