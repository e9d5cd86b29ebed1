#pragma once
// A scratch folder that belongs to this test process alone (CTest runs test cases in parallel,
// each in its own process), removed when the process ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport {

/// TempDir()/velmora-test-PID/sub, created if missing.
inline std::filesystem::path tempFolder(const std::string& sub = {})
{
    struct Root {
        std::filesystem::path path;
        Root() : path(std::filesystem::path(testing::TempDir()) / ("velmora-test-" + std::to_string(getpid()))) {}
        ~Root()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Root root;
    std::filesystem::path p = sub.empty() ? root.path : root.path / sub;
    std::filesystem::create_directories(p);
    return p;
}

} // namespace testsupport
