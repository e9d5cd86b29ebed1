#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {

void writeToStderr(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

LogSink& currentSink()
{
    static LogSink sink = writeToStderr;
    return sink;
}

} // namespace

void logLine(std::string_view line)
{
    currentSink()(line);
}

void logFormat(const char* fmt, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (n < 0)
        return;
    const std::size_t len = static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1;
    logLine(std::string_view(buffer, len));
}

void setLogSink(LogSink sink)
{
    currentSink() = sink ? std::move(sink) : LogSink(writeToStderr);
}

void resetLogSink()
{
    currentSink() = writeToStderr;
}

} // namespace engine
