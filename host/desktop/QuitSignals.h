#pragma once
// SIGINT and SIGTERM as a request to quit: the desktop loop sees it and ends as when the window is
// closed, settings flushed. A second signal while the first is still pending ends the process at
// once, so a program that hangs can still be stopped.
#include <csignal>

namespace host {

class QuitSignals {
public:
    /// Installs the handlers; the previous ones come back when this is destroyed.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// The signal that asked to quit, or 0.
    static int requested();

private:
    struct sigaction m_previousInt {};
    struct sigaction m_previousTerm {};
};

} // namespace host
