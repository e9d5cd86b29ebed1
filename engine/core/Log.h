#pragma once
// The one debug log sink of the engine and the app. Lines go to stderr unless a sink is installed
// (tests capture them, the headless host may redirect them). Not thread-safe: the app logs from its
// one main thread.
#include <functional>
#include <string_view>

namespace engine {

/// Receives one finished line, without a trailing newline.
using LogSink = std::function<void(std::string_view)>;

/// Sends one line to the current sink.
void logLine(std::string_view line);
/// printf-style formatting, then logLine. Lines longer than 4 KiB are cut.
void logFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
/// A line for whoever reads the debug log closely (the touch positions of the view scaler): an
/// installed sink gets it like any line; the default sink writes it only after
/// setDebugLinesShown(true).
void logDebugFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
/// Whether the default sink writes debug lines (off at start).
void setDebugLinesShown(bool shown);
/// Replaces the sink; an empty function restores the default.
void setLogSink(LogSink sink);
/// Restores the default sink (the line plus '\n' to stderr).
void resetLogSink();

} // namespace engine
