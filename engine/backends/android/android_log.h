// The engine's log on Android: every line goes to the Android log
// (__android_log_print) under one tag, each level at its Android priority.
#pragma once

namespace engine {

// Replaces the log's sink; `tag` must live for the process (a literal).
void useAndroidLog(const char* tag);

}  // namespace engine
