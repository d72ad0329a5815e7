/*
 * Formats printf-style messages and hands each to one destination: the calling thread's innermost
 * capture, else the shared sink, else stderr. A message that fails to format is dropped.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
LogSink gSink;
thread_local std::vector<std::pair<LogLevel, std::string>>* tCapture = nullptr;

void emit(LogLevel level, const char* format, va_list args) {
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and args stays fresh for the real
    // formatting.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return;
    // One extra byte holds the terminator: "%d" with 42 gives length 2, a buffer of 3 and the line
    // "42".
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    std::string line(buffer.data(), static_cast<std::size_t>(length));
    if (tCapture) {
        tCapture->emplace_back(level, std::move(line));
    } else if (gSink) {
        gSink(level, line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::Info, format, args);
    va_end(args);
}

void logLevel(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(level, format, args);
    va_end(args);
}

void setLogSink(LogSink sink) { gSink = std::move(sink); }

// Captures nest through outer_, so they must end in the reverse order of their creation.
LogCapture::LogCapture() : outer_(tCapture) { tCapture = &lines_; }

LogCapture::~LogCapture() { tCapture = outer_; }

std::vector<std::pair<LogLevel, std::string>> LogCapture::take() {
    std::vector<std::pair<LogLevel, std::string>> lines;
    lines.swap(lines_);
    return lines;
}

}  // namespace engine
