#pragma once
// Opens web links the app hands its host in the desktop's browser, always by starting the opener
// program directly with the link as its one argument: no shell sees the text, so nothing in it can
// run as a command.
#include "host/common/LinkOpener.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace host {

class UrlOpener : public LinkOpener {
public:
    /// opener: the program to start (looked up on PATH unless it contains a slash).
    explicit UrlOpener(std::string opener = "xdg-open");
    /// Reaps what has finished; openers still running are left to finish on their own.
    ~UrlOpener() override;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// Starts `opener url` without waiting for it. Refused when the text is not an openable link;
    /// Failed (with one log line) when the program cannot be started.
    Result open(const std::string& url) override;
    /// Collects openers that have exited, never blocking: the desktop loop calls it every frame.
    void reap();
    /// Blocks until every opener started here has exited (tests).
    void waitAll();
    /// Openers started and not yet reaped.
    std::size_t running() const { return m_children.size(); }
    /// Their process ids.
    const std::vector<pid_t>& children() const { return m_children; }

private:
    std::string m_opener;
    std::vector<pid_t> m_children;
};

} // namespace host
