/*
 * Collects what a run left behind and prints it as one JSON object. The settings are read from the
 * database file through a connection of their own, the shared state and the mission from the
 * game's globals and managers, and the host calls, sounds and log lines from the caller's input.
 * Helpers each return a finished piece of JSON, which makeStateDump joins under fixed keys in a
 * fixed order.
 */
#include "state_dump.h"

#include <sqlite3.h>

#include <cstdio>
#include <sstream>
#include <type_traits>

#include "Common/FtmUtil.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"

// Escapes quotes, backslashes and control characters; other bytes pass through as they are, so
// UTF-8 text stays UTF-8. The bytes are read as unsigned: as signed chars, those from 0x80 up
// would be negative and fall under the control character test below.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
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
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

namespace {

// The rows of the `settings` table, key to value, in table order.
std::string settingsRows(const std::string& path) {
    std::ostringstream out;
    out << "{";
    sqlite3* db = nullptr;
    // Opened read-only, so a dump neither creates a missing file nor changes an existing one. An
    // empty path or a failed open gives an empty object.
    if (!path.empty() && sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // The first column is taken as the key and the second as the value, whatever their names;
        // a table with fewer than two columns gives no rows.
        if (sqlite3_prepare_v2(db, "SELECT * FROM settings", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_column_count(statement) >= 2) {
            bool first = true;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                auto text = [&](int column) {
                    // SQLite returns a null pointer for a NULL value, from which a std::string
                    // must not be built; such a value becomes an empty string.
                    const unsigned char* t = sqlite3_column_text(statement, column);
                    return std::string(t ? reinterpret_cast<const char*>(t) : "");
                };
                out << (first ? "" : ",") << "\n    " << jsonString(text(0)) << ": " << jsonString(text(1));
                first = false;
            }
        }
        // Also reached when the prepare failed: finalizing a null statement does nothing.
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a connection even when opening fails, and it has to be closed as
    // well. Closing a null one does nothing.
    sqlite3_close(db);
    out << "}";
    return out.str();
}

// Lists the globals by hand, so a new one shows up in the dump once it has a line here. The names
// become the JSON keys.
std::string sharedState() {
    std::ostringstream out;
    out << "{";
    bool first = true;
    auto field = [&](const char* name, auto value) {
        out << (first ? "" : ",") << "\n    " << jsonString(name) << ": ";
        // The value's own type picks the branch at compile time: a stream would print a bool as 1
        // or 0, which JSON reads as a number. Other types are streamed, floating-point ones with
        // the default six significant digits.
        if constexpr (std::is_same_v<decltype(value), bool>) {
            out << (value ? "true" : "false");
        } else {
            out << value;
        }
        first = false;
    };
    field("distance", FtmUtil::distance);
    field("coins", FtmUtil::coins);
    field("persistedDistance", FtmUtil::persistedDistance);
    field("persistedCoins", FtmUtil::persistedCoins);
    field("previousDesignId", FtmUtil::previousDesignId);
    field("gameState", FtmUtil::gameState);
    field("scrollSpeed", FtmUtil::scrollSpeed);
    field("screenWidth", FtmUtil::screenWidth);
    field("screenHeight", FtmUtil::screenHeight);
    field("andUserState", FtmUtil::andUserState);
    field("statusCode", FtmUtil::statusCode);
    field("gameOverCount", FtmUtil::gameOverCount);
    field("isNexus_9", FtmUtil::isNexus_9);
    field("isDeviceIpad", FtmUtil::isDeviceIpad);
    field("isIphone_5", FtmUtil::isIphone_5);
    field("isIphone_4", FtmUtil::isIphone_4);
    field("isIpad", FtmUtil::isIpad);
    field("isPowerUpDisabled", FtmUtil::isPowerUpDisabled);
    field("isCrashed", FtmUtil::isCrashed);
    field("isMagnetPowerUp", FtmUtil::isMagnetPowerUp);
    field("isRedCoinsPowerUp", FtmUtil::isRedCoinsPowerUp);
    field("isBoosterPowerUp", FtmUtil::isBoosterPowerUp);
    field("isPowerUpActive", FtmUtil::isPowerUpActive);
    field("isMultiplierPowerUp", FtmUtil::isMultiplierPowerUp);
    field("isDesignStarted", FtmUtil::isDesignStarted);
    field("isRemoveBoosterFromPause", FtmUtil::isRemoveBoosterFromPause);
    field("isPauseFromDelegate", FtmUtil::isPauseFromDelegate);
    field("isUserInGamePlay", FtmUtil::isUserInGamePlay);
    field("isInfoPopUp", FtmUtil::isInfoPopUp);
    field("isRelicTutorial", FtmUtil::isRelicTutorial);
    field("isSplash", FtmUtil::isSplash);
    field("isFromPause", FtmUtil::isFromPause);
    field("isUIAssestsLoaded", FtmUtil::isUIAssestsLoaded);
    field("isInGameAssestsLoaded", FtmUtil::isInGameAssestsLoaded);
    field("isBadgesShown", FtmUtil::isBadgesShown);
    field("isNewVersion", FtmUtil::isNewVersion);
    out << "}";
    return out.str();
}

std::string mission() {
    std::ostringstream out;
    out << "{\"id\": " << MissionsManager::current_Mission_ID << ", \"progress\": [";
    // The manager reads the store when it is made: only ask it when the store is open.
    MissionsManager* missions =
        DatabaseManager::getInstance()->getDatabase() ? MissionsManager::getInstance() : nullptr;
    // Three entries are written in either case: with the store closed the progress is [0, 0, 0].
    for (int i = 0; i < 3; ++i) out << (i ? ", " : "") << (missions ? missions->taskProgress[i] : 0);
    out << "]}";
    return out.str();
}

// `item` must return finished JSON for one element, since nothing is quoted here. An empty list
// gives [].
template <class List, class Item>
void array(std::ostringstream& out, const List& list, Item item) {
    out << "[";
    for (std::size_t i = 0; i < list.size(); ++i) out << (i ? "," : "") << "\n    " << item(list[i]);
    out << "]";
}

}  // namespace

// The pieces are inserted unchecked, so a helper that returned broken JSON would break the whole
// object. The arguments of a host call are numbers and stay unquoted: 3 and 7 give [3, 7].
std::string makeStateDump(const DumpInput& input) {
    std::ostringstream out;
    out << "{\n  \"frames\": " << input.frames;
    out << ",\n  \"settings\": " << settingsRows(input.databasePath);
    out << ",\n  \"state\": " << sharedState();
    out << ",\n  \"mission\": " << mission();
    out << ",\n  \"hostCalls\": ";
    array(out, input.hostCalls, [](const engine::HostCall& call) {
        std::string args;
        for (std::size_t i = 0; i < call.args.size(); ++i)
            args += (i ? ", " : "") + std::to_string(call.args[i]);
        return "{\"class\": " + jsonString(call.classPath) + ", \"method\": " + jsonString(call.method) +
               ", \"signature\": " + jsonString(call.signature) + ", \"args\": [" + args + "]}";
    });
    out << ",\n  \"audio\": ";
    array(out, input.audio, jsonString);
    out << ",\n  \"log\": ";
    array(out, input.log, jsonString);
    out << "\n}\n";
    return out.str();
}
