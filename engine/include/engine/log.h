// The log: one line per message, to stderr (or the Android log), capturable
// in tests.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style; a trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLevel(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces where log lines go (nullptr restores stderr). Tests capture lines.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

// While one lives, the lines its thread logs are kept in it instead of sent
// on: a thread working beside the frame thread hands them over, to be logged
// there in order, so that the sink is only ever called from one thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // The lines kept so far, oldest first; the capture goes on, empty.
    std::vector<std::pair<LogLevel, std::string>> take();

private:
    std::vector<std::pair<LogLevel, std::string>> lines_;
    std::vector<std::pair<LogLevel, std::string>>* outer_ = nullptr;
};

}  // namespace engine
