// The user-preferences store: a few typed values in a small file in the
// writable directory, separate from the game's settings database.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserPreferences {
public:
    // Reads the file if it exists; a missing or unreadable file gives an empty store.
    explicit UserPreferences(std::string filePath);

    bool getBool(const std::string& key, bool fallback = false) const;
    void setBool(const std::string& key, bool value);
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    void setString(const std::string& key, const std::string& value);
    // Writes the file atomically (write to a temporary, then rename).
    bool flush();

private:
    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
