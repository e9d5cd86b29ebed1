#include "host/desktop/QuitSignals.h"

namespace host {

namespace {

volatile std::sig_atomic_t g_requested = 0;

extern "C" void onQuitSignal(int sig)
{
    if (g_requested != 0) {
        // Only async-signal-safe calls here.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_requested = sig;
}

} // namespace

QuitSignals::QuitSignals()
{
    g_requested = 0;
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in progress returns, so the loop sees the request soon.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &m_previousInt);
    sigaction(SIGTERM, &action, &m_previousTerm);
}

QuitSignals::~QuitSignals()
{
    sigaction(SIGINT, &m_previousInt, nullptr);
    sigaction(SIGTERM, &m_previousTerm, nullptr);
    g_requested = 0;
}

int QuitSignals::requested() { return g_requested; }

} // namespace host
