/*
 * Registers the application object for instance() and passes URLs on to NativeBridge.
 */
#include "engine/platform/Application.h"

#include "engine/platform/NativeBridge.h"

namespace engine {

namespace {
Application* g_instance = nullptr;
} // namespace

Application::Application() { g_instance = this; }

Application::~Application()
{
    // An object made later has taken the pointer over and keeps it.
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::instance() { return g_instance; }

void Application::openURL(const std::string& text) { NativeBridge::instance().openURL(text); }

} // namespace engine
