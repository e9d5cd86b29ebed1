#pragma once
// Helpers for tests that run the whole app in the headless runner: options with the real pack and a
// fixed seed, the screen that is live now, and waiting until a moment of virtual time.
#include "engine/scene/Director.h"
#include "host/headless/HeadlessRunner.h"
#include "host/headless/Scenarios.h"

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
    return dynamic_cast<T*>(host::scenario::liveScreen());
}

/// A new scene of screen class T, run until it is the live one; the new screen, or null.
template <class T>
T* openScreen(host::HeadlessRunner& runner)
{
    return dynamic_cast<T*>(host::scenario::openScene(runner, T::createScene()));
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
