#pragma once
// The application object: fixes the drawing surface, the frame rate and the 1024 x 768 design space,
// runs the first scene, and pauses and resumes with the host. It has no state of its own.
#include "engine/platform/Application.h"
#include "engine/scene/Layer.h"

#include <functional>

namespace app {

class AppDelegate : public engine::Application {
public:
    /// Red, green, blue, alpha 8 bits each, depth 24, stencil 8.
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The scene start-up runs first (the loading screen's scene factory).
    static engine::Scene* createFirstScene();
};

/// The view name, also the window title.
inline constexpr const char* kViewName = "Velmora";
/// One frame at 60 frames a second, as the nearest single-precision value.
inline constexpr float kFrameInterval = 1.0f / 60.0f;

} // namespace app
