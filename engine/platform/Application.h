#pragma once
// The application base: the engine tells the app through these four operations that the process
// started, went to the background and came back. Exactly one instance exists per process.
#include <string>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The single instance, or null before one was made.
    static Application* instance();

    /// Before the drawing surface is created: hand the context attributes to the view class.
    virtual void initGLContextAttrs() {}
    /// Launching has finished: build and run the first scene. Returns success.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// Hands a text to the host's URL handler (the platform's open-URL operation).
    void openURL(const std::string& text);
};

} // namespace engine
