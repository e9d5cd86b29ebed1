#pragma once
// A running scene in virtual time for engine tests: frames of exactly the app's 1/60 s interval.
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override
    {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::instance().reset(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(kFrame);
    }
    /// The frame number (1-based) on which `done` first turns true, or -1 within `limit` frames.
    template <class F>
    int frameWhen(F done, int limit = 600)
    {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done())
                return i;
        }
        return -1;
    }

    engine::Scene* scene = nullptr;
};
