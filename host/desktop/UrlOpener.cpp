/*
 * Starts an opener process for each accepted link and keeps its process id until its exit has been
 * collected. Opening also reaps, so finished openers don't pile up as zombies between calls.
 */
#include "host/desktop/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace host {

UrlOpener::UrlOpener(std::string opener) : m_opener(std::move(opener)) {}

UrlOpener::~UrlOpener() { reap(); }

UrlOpener::Result UrlOpener::open(const std::string& url)
{
    reap();
    if (!isOpenableUrl(url))
        return Result::Refused;
    std::string program = m_opener;
    // argv needs writable strings, hence the copies; they must outlive the spawn call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number directly, so `rc` is logged, not errno.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::logFormat("velmora: cannot start %s: %s", m_opener.c_str(), std::strerror(rc));
        return Result::Failed;
    }
    m_children.push_back(pid);
    return Result::Opened;
}

void UrlOpener::reap()
{
    // Only our own children are waited for, so other parts of the process keep theirs.
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // 0 means still running and is kept, as is an interrupted call; other errors drop the id,
        // since waiting again would not help.
        return r == pid || (r < 0 && errno != EINTR);
    });
}

void UrlOpener::waitAll()
{
    for (const pid_t pid : m_children) {
        int status = 0;
        // A signal may interrupt the wait, so it is repeated for the same child.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    m_children.clear();
}

} // namespace host
