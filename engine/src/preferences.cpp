/*
 * Keeps preferences as strings in a map, loaded from a text file on construction. Typed getters
 * convert on reading, and setters change only the map, so nothing reaches the disk until flush is
 * called.
 */
#include "engine/preferences.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine {

// The file holds one "key=value" line per entry; keys and values are escaped
// so that newlines and '=' survive.
namespace {
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\' || c == '=' || c == '\n') {
            out += '\\';
            out += c == '\n' ? 'n' : c;
        } else {
            out += c;
        }
    }
    return out;
}

// Reverses escape: a backslash followed by n becomes a newline, and before any other character the
// backslash is dropped. A lone backslash at the end of the text is kept.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

// Finds the first '=' that is not escaped by stepping over the character after each backslash. In
// a\=b=c the result is index 4, so the key is a=b.
std::size_t findSeparator(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == '=') return i;
    }
    return std::string::npos;
}
}  // namespace

UserPreferences::UserPreferences(std::string filePath) : path_(std::move(filePath)) {
    std::ifstream in(path_);
    // A file that cannot be opened simply leaves the preferences empty.
    if (!in) return;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t eq = findSeparator(line);
        if (eq == std::string::npos) {
            if (!line.empty()) log("PREFS: skipping malformed line in \"%s\"", path_.c_str());
            continue;
        }
        // If a key occurs twice, the later line wins.
        values_[unescape(line.substr(0, eq))] = unescape(line.substr(eq + 1));
    }
}

bool UserPreferences::getBool(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    // Any stored text other than "true" reads as false, even when the fallback is true; the
    // fallback covers missing keys only.
    return it == values_.end() ? fallback : it->second == "true";
}

void UserPreferences::setBool(const std::string& key, bool value) { values_[key] = value ? "true" : "false"; }

int UserPreferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    try {
        // Leading digits are enough, so "12abc" reads as 12. Text without a number, or a number
        // out of range, throws and yields the fallback.
        return std::stoi(it->second);
    } catch (...) {
        return fallback;
    }
}

void UserPreferences::setInt(const std::string& key, int value) { values_[key] = std::to_string(value); }

std::string UserPreferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void UserPreferences::setString(const std::string& key, const std::string& value) { values_[key] = value; }

// Writes everything to a temporary file and renames it over the real one, so a failed write leaves
// the previous preferences intact.
bool UserPreferences::flush() {
    std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) {
            logLevel(LogLevel::Error, "PREFS: cannot write \"%s\"", temp.c_str());
            return false;
        }
        for (const auto& [key, value] : values_) out << escape(key) << '=' << escape(value) << '\n';
        // Output is buffered, so a write error may show up only here. The enclosing block then
        // closes the file before the rename.
        if (!out.flush()) {
            logLevel(LogLevel::Error, "PREFS: cannot write \"%s\"", temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
        logLevel(LogLevel::Error, "PREFS: cannot replace \"%s\"", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
