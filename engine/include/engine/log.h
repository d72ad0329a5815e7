// The log: one line per message, to stderr (or the Android log), capturable
// in tests.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style; a trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLevel(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces where log lines go (nullptr restores stderr). Tests capture lines.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

}  // namespace engine
