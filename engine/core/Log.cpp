/*
 * Formats lines into a stack buffer and passes them to one replaceable sink. g_sinkInstalled tells
 * whether that sink is a custom one, so it must change together with the sink; logDebugFormat
 * reads it to drop unwanted lines before formatting them.
 */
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
    // Built on first use, so logging also works from static initialisers in other files.
    static LogSink sink = writeToStderr;
    return sink;
}

bool g_sinkInstalled = false;
bool g_debugShown = false;

void formatAndLog(const char* fmt, va_list args)
{
    char buffer[4096];
    const int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    if (n < 0)
        return;
    // vsnprintf returns the untruncated length: 5000 becomes 4095, what fits before the
    // terminator.
    const std::size_t len = static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1;
    logLine(std::string_view(buffer, len));
}

} // namespace

void logLine(std::string_view line)
{
    currentSink()(line);
}

void logFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    formatAndLog(fmt, args);
    va_end(args);
}

void logDebugFormat(const char* fmt, ...)
{
    if (!g_sinkInstalled && !g_debugShown)
        return;
    va_list args;
    va_start(args, fmt);
    formatAndLog(fmt, args);
    va_end(args);
}

void setDebugLinesShown(bool shown) { g_debugShown = shown; }

void setLogSink(LogSink sink)
{
    // Tested before the next line moves sink away.
    g_sinkInstalled = static_cast<bool>(sink);
    currentSink() = sink ? std::move(sink) : LogSink(writeToStderr);
}

void resetLogSink()
{
    g_sinkInstalled = false;
    currentSink() = writeToStderr;
}

} // namespace engine
