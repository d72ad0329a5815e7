/*
 * Reads a script's text into events, and writes words and numbers in the form the reader takes.
 * parseScript goes line by line: splitWords cuts the line up, quotedWord undoes the escapes, and
 * the first words choose the frame and the event. A line that fails adds nothing to the Script,
 * and reading goes on with the next one. Replies are stored inside the event of the call they
 * answer, and the events are put in frame order last. scriptWord and scriptNumber go the other
 * way, so a change to the quoting on one side needs its match on the other.
 */
#include "input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/log.h"

namespace {

// Counting '\r' as a blank lets a file with CRLF line ends read the same, since getline leaves
// that character on the line.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The word of a quoted argument from just after its opening quote; `i` ends
// just after the closing one. Fails on a missing close or an unknown escape.
bool quotedWord(const std::string& line, std::size_t& i, std::string& word, const char*& why) {
    while (i < line.size() && line[i] != '"') {
        if (line[i] != '\\') {
            word += line[i++];
            continue;
        }
        if (i + 1 >= line.size()) break;
        const char c = line[i + 1];
        // Steps over the backslash and its letter, so for \x the two digits are at i and i + 1.
        i += 2;
        switch (c) {
            case '"':
            case '\\':
                word += c;
                break;
            case 'n':
                word += '\n';
                break;
            case 'r':
                word += '\r';
                break;
            case 't':
                word += '\t';
                break;
            case 'x': {
                const int high = i < line.size() ? hexDigit(line[i]) : -1;
                const int low = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
                // The comma sets the reason and then returns false. A digit past the end of the
                // line counts as -1 and fails here too; \x41 gives 4 * 16 + 1 = 65, an 'A'.
                if (high < 0 || low < 0) return why = "\\x takes two hex digits", false;
                word += char(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return why = "an unknown escape in a quoted argument", false;
        }
    }
    if (i >= line.size()) return why = "an unclosed quote", false;
    ++i;
    return true;
}

// Splits on blanks; "double quoted" words keep their spaces.
bool splitWords(const std::string& line, std::vector<std::string>& words, const char*& why) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only at the word's start: a"b is one plain word, while "a"b
        // is two, a and b. The pair "" still adds a word, which is how an empty argument is kept.
        if (line[i] == '"') {
            ++i;
            if (!quotedWord(line, i, word, why)) return false;
        } else {
            while (i < line.size() && !isBlank(line[i])) word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return true;
}

// The whole text has to be the number: "12px" stops strtof early and is refused. So are "nan" and
// "1e99", which overflows to infinity. `out` is written even on failure, so callers must drop it
// then.
bool toFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

Script parseScript(const std::string& text) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // The `called` event that `reply` lines go with, by its index in the events.
    constexpr std::size_t NoCall = std::numeric_limits<std::size_t>::max();
    // An index stays good when push_back moves the events to new storage; a pointer would not.
    std::size_t answered = NoCall;
    while (std::getline(lines, line)) {
        // Counted before any line is skipped, so messages give the line's place in the file.
        ++number;
        // A comment is skipped whole, quotes and all.
        const std::size_t start = line.find_first_not_of(" \t\r");
        if (start != std::string::npos && line[start] == '#') continue;
        // Only logs; the caller must still leave the line with continue before anything of it is
        // stored.
        auto fail = [&](const char* why) {
            engine::logLevel(engine::LogLevel::Error, "SCRIPT: line %d: %s: %s", number, why, line.c_str());
        };
        std::vector<std::string> words;
        const char* why = "";
        if (!splitWords(line, words, why)) {
            fail(why);
            continue;
        }
        if (words.empty()) continue;
        if (words[0] == "recording") {
            if (script.recording || !script.events.empty() || script.end) {
                fail("the recording line comes once, before every event");
                continue;
            }
            script.recording = true;
            script.options.assign(words.begin() + 1, words.end());
            script.optionsLine = number;
            continue;
        }
        ScriptEvent event;
        event.line = number;
        const std::string& frame = words[0];
        auto [ptr, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), event.frame);
        // from_chars stops at the first character it cannot use, so "12x" is caught by the pointer
        // check and a number too large by ec. A minus sign does parse, hence the last test.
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
        if (verb == "touch-down" || verb == "touch-move" || verb == "touch-up" || verb == "touch-cancel") {
            event.kind = verb == "touch-down"   ? Kind::TouchDown
                         : verb == "touch-move" ? Kind::TouchMove
                         : verb == "touch-up"   ? Kind::TouchUp
                                                : Kind::TouchCancel;
            // The word count is tested first, as the conversions read words[2] and words[3].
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
        } else if (verb == "end") {
            if (words.size() != 2 || script.end) {
                fail("end comes once and takes no arguments");
                continue;
            }
            script.end = event.frame;
            continue;
        } else if (verb == "host") {
            event.kind = Kind::Host;
            if (words.size() < 3) {
                fail("host takes a callback name");
                continue;
            }
            event.name = words[2];
            event.args.assign(words.begin() + 3, words.end());
        } else if (verb == "called") {
            event.kind = Kind::Called;
            if (words.size() != 3) {
                fail("called takes the host method's name");
                // Forgets the earlier call as well, or the replies below this unreadable line
                // would be added to that one.
                answered = NoCall;
                continue;
            }
            event.name = words[2];
            // The event is pushed at the end of this pass, so the present size is the index it
            // will get.
            answered = script.events.size();
        } else if (verb == "reply") {
            // A reply belongs to the `called` line just before it (replies between).
            if (answered == NoCall || script.events[answered].frame != event.frame) {
                fail("a reply follows the called line of its frame");
                continue;
            }
            if (words.size() < 3) {
                fail("reply takes a callback name");
                continue;
            }
            // `answered` stays set, so further replies of the same frame join this call in order.
            script.events[answered].replies.push_back({words[2], {words.begin() + 3, words.end()}});
            continue;
        } else {
            fail("unknown event");
            continue;
        }
        // Any other event closes the call: after called, touch-down, a reply is refused.
        if (event.kind != Kind::Called) answered = NoCall;
        script.events.push_back(std::move(event));
    }
    // Sorting waits until all lines are read, because it would make the index in `answered` point
    // at another event.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::string scriptWord(const std::string& word) {
    // An empty word written bare would vanish between the blanks, and a leading '#' could turn a
    // line into a comment.
    const bool plain = !word.empty() && word[0] != '#' && word[0] != '"' &&
                       std::none_of(word.begin(), word.end(), [](unsigned char c) {
                           return c <= ' ' || c == '"' || c == '\\' || c >= 0x7f;
                       });
    if (plain) return word;
    std::string out = "\"";
    // Unsigned, since a byte from 0x80 up could be negative as a plain char, pass the c < ' ' test
    // and index `digits` out of range. Here such bytes go out unchanged within the quotes.
    for (unsigned char c : word) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < ' ' || c == 0x7f) {
                    static const char digits[] = "0123456789abcdef";
                    out += "\\x";
                    // High half first, as quotedWord reads it: byte 27 is 1 and 11, written \x1b.
                    out += digits[c >> 4];
                    out += digits[c & 15];
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

std::string scriptNumber(float value) {
    char text[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float:
    // 0.1f becomes 0.1, not a long row of digits. It adds no terminating zero, so the string is
    // built from the end pointer.
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "0";
}
