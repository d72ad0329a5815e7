/*
 * Keeps the mission data in two constant arrays and answers lookups by mission number, task number
 * and kind of report. One lookup gives a single task, with its text, target and skip price; the
 * other gives the conditions that decide whether a coin or distance report feeds a task. Missions
 * and tasks are numbered from 1 by callers and from 0 in the array. The results point straight
 * into the arrays, so nothing is copied, nobody has to free them and they stay valid for the whole
 * run. The filter lookup also depends on the order of its rows.
 */
#include "Missions/MissionTable.h"

#include <array>

namespace {

using Mission = std::array<MissionTask, MissionTable::kTasksPerMission>;

// Texts and targets are separate data: "Fly into 5 clouds" needs 50 clouds,
// "Pick up 10 multipliers" needs 20.
const std::array<Mission, MissionTable::kMissionCount> kMissions = {{
    {{{"Collect 1000 Coins", TASK_COLLECT_COINS, 1000, false, 1500},
      {"Reach 5000m 1 flight", TASK_DISTANCE, 5000, true, 1500},
      {"Pick up 4 Power ups", TASK_PICK_POWER_UPS, 4, false, 1500}}},
    {{{"Collect 1500 Coins", TASK_COLLECT_COINS, 1500, false, 2000},
      {"Ascend 500 times", TASK_ASCEND, 500, false, 2000},
      {"Pick up 4 Magnets", TASK_PICK_MAGNETS, 4, false, 2000}}},
    {{{"Reach 10000m 1 flight", TASK_DISTANCE, 10000, true, 1500},
      {"Descend 500 times", TASK_DESCEND, 500, false, 1500},
      {"Spend 1000 coins", TASK_SPEND_COINS, 1000, false, 1500}}},
    {{{"Collect 4 big red coins", TASK_RED_COINS, 4, false, 2000},
      {"Reach 20000m 1 flight", TASK_DISTANCE, 20000, true, 2000},
      {"Pick up 5 boosters", TASK_PICK_BOOSTERS, 5, false, 2000}}},
    {{{"Fly into 5 clouds", TASK_DODGE_CLOUDS, 50, false, 2000},
      {"Pick up 10 big red coins", TASK_RED_COINS, 10, false, 2000},
      {"Invite one  Facebook friend", TASK_INVITE_FRIEND, 1, false, 2000}}},
    {{{"Crash into 5 planes", TASK_CRASH_PLANES, 5, false, 2000},
      {"Pick up 10 magnets", TASK_PICK_MAGNETS, 10, false, 2000},
      {"Collect 3000 coins", TASK_COLLECT_COINS, 3000, false, 3500}}},
    {{{"100000m 1 flight", TASK_DISTANCE, 100000, true, 2500},
      {"Pick up 20 Power ups", TASK_PICK_POWER_UPS, 20, false, 2500},
      {"Crash into 5 barrels", TASK_CRASH_BARRELS, 5, false, 2500}}},
    {{{"Spend 1500 coins", TASK_SPEND_COINS, 1500, false, 2500},
      {"Pick up 10 big red coins", TASK_RED_COINS, 10, false, 2500},
      {"Dodge 40 planes", TASK_DODGE_PLANES, 40, false, 2500}}},
    {{{"100 small red coins", TASK_RED_COINS, 100, false, 2000},
      {"Reach 500000m", TASK_DISTANCE, 500000, false, 2500},
      {"Pick up 10 multipliers", TASK_PICK_MULTIPLIERS, 20, false, 2500}}},
    {{{"Reach 1000000m", TASK_DISTANCE, 1000000, false, 3000},
      {"Pick up 10 boosters", TASK_PICK_BOOSTERS, 10, false, 3000},
      {"Spend 1500 coins", TASK_SPEND_COINS, 1500, false, 3000}}},
    {{{"100000m no powerup 1 flight", TASK_DISTANCE, 100000, true, 3000},
      {"Pick up 20 boosters", TASK_PICK_BOOSTERS, 20, false, 3000},
      {"1000 coins mid lane", TASK_COLLECT_COINS, 1000, false, 3000}}},
    {{{"Pick up 20 multipliers", TASK_PICK_MULTIPLIERS, 20, false, 3000},
      {"Crash into tower 5 times", TASK_CRASH_TOWERS, 5, false, 3000},
      {"2000 coins booster mode", TASK_COLLECT_COINS, 2000, false, 3000}}},
    {{{"Fly 500000m booster mode", TASK_DISTANCE, 500000, false, 3000},
      {"Crash into 10 clouds", TASK_CRASH_CLOUDS, 10, false, 3000},
      {"2000 coins with magnet", TASK_COLLECT_COINS, 2000, false, 3000}}},
    {{{"Use sonic headstart", TASK_USE_HEAD_START, 1, false, 3000},
      {"200 small red coins", TASK_RED_COINS, 200, false, 3000},
      {"Find 3 relics", TASK_FIND_RELICS, 3, false, 3000}}},
    {{{"2000 coins mid lane", TASK_COLLECT_COINS, 2000, false, 3000},
      {"Crash 10 times on bridge", TASK_CRASH_BRIDGES, 10, false, 3000},
      {"5 boosters 1 flight", TASK_PICK_BOOSTERS, 5, true, 3000}}},
    {{{"500 small red coins", TASK_RED_COINS, 500, false, 3000},
      {"250000m 1 flight", TASK_DISTANCE, 250000, true, 3000},
      {"10 magnet 1 flight", TASK_PICK_MAGNETS, 10, true, 3000}}},
    {{{"Spend 2000 coins", TASK_SPEND_COINS, 2000, false, 3000},
      {"2500 coins 1 flight", TASK_COLLECT_COINS, 2500, true, 3000},
      {"Crash into 20 clouds", TASK_CRASH_CLOUDS, 20, false, 3000}}},
    {{{"Score 750000m", TASK_DISTANCE, 750000, false, 3000},
      {"100000m without multipliers", TASK_DISTANCE_NO_MULTIPLIER, 100000, false, 3000},
      {"2000 coins top lane", TASK_COLLECT_COINS, 2000, false, 3000}}},
    {{{"Use sonic headstart", TASK_USE_HEAD_START, 1, false, 3000},
      {"Dodge 100 planes", TASK_DODGE_PLANES, 100, false, 3000},
      {"Pick up 10 boosters 1 flight", TASK_PICK_BOOSTERS, 10, true, 3000}}},
    {{{"Dodge 50 barrels", TASK_DODGE_BARRELS, 50, false, 4000},
      {"2000 coins mid lane", TASK_COLLECT_COINS, 2000, false, 4000},
      {"2500 coins booster mode", TASK_BOOSTER_COINS, 2500, false, 4000}}},
    {{{"50 power ups", TASK_PICK_POWER_UPS, 50, false, 4000},
      {"Reach 3000000m", TASK_DISTANCE, 3000000, false, 4000},
      {"2000 coins low lane", TASK_COLLECT_COINS, 2000, false, 4000}}},
    {{{"Descend 500 times 1 flight", TASK_DESCEND, 500, true, 4000},
      {"10 big red coins 1 flight", TASK_RED_COINS, 10, true, 4000},
      {"Crash into tower 10 time", TASK_CRASH_TOWERS, 10, false, 4000}}},
    {{{"5 multipliers 1 flight", TASK_PICK_MULTIPLIERS, 5, true, 4000},
      {"Cover 750000m 1 flight", TASK_DISTANCE, 750000, true, 4000},
      {"Collect 2000 with magnet", TASK_COLLECT_COINS, 2000, false, 4000}}},
    {{{"Find 5 relics", TASK_FIND_RELICS, 5, false, 4000},
      {"10 multipliers 1 flight", TASK_PICK_MULTIPLIERS, 10, true, 4000},
      {"15 magnets 1 flight", TASK_PICK_MAGNETS, 15, true, 4000}}},
    {{{"Fly over 20 wood towers", TASK_FLY_OVER_TOWERS, 20, false, 4000},
      {"Beat your score", TASK_BEAT_BEST_SCORE, 1, false, 4000},
      {"2500 coin mid lane 1 flight", TASK_COLLECT_COINS, 2500, true, 4000}}},
    {{{"Fly over 50 bridges 1 flight", TASK_FLY_OVER_BRIDGES, 50, true, 4000},
      {"1000 small red coins", TASK_RED_COINS, 1000, false, 4000},
      {"Crash barrel stack 3 times", TASK_CRASH_BARRELS, 3, false, 4000}}},
    {{{"Ascend 500 time 1 flight", TASK_ASCEND, 500, true, 4000},
      {"Dodge 100 cloud 1 flight", TASK_DODGE_CLOUDS, 100, true, 4000},
      {"Cover 1000000m 1 flight", TASK_DISTANCE, 1000000, true, 4000}}},
    {{{"3000 coins top lane 1 flight", TASK_COLLECT_COINS, 3000, true, 4000},
      {"Cover 5000000m", TASK_DISTANCE, 5000000, false, 4000},
      {"Use sonic headstart 10 time", TASK_USE_HEAD_START, 10, false, 4000}}},
    {{{"Dodge 200 planes", TASK_DODGE_PLANES, 200, false, 4000},
      {"20 boosters 1 flight", TASK_PICK_BOOSTERS, 20, true, 4000},
      {"Dodge 200 clouds", TASK_DODGE_CLOUDS, 200, false, 4000}}},
    {{{"Cover 5000000m 1 flight", TASK_DISTANCE, 5000000, true, 5000},
      {"Use 12 relics 1 flight", TASK_USE_RELICS, 12, true, 5000},
      {"3000 coins low lane 1 flight", TASK_COLLECT_COINS, 3000, true, 5000}}},
}};

using C = ReportCondition;

// Sorted by mission, then report; one coin in mission 20 may feed two tasks.
const MissionReportFilter kFilters[] = {
    {11, TASK_DISTANCE, 1, TASK_DISTANCE, C::NoPowerUpTaken},
    {11, TASK_COLLECT_COINS, 3, TASK_COLLECT_COINS, C::MiddleLane},
    {12, TASK_COLLECT_COINS, 3, TASK_COLLECT_COINS, C::BoosterRuns},
    {13, TASK_DISTANCE, 1, TASK_DISTANCE, C::BoosterRuns},
    {13, TASK_COLLECT_COINS, 3, TASK_COLLECT_COINS, C::MagnetRuns},
    {15, TASK_COLLECT_COINS, 1, TASK_COLLECT_COINS, C::MiddleLane},
    {18, TASK_DISTANCE, 2, TASK_DISTANCE_NO_MULTIPLIER, C::MultiplierIdle},
    {18, TASK_COLLECT_COINS, 3, TASK_COLLECT_COINS, C::AboveFraction, 0.82},
    {20, TASK_COLLECT_COINS, 2, TASK_COLLECT_COINS, C::MiddleLane},
    {20, TASK_COLLECT_COINS, 3, TASK_BOOSTER_COINS, C::BoosterRuns},
    {21, TASK_COLLECT_COINS, 3, TASK_COLLECT_COINS, C::BelowFraction, 0.18},
    {23, TASK_COLLECT_COINS, 3, TASK_COLLECT_COINS, C::MagnetRuns},
    {25, TASK_COLLECT_COINS, 3, TASK_COLLECT_COINS, C::MiddleLane},
    {28, TASK_COLLECT_COINS, 1, TASK_COLLECT_COINS, C::AboveFraction, 0.82},
    {30, TASK_COLLECT_COINS, 3, TASK_COLLECT_COINS, C::BelowFraction, 0.2},
};

}  // namespace

// Task 1 of mission 5 is read from kMissions[4][0]: its text says 5 clouds, its target is 50. The
// caller gets a pointer to the table's own entry and must be ready for null.
const MissionTask* MissionTable::getTask(int mission, int index) {
    // The numbers are checked before 1 is taken off, because the array's operator[] does not check
    // its index. Mission 0 would otherwise read in front of the table and task 4 behind its
    // mission's row. Missions 1 and 30 and tasks 1 and 3 are the outermost values that pass.
    if (mission < 1 || mission > kMissionCount || index < 1 || index > kTasksPerMission) return nullptr;
    return &kMissions[mission - 1][index - 1];
}

// For mission 20 and TASK_COLLECT_COINS the result holds two rows: one feeds task 2 in the middle
// lane, the other feeds task 3 as TASK_BOOSTER_COINS while the booster runs. The conditions are
// only handed over here, not tested; that needs the state of the flight at the moment of the
// report.
std::span<const MissionReportFilter> MissionTable::getReportFilters(int mission, TaskType report) {
    const MissionReportFilter* first = nullptr;
    std::size_t count = 0;
    // Walks the whole table without stopping early. With fifteen rows that costs little, and the
    // loop needs no knowledge of where a mission's rows begin or end.
    for (const MissionReportFilter& filter : kFilters) {
        // Compares the kind of event that is reported, not the kind it is fed as. Asking mission
        // 20 for TASK_BOOSTER_COINS finds nothing, although one of its rows feeds that kind.
        if (filter.mission != mission || filter.report != report) continue;
        // Only the first match is remembered, and the count grows with each one, so the matches
        // must stand next to each other. Mission 20's coin rows are the ninth and tenth, which
        // gives the ninth row and a count of 2. If a distance row of that mission stood between
        // them, the result would hold the first coin row and the distance row, and the second coin
        // row would be lost.
        if (!first) first = &filter;
        ++count;
    }
    // An empty result is an ordinary answer: missions 1 to 10, for example, have no rows. A
    // mission number outside the table also ends here, since no row matches it, so this lookup
    // needs no range check of its own.
    if (!first) return {};
    // The span is a view of consecutive rows in kFilters, in table order. A new row for a mission
    // and report that already have one belongs directly beside it.
    return {first, count};
}
