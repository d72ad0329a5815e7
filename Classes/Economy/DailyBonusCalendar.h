// The daily-bonus calendar: which day of the five-day ladder can be claimed
// and when the next one unlocks. It lives only in the settings store: `Secs`
// (the moment the next day unlocks, seconds since 1970 written with "%f"),
// `D_count` (the last claimed day of the ladder, 0-5) and one state code per
// day (`dlb_day1` .. `dlb_day5`: "0" locked, 11 x n ready, 11 x n + 1 claimed).
// The main menu advances it on every entry once the tutorial run is done; the
// daily bonus popup runs the same update when it opens and when its
// count-down ends.
#pragma once

class DailyBonusCalendar {
public:
    static constexpr int DayCount = 5;
    static constexpr double DaySeconds = 86400;

    // The platform's wall clock (which tests and the player's --clock may
    // set) in whole seconds since 1970.
    static double now();

    // The calendar at one moment: the time and the stored unlock time.
    struct Reading {
        double now = 0;
        // The stored `Secs`; 0 when never set (or unreadable).
        double unlockTime = 0;
        // How long ago the next day unlocked; negative while it is still to come.
        double lateness() const { return now - unlockTime; }
    };
    // Reads the clock and `Secs`. A `Secs` that is not a number, or is
    // negative, is logged (once for this reading) and counts as never set.
    static Reading read();

    // The calendar update. First use: day 1 becomes ready. A whole day missed
    // after the unlock: the ladder restarts at day 1. The unlock has passed:
    // the day after the last claimed one becomes ready (after day 5, or with a
    // stored `D_count` outside 0-5, the ladder restarts). Each of these moves
    // the unlock a day ahead and answers true: a day is waiting to be claimed.
    // Before the unlock nothing changes and the answer is false.
    static bool update(const Reading& reading);
    static bool update() { return update(read()); }

    // --- The days
    // The code stored for `day` (1-5); a code outside the table (or a day
    // outside 1-5) is logged and counts as locked ("0").
    static int dayCode(int day);
    static bool isReady(int day) { return dayCode(day) == readyCode(day); }
    static bool isClaimed(int day) { return dayCode(day) == claimedCode(day); }
    // The stored key of `day` (1-5); "" outside.
    static const char* dayKey(int day);
    static int readyCode(int day) { return 11 * day; }
    static int claimedCode(int day) { return 11 * day + 1; }
    // The stored `D_count`; outside 0-5 it is logged and counts as 0.
    static int claimedDays();
};
