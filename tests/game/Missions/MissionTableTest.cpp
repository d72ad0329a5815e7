/*
 * Checks the fixed table of mission tasks on its own, with no store or manager. One test walks
 * every task and holds it to general rules, another pins single entries whose wording, type or
 * target could surprise, and the last covers lookups outside the table and the filters for coin
 * reports. The expected skip prices are written out a second time here, so a price change has to
 * be made in both places.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "Missions/MissionTable.h"

namespace {

// Skip prices by mission: one price for the whole mission, except 6 and 9.
int expectedSkipPrice(int mission, int index) {
    if (mission == 6) return index == 3 ? 3500 : 2000;
    if (mission == 9) return index == 1 ? 2000 : 2500;
    if (mission == 1 || mission == 3) return 1500;
    if (mission == 2 || mission == 4 || mission == 5) return 2000;
    if (mission == 7 || mission == 8) return 2500;
    if (mission <= 19) return 3000;
    if (mission <= 29) return 4000;
    return 5000;
}

TEST(MissionTable, EveryTaskHasItsSkipPriceAPerFlightFlagFromItsTextAndADistinctType) {
    for (int m = 1; m <= MissionTable::kMissionCount; ++m) {
        std::set<int> types;
        for (int i = 1; i <= MissionTable::kTasksPerMission; ++i) {
            const MissionTask* task = MissionTable::getTask(m, i);
            ASSERT_NE(task, nullptr) << m << "/" << i;
            EXPECT_EQ(task->skipPrice, expectedSkipPrice(m, i)) << m << "/" << i;
            // Ties the flag to the wording: a text containing "1 flight" must be flagged and one
            // without it must not, so the two have to be changed together.
            EXPECT_EQ(task->perFlight, std::strstr(task->text, "1 flight") != nullptr) << task->text;
            EXPECT_GT(task->target, 0) << task->text;
            types.insert(task->type);
        }
        // Progress reports name a type and not a task, so two tasks of one type in a mission could
        // not be told apart.
        EXPECT_EQ(types.size(), 3u) << "mission " << m;
    }
}

TEST(MissionTable, TextsAndTargetsThatDifferFromTheObvious) {
    const struct {
        int mission, index;
        const char* text;
        TaskType type;
        int target;
    } cases[] = {
        {1, 1, "Collect 1000 Coins", TASK_COLLECT_COINS, 1000},
        {5, 1, "Fly into 5 clouds", TASK_DODGE_CLOUDS, 50},
        {5, 3, "Invite one  Facebook friend", TASK_INVITE_FRIEND, 1},
        {9, 3, "Pick up 10 multipliers", TASK_PICK_MULTIPLIERS, 20},
        {14, 2, "200 small red coins", TASK_RED_COINS, 200},
        {18, 2, "100000m without multipliers", TASK_DISTANCE_NO_MULTIPLIER, 100000},
        {20, 3, "2500 coins booster mode", TASK_BOOSTER_COINS, 2500},
        {22, 3, "Crash into tower 10 time", TASK_CRASH_TOWERS, 10},
        {25, 2, "Beat your score", TASK_BEAT_BEST_SCORE, 1},
        {25, 3, "2500 coin mid lane 1 flight", TASK_COLLECT_COINS, 2500},
        {27, 1, "Ascend 500 time 1 flight", TASK_ASCEND, 500},
        {27, 2, "Dodge 100 cloud 1 flight", TASK_DODGE_CLOUDS, 100},
        {29, 1, "Dodge 200 planes", TASK_DODGE_PLANES, 200},
        {29, 3, "Dodge 200 clouds", TASK_DODGE_CLOUDS, 200},
        {30, 2, "Use 12 relics 1 flight", TASK_USE_RELICS, 12},
        {30, 3, "3000 coins low lane 1 flight", TASK_COLLECT_COINS, 3000},
    };
    // The number in a text is not always the target: "Fly into 5 clouds" needs 50 and "Pick up 10
    // multipliers" needs 20. Texts are compared exactly, down to the double space in the Facebook
    // one.
    for (const auto& c : cases) {
        const MissionTask* task = MissionTable::getTask(c.mission, c.index);
        ASSERT_NE(task, nullptr);
        EXPECT_STREQ(task->text, c.text);
        EXPECT_EQ(task->type, c.type) << c.text;
        EXPECT_EQ(task->target, c.target) << c.text;
    }
}

TEST(MissionTable, OutOfRangeLookupsHaveNoTask) {
    // The first pair is spelled out so that the braced ones after it take its type.
    for (auto [m, i] : {std::pair{0, 1}, {31, 1}, {-3, 2}, {1, 0}, {1, 4}}) {
        EXPECT_EQ(MissionTable::getTask(m, i), nullptr) << m << "/" << i;
    }
    // An empty list means coins count without conditions. Mission 20 has two entries because tasks
    // 2 and 3 both take coin reports.
    EXPECT_TRUE(MissionTable::getReportFilters(1, TASK_COLLECT_COINS).empty());
    EXPECT_EQ(MissionTable::getReportFilters(20, TASK_COLLECT_COINS).size(), 2u);
}

}  // namespace
