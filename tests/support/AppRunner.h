#pragma once
// Helpers for tests that run the whole app in the headless runner: options with the real pack and a
// fixed seed, the screen that is live now, and waiting until a moment of virtual time.
#include "engine/scene/Director.h"
#include "host/headless/HeadlessRunner.h"

#include <cmath>
#include <string>
#include <vector>

namespace testsupport {

inline host::RunnerOptions appOptions(std::uint64_t seed = 1)
{
    host::RunnerOptions o;
    o.assetDir = VELMORA_SOURCE_ASSETS;
    o.seed = seed;
    return o;
}

/// The screen of the live scene (the incoming one during a fade) as T, or null.
template <class T>
T* liveScreen()
{
    engine::Scene* scene = engine::Director::instance().activeScene();
    if (!scene || scene->childrenInArrivalOrder().empty())
        return nullptr;
    return dynamic_cast<T*>(scene->childrenInArrivalOrder().front());
}

/// Replaces the running scene with a new scene of screen class T and runs frames until that scene is
/// the live one (the old screen stays live until the swap), then returns the new screen, or null.
template <class T>
T* openScreen(host::HeadlessRunner& runner)
{
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = T::createScene();
    director.replaceScene(scene);
    for (int i = 0; i < 60 && director.activeScene() != scene; ++i)
        runner.frames(1);
    return director.activeScene() == scene ? liveScreen<T>() : nullptr;
}

/// Runs frames until the director's clock has reached `seconds` (to within a microsecond).
inline void runUntil(host::HeadlessRunner& runner, double seconds)
{
    while (engine::Director::instance().totalTime() < seconds - 1e-6)
        runner.frames(1);
}

/// Number of entries of a dump array (sounds, host, urls, log) whose field equals value.
inline int countWhere(const nlohmann::ordered_json& list, const std::string& field, const std::string& value)
{
    int n = 0;
    for (const auto& e : list)
        n += e.contains(field) && e[field] == value ? 1 : 0;
    return n;
}

/// One field of every entry of a dump array, in order (the files of `sounds`, the methods of `host`).
inline std::vector<std::string> fieldOf(const nlohmann::ordered_json& list, const std::string& field)
{
    std::vector<std::string> out;
    for (const auto& e : list)
        out.push_back(e[field].get<std::string>());
    return out;
}

} // namespace testsupport
