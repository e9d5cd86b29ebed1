#pragma once
// Collects every log line written while it lives, then restores the default sink.
#include "engine/core/Log.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct LogCapture {
    std::vector<std::string> lines;

    LogCapture()
    {
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::resetLogSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// True when some line contains every given fragment.
    bool anyLineHas(std::initializer_list<std::string_view> fragments) const
    {
        for (const std::string& line : lines) {
            bool all = true;
            for (std::string_view f : fragments)
                all = all && line.find(f) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }
};
