#include "input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/log.h"

namespace {

// Splits on blanks; "double quoted" words keep their spaces.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

bool toFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

std::vector<ScriptEvent> parseScript(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A comment is skipped whole, quotes and all.
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start != std::string::npos && line[start] == '#') continue;
        std::vector<std::string> words;
        if (!splitWords(line, words)) {
            engine::logLevel(engine::LogLevel::Error, "SCRIPT: line %d: an unclosed quote", number);
            continue;
        }
        if (words.empty()) continue;
        auto fail = [&](const char* why) {
            engine::logLevel(engine::LogLevel::Error, "SCRIPT: line %d: %s: %s", number, why, line.c_str());
        };
        ScriptEvent event;
        event.line = number;
        const std::string& frame = words[0];
        auto [ptr, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), event.frame);
        if (ec != std::errc() || ptr != frame.data() + frame.size() || event.frame < 0) {
            fail("the line must start with a frame number");
            continue;
        }
        if (words.size() < 2) {
            fail("no event");
            continue;
        }
        const std::string& verb = words[1];
        using Kind = ScriptEvent::Kind;
        if (verb == "touch-down" || verb == "touch-move" || verb == "touch-up") {
            event.kind = verb == "touch-down"   ? Kind::TouchDown
                         : verb == "touch-move" ? Kind::TouchMove
                                                : Kind::TouchUp;
            if (words.size() != 4 || !toFloat(words[2], event.point.x) || !toFloat(words[3], event.point.y)) {
                fail("a touch takes X Y");
                continue;
            }
        } else if (verb == "back" || verb == "background" || verb == "foreground") {
            event.kind = verb == "back"         ? Kind::Back
                         : verb == "background" ? Kind::Background
                                                : Kind::Foreground;
            if (words.size() != 2) {
                fail("this event takes no arguments");
                continue;
            }
        } else if (verb == "host") {
            event.kind = Kind::Host;
            if (words.size() < 3) {
                fail("host takes a callback name");
                continue;
            }
            event.name = words[2];
            event.args.assign(words.begin() + 3, words.end());
        } else {
            fail("unknown event");
            continue;
        }
        events.push_back(std::move(event));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return events;
}
