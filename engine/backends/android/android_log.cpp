#include "android_log.h"

#include <android/log.h>

#include <string>

#include "engine/log.h"

namespace engine {

namespace {

int priorityOf(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return ANDROID_LOG_DEBUG;
        case LogLevel::Info:
            return ANDROID_LOG_INFO;
        case LogLevel::Warning:
            return ANDROID_LOG_WARN;
        case LogLevel::Error:
            return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_INFO;
}

}  // namespace

void useAndroidLog(const char* tag) {
    setLogSink([tag](LogLevel level, const std::string& line) {
        // The line is data, never a format: a '%' in a player's name stays a '%'.
        __android_log_print(priorityOf(level), tag, "%s", line.c_str());
    });
}

}  // namespace engine
