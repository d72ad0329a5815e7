// The daily-bonus calendar: the first use, a missed day, each step of the
// ladder, the time before the unlock, and stored values that make no sense.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../Persistence/TempStore.h"
#include "Common/StoredKeys.h"
#include "Economy/DailyBonusCalendar.h"
#include "Persistence/DatabaseManager.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/wall_clock.h"

namespace {

// A whole number of seconds, so that sums such as Now + 86400 are exact in a double and the tests
// can compare times with EXPECT_EQ.
constexpr double Now = 1798761600;

// Holds the store and a clock that moves by hand. A test writes stored values, runs the calendar
// through update() or read(), and checks what the store then holds, so the outcome does not depend
// on the real time of day.
class DailyBonusCalendarTest : public TempStore {
protected:
    void SetUp() override {
        TempStore::SetUp();
        openStore();
        engine::Platform::setWallClock(&clock);
    }
    void TearDown() override {
        // The platform was handed the address of a member of this fixture, so the clock is taken
        // back before the fixture is destroyed.
        engine::Platform::setWallClock(nullptr);
        TempStore::TearDown();
    }
    // Text the game itself never writes (the store takes only numbers), as another program might leave it.
    void storeText(const char* key, const std::string& text) {
        // An UPDATE changes a row that already exists and adds none, so the key must be in the
        // table. The text goes between the quotes as it is and must hold no single quote.
        execute("update settings set value='" + text + "' where key='" + key + "'");
    }
    // The fraction shows whether the calendar drops part seconds: 1798761600.75 has to read as
    // 1798761600.
    engine::ManualWallClock clock{Now + 0.75};
    static void store(const char* key, const std::string& value) {
        DatabaseManager::setDbValueWithkey(key, value);
    }
    static std::string stored(const char* key) { return DatabaseManager::getDbValueForKey(key).getString(); }
    // The store keeps the number, not the text it was written as.
    static double unlockTime() {
        return DatabaseManager::getDbValueForKey(Key::DailyUnlockTime).doubleValue();
    }
    static std::string timeText(double t) {
        char text[64];
        // Six decimals, the form a stored time takes here: Now becomes "1798761600.000000".
        std::snprintf(text, sizeof text, "%f", t);
        return text;
    }
    // The five day codes as stored.
    static std::vector<std::string> days() {
        // Day order matters, since the tests compare the whole list: index 0 is day 1.
        return {stored(Key::DailyDay1), stored(Key::DailyDay2), stored(Key::DailyDay3),
                stored(Key::DailyDay4), stored(Key::DailyDay5)};
    }
};

// The clock stands at Now + 0.75, so rounding to the nearest second would give Now + 1 and fail.
TEST_F(DailyBonusCalendarTest, TheClockCountsWholeSeconds) { EXPECT_EQ(DailyBonusCalendar::now(), Now); }

TEST_F(DailyBonusCalendarTest, TheFirstUseMakesDayOneReadyAndTheNextUnlockADayAway) {
    EXPECT_TRUE(DailyBonusCalendar::update());
    EXPECT_EQ(unlockTime(), Now + 86400);
    // A ready day holds 11 times its number and a claimed day one more: 11 and 12 for day 1, 22
    // and 23 for day 2. Zero is locked.
    EXPECT_EQ(days(), (std::vector<std::string>{"11", "0", "0", "0", "0"}));
    EXPECT_TRUE(DailyBonusCalendar::isReady(1));
    // A second before the unlock: nothing changes.
    clock.setNow(Now + 86399);
    EXPECT_FALSE(DailyBonusCalendar::update());
    EXPECT_EQ(unlockTime(), Now + 86400);
}

TEST_F(DailyBonusCalendarTest, EachUnlockReadiesTheDayAfterTheLastClaimedAndAMissedDayRestartsTheLadder) {
    // One row: the stored count, how many seconds ago the unlock fell due, the day codes before
    // and after, and the count expected afterwards.
    struct Case {
        const char* claimed;
        double lateness;
        std::vector<std::string> before, after;
        const char* claimedAfter;
    };
    // Days 1 to 3 claimed, days 4 and 5 locked.
    const std::vector<std::string> mixed = {"12", "23", "34", "0", "0"};
    // With three days claimed, 86399 seconds late still readies day 4 (44) and keeps the count at
    // 3, while one second more puts day 1 back to 11 and the count to 0. The other restarts leave
    // the count as it was, even "two".
    const Case cases[] = {
        {"1", 0, {"12", "0", "0", "0", "0"}, {"12", "22", "0", "0", "0"}, "1"},
        {"2", 100, {"12", "23", "0", "0", "0"}, {"12", "23", "33", "0", "0"}, "2"},
        {"3", 86399, mixed, {"12", "23", "34", "44", "0"}, "3"},
        {"4", 5, {"12", "23", "34", "45", "0"}, {"12", "23", "34", "45", "55"}, "4"},
        // All five claimed, or nothing yet: day 1 again.
        {"5", 5, {"12", "23", "34", "45", "56"}, {"11", "0", "0", "0", "0"}, "5"},
        {"0", 5, {"11", "0", "0", "0", "0"}, {"11", "0", "0", "0", "0"}, "0"},
        // A count that cannot be: the ladder restarts too.
        {"9", 5, mixed, {"11", "0", "0", "0", "0"}, "9"},
        {"two", 5, mixed, {"11", "0", "0", "0", "0"}, "two"},
        // Exactly a day late and more: a missed day, whatever was claimed.
        {"3", 86400, mixed, {"11", "0", "0", "0", "0"}, "0"},
        {"2", 90000, mixed, {"11", "0", "0", "0", "0"}, "0"},
    };
    for (const Case& c : cases) {
        storeText(Key::DailyCount, c.claimed);
        const char* keys[] = {Key::DailyDay1, Key::DailyDay2, Key::DailyDay3, Key::DailyDay4, Key::DailyDay5};
        for (int i = 0; i < 5; ++i) store(keys[i], c.before[i]);
        // Written anew for each row, because the update before it moved the unlock to Now + 86400.
        store(Key::DailyUnlockTime, timeText(Now - c.lateness));
        EXPECT_TRUE(DailyBonusCalendar::update()) << c.claimed << " " << c.lateness;
        EXPECT_EQ(days(), c.after) << c.claimed << " " << c.lateness;
        EXPECT_EQ(stored(Key::DailyCount), c.claimedAfter) << c.claimed << " " << c.lateness;
        // The next unlock runs from the present, not from the missed time: 100 seconds late, the
        // old time plus a day would be Now + 86300.
        EXPECT_EQ(unlockTime(), Now + 86400) << c.claimed << " " << c.lateness;
    }
}

TEST_F(DailyBonusCalendarTest, AClockSetBackwardsUnlocksNothing) {
    store(Key::DailyUnlockTime, timeText(Now + 5000));
    // With one day claimed, day 2 is the one a wrong unlock would make ready.
    store(Key::DailyCount, "1");
    EXPECT_FALSE(DailyBonusCalendar::update());
    EXPECT_EQ(stored(Key::DailyDay2), "0");
    // Lateness is the present less the unlock time, so it is negative while the unlock lies ahead.
    EXPECT_EQ(DailyBonusCalendar::read().lateness(), -5000);
}

TEST_F(DailyBonusCalendarTest, AnUnlockTimeThatIsNotATimeIsLoggedOnceAndCountsAsNeverSet) {
    for (const char* text : {"soon", "-86400.000000", "12abc", "nan"}) {
        logLines.clear();
        errorLines.clear();
        storeText(Key::DailyUnlockTime, text);
        const DailyBonusCalendar::Reading reading = DailyBonusCalendar::read();
        EXPECT_EQ(reading.unlockTime, 0) << text;
        EXPECT_EQ(logLines.size(), 1u) << text;
        EXPECT_EQ(errorLines, logLines) << text;
        // The reading already made is passed on. Its bad value was logged by read(), and the count
        // of one line below shows that update() does not log it again.
        EXPECT_TRUE(DailyBonusCalendar::update(reading)) << text;
        EXPECT_EQ(logLines.size(), 1u) << text;
        EXPECT_EQ(stored(Key::DailyDay1), "11") << text;
        EXPECT_EQ(unlockTime(), Now + 86400) << text;
    }
}

TEST_F(DailyBonusCalendarTest, ADayCodeOutsideTheTableIsLocked) {
    // For day 2 the codes 22 and 23 are kept. 11 and 33 fit days 1 and 3, so here they count as
    // locked, as does text.
    const std::map<std::string, int> codes = {{"0", 0},  {"22", 22}, {"23", 23},
                                              {"11", 0}, {"33", 0},  {"x", 0}};
    for (const auto& [text, code] : codes) {
        storeText(Key::DailyDay2, text);
        EXPECT_EQ(DailyBonusCalendar::dayCode(2), code) << text;
    }
    store(Key::DailyDay2, "22");
    EXPECT_TRUE(DailyBonusCalendar::isReady(2));
    EXPECT_FALSE(DailyBonusCalendar::isClaimed(2));
    // There are five days, so a day past the end reads as locked.
    EXPECT_EQ(DailyBonusCalendar::dayCode(6), 0);
    store(Key::DailyCount, "-1");
    EXPECT_EQ(DailyBonusCalendar::claimedDays(), 0);
}

}  // namespace
