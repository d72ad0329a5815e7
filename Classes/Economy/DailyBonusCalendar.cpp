/*
 * Moves the bonus ladder on by comparing one reading of the clock with the stored unlock time.
 * read() takes both times, update() chooses from them which keys to rewrite, and dayCode() and
 * claimedDays() turn stored text back into checked numbers. No state is kept here between calls,
 * so each answer comes from the store. update() makes days ready but writes no claimed code.
 */
#include "Economy/DailyBonusCalendar.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Common/StoredKeys.h"
#include "Persistence/DatabaseManager.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/wall_clock.h"

namespace {

const char* const DayKeys[DailyBonusCalendar::DayCount] = {Key::DailyDay1, Key::DailyDay2, Key::DailyDay3,
                                                           Key::DailyDay4, Key::DailyDay5};

std::string secondsText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", seconds);
    return text;
}

std::string codeText(int code) { return std::to_string(code); }

// A whole number from the store, or false when the text is not one.
bool parseInt(const std::string& text, long long& out) {
    // An empty text needs its own test: strtoll would stop at once on the closing zero and pass
    // for a valid 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

}  // namespace

// Whole seconds keep their exact value through the "%f" text, so the comparisons in update() have
// no rounding at their edges.
double DailyBonusCalendar::now() { return std::floor(engine::Platform::wallClock().now()); }

DailyBonusCalendar::Reading DailyBonusCalendar::read() {
    Reading reading;
    reading.now = now();
    const std::string text = DatabaseManager::getDbValueForKey(Key::DailyUnlockTime).getString();
    if (text.empty()) return reading;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "inf" and "nan" and turns an overflow into infinity, hence the finite
    // test beside the check for trailing characters.
    if (!end || *end != '\0' || !std::isfinite(value) || value < 0) {
        engine::logLevel(engine::LogLevel::Error,
                         "DAILY BONUS: stored unlock time \"%s\" is not a time; counting it as never set",
                         text.c_str());
        return reading;
    }
    reading.unlockTime = value;
    return reading;
}

bool DailyBonusCalendar::update(const Reading& reading) {
    // Counted from now, not from the old unlock: a player who comes an hour late waits a full day
    // from that moment.
    const std::string nextUnlock = secondsText(reading.now + DaySeconds);
    if (reading.unlockTime == 0) {
        DatabaseManager::setDbValuesWithKeys(
            {{Key::DailyUnlockTime, nextUnlock}, {Key::DailyDay1, codeText(readyCode(1))}});
        return true;
    }
    const double lateness = reading.lateness();
    // With the unlock at 1,000,000, a reading at 1,086,399 still moves on to the next day, while
    // 1,086,400 restarts the ladder.
    if (lateness >= DaySeconds) {
        // A whole day went by after the unlock: the ladder starts again.
        DatabaseManager::setDbValuesWithKeys({{Key::DailyUnlockTime, nextUnlock},
                                              {Key::DailyDay1, codeText(readyCode(1))},
                                              {Key::DailyCount, "0"},
                                              {Key::DailyDay2, "0"},
                                              {Key::DailyDay3, "0"},
                                              {Key::DailyDay4, "0"},
                                              {Key::DailyDay5, "0"}});
        return true;
    }
    if (lateness < 0) return false;

    const int claimed = claimedDays();
    // With 2 days claimed, day 3 gets code 33. The count does not move here, so a day left
    // unclaimed is made ready again at the next unlock. The other branch leaves the count alone
    // too: a 5 leads back to it.
    if (claimed >= 1 && claimed <= 4) {
        const int day = claimed + 1;
        DatabaseManager::setDbValuesWithKeys(
            {{DayKeys[day - 1], codeText(readyCode(day))}, {Key::DailyUnlockTime, nextUnlock}});
    } else {
        // Nothing claimed yet, or all five: the ladder starts again at day 1.
        DatabaseManager::setDbValuesWithKeys({{Key::DailyDay1, codeText(readyCode(1))},
                                              {Key::DailyDay2, "0"},
                                              {Key::DailyDay3, "0"},
                                              {Key::DailyDay4, "0"},
                                              {Key::DailyDay5, "0"},
                                              {Key::DailyUnlockTime, nextUnlock}});
    }
    return true;
}

const char* DailyBonusCalendar::dayKey(int day) {
    return day >= 1 && day <= DayCount ? DayKeys[day - 1] : "";
}

int DailyBonusCalendar::dayCode(int day) {
    if (day < 1 || day > DayCount) {
        engine::logLevel(engine::LogLevel::Error, "DAILY BONUS: there is no day %d", day);
        return 0;
    }
    const std::string text = DatabaseManager::getDbValueForKey(DayKeys[day - 1]).getString();
    long long code = 0;
    const bool number = parseInt(text, code);
    // Day 3 accepts only 0, 33 and 34; another day's code, such as 22, is refused.
    if (number && (code == 0 || code == readyCode(day) || code == claimedCode(day))) return int(code);
    engine::logLevel(engine::LogLevel::Error,
                     "DAILY BONUS: day %d has the unknown state \"%s\"; it stays locked", day, text.c_str());
    return 0;
}

int DailyBonusCalendar::claimedDays() {
    const std::string text = DatabaseManager::getDbValueForKey(Key::DailyCount).getString();
    long long count = 0;
    // The range is tested before narrowing to int, so 4294967297 is refused instead of wrapping to
    // 1.
    if (parseInt(text, count) && count >= 0 && count <= DayCount) return int(count);
    engine::logLevel(engine::LogLevel::Error,
                     "DAILY BONUS: stored day count \"%s\" is outside 0-5; the ladder restarts",
                     text.c_str());
    return 0;
}
