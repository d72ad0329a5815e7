// The player's end-of-run report for tests: one JSON object with the
// settings store's rows, the shared state tests look at, every outward host
// call, the sounds and music played and the log lines.
#pragma once

#include <string>
#include <vector>

#include "engine/host_calls.h"

struct DumpInput {
    long long frames = 0;
    std::string databasePath;  // the settings store file; missing: no rows
    std::vector<engine::HostCall> hostCalls;
    std::vector<std::string> audio;
    std::vector<std::string> log;
};

std::string makeStateDump(const DumpInput& input);
// Text as a JSON string literal, quotes included.
std::string jsonString(const std::string& text);
