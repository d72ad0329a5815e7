/*
 * Checks how reported amounts become task progress, completed missions and stored values. A test
 * starts a mission through the fixture, which writes it to the store and reloads the manager, then
 * sends reports through persistMission or persistMissionLocally and reads back the progress and
 * the posted ids. Ids 1 to 3 mean a single task and 4 the whole mission. The manager is one shared
 * object and the conditions on reports are shared flags, so each scenario has to set up the state
 * it depends on.
 */
#include <climits>

#include "Common/StoredKeys.h"
#include "MissionsFixture.h"

namespace {

using Missions = MissionsFixture;
using Progress = std::array<int, 3>;

TEST_F(Missions, CoinsCountOnlyThroughTheLocalReportUntilTheyComplete) {
    startMission(1);
    // A coin report by this route is taken only if it brings the total up to the target of 1000.
    // Here 0 + 500 falls short and is dropped; after the local report, 500 + 500 reaches it and
    // completes the task.
    manager->persistMission(500, TASK_COLLECT_COINS);
    EXPECT_EQ(progress(), (Progress{0, 0, 0}));
    manager->persistMissionLocally(500, TASK_COLLECT_COINS);
    EXPECT_EQ(progress(), (Progress{500, 0, 0}));
    EXPECT_TRUE(doneIds.empty());
    manager->persistMission(500, TASK_COLLECT_COINS);
    EXPECT_EQ(progress(), (Progress{1000, 0, 0}));
    EXPECT_EQ(doneIds, std::vector<int>{1});
    EXPECT_TRUE(manager->checkIfTaskIsDone(1));
}

TEST_F(Missions, OtherReportsAccumulateAndStopAtTheTarget) {
    startMission(1);
    // Two reports of 2 reach the target of 4. The third finds the task complete, so it neither
    // adds to the progress nor posts a second completion.
    for (int i = 0; i < 3; ++i) manager->persistMission(2, TASK_PICK_POWER_UPS);
    EXPECT_EQ(progress(), (Progress{0, 0, 4}));
    EXPECT_EQ(doneIds, std::vector<int>{3});
    // A type the mission lacks (0 included) changes nothing.
    for (int type : {0, int{TASK_ASCEND}, int{TASK_NONE}, 99})
        manager->persistMission(1, static_cast<TaskType>(type));
    manager->persistMissionLocally(5000, TASK_SPEND_COINS);
    EXPECT_EQ(progress(), (Progress{0, 0, 4}));
    EXPECT_EQ(doneIds.size(), 1u);
}

TEST_F(Missions, CompletingTheLastTaskStoresTheNextMissionWithZeroedProgress) {
    startMission(1, {1000, 5000, 3});
    // 3 + 1 = 4 completes the last open task. The only post is then 4 for the mission, not 3 for
    // the task followed by 4.
    manager->persistMission(1, TASK_PICK_POWER_UPS);
    EXPECT_EQ(MissionsManager::current_Mission_ID, 2);
    EXPECT_EQ(progress(), (Progress{0, 0, 0}));
    EXPECT_EQ(doneIds, std::vector<int>{4});
    EXPECT_EQ(countLines("NEW MISSION ID ==== 2"), 1);
    // Without any later save, the store already holds the new mission and its zeroed progress.
    for (const char* key : {Key::TaskProgress1, Key::TaskProgress2, Key::TaskProgress3})
        EXPECT_EQ(value(key), "0") << key;
    EXPECT_EQ(value(Key::MissionId), "2");
    // Reopening and loading again shows that mission 2 comes from the store and not from values
    // still held in memory.
    reopenStore();
    manager->loadFromStore();
    EXPECT_EQ(MissionsManager::current_Mission_ID, 2);
    EXPECT_EQ(progress(), (Progress{0, 0, 0}));
}

TEST_F(Missions, TheLastMissionStaysCompleteForever) {
    startMission(30, {5000000, 12, 3000});
    // With every target met and no mission to follow, each check answers true again and leaves the
    // number and the progress as they are.
    EXPECT_TRUE(manager->checkAndCompleteMissions());
    EXPECT_TRUE(manager->checkAndCompleteMissions());
    EXPECT_EQ(MissionsManager::current_Mission_ID, 30);
    EXPECT_EQ(MissionsManager::done_Mission_Id, 4);
    EXPECT_EQ(progress(), (Progress{5000000, 12, 3000}));
    EXPECT_EQ(value(Key::MissionId), "30");
}

TEST_F(Missions, AnIncompleteMissionIsNotAdvanced) {
    startMission(4, {4, 19999, 5});
    EXPECT_FALSE(manager->checkAndCompleteMissions());
    EXPECT_EQ(MissionsManager::current_Mission_ID, 4);
    // Still the 0 set by the fixture: a check that completes nothing must not leave an id to be
    // announced.
    EXPECT_EQ(MissionsManager::done_Mission_Id, 0);
    EXPECT_EQ(progress(), (Progress{4, 19999, 5}));
}

TEST_F(Missions, SkippingCompletesATaskWhateverItsProgress) {
    startMission(3, {0, 123, 0});
    // A skip lifts the progress straight to the target, here from 123 to 500, and posts the task's
    // id just as playing would.
    manager->persistTaskOnSkip(2);
    EXPECT_EQ(progress(), (Progress{0, 500, 0}));
    EXPECT_EQ(doneIds, std::vector<int>{2});
    // Skipping the remaining two completes the mission.
    manager->persistTaskOnSkip(1);
    manager->persistTaskOnSkip(3);
    // The last skip posts 4 in place of 3, because it closes the mission as well as the task.
    EXPECT_EQ(doneIds, (std::vector<int>{2, 1, 4}));
    EXPECT_EQ(MissionsManager::current_Mission_ID, 4);
}

TEST_F(Missions, PerFlightProgressIsClearedAtTheEndOfAFlightUnlessComplete) {
    const struct {
        int mission;
        Progress before, after;
    } cases[] = {
        {1, {700, 4999, 2}, {700, 0, 2}},     // only "Reach 5000m 1 flight" is per flight
        {1, {700, 5000, 2}, {700, 5000, 2}},  // a complete per-flight task stays complete
        {2, {10, 20, 3}, {10, 20, 3}},        // no per-flight task
        {30, {99, 11, 2999}, {0, 0, 0}},      // all three per flight
    };
    for (const auto& c : cases) {
        startMission(c.mission, c.before);
        // Raised for every case, since the reset must also lower it for the next flight, whether
        // or not the mission has a task per flight.
        manager->powerUpTaken = true;
        manager->resetTaskProgress();
        EXPECT_EQ(progress(), c.after) << "mission " << c.mission;
        EXPECT_FALSE(manager->powerUpTaken);
    }
}

TEST_F(Missions, APowerUpStopsTheNoPowerUpFlightUntilTheNextReset) {
    startMission(11);
    // 5000 reports of 8 make 40000. The 100 reports after the power-up would add 800 more, but all
    // of them are dropped.
    for (int i = 0; i < 40000 / 8; ++i) manager->persistMissionLocally(8, TASK_DISTANCE);
    manager->powerUpTaken = true;
    for (int i = 0; i < 100; ++i) manager->persistMissionLocally(8, TASK_DISTANCE);
    EXPECT_EQ(progress(), (Progress{40000, 0, 0}));
    // The reset does two things seen here: it clears the unfinished progress and lowers
    // powerUpTaken, so the next report of 8 counts again.
    manager->resetTaskProgress();
    EXPECT_EQ(progress(), (Progress{0, 0, 0}));
    manager->persistMissionLocally(8, TASK_DISTANCE);
    EXPECT_EQ(progress(), (Progress{8, 0, 0}));
}

TEST_F(Missions, SaveWritesTheProgressAndALaunchReadsItBack) {
    startMission(7);
    // Reports find their task by type: the power-ups land in task 2, the barrels in task 3 and the
    // distance in task 1, whatever order they come in.
    manager->persistMission(3, TASK_PICK_POWER_UPS);
    manager->persistMission(2, TASK_CRASH_BARRELS);
    manager->persistMissionLocally(12345, TASK_DISTANCE);
    manager->saveMissionsAlltogether();
    EXPECT_EQ(value(Key::TaskProgress1), "12345");
    EXPECT_EQ(value(Key::TaskProgress2), "3");
    EXPECT_EQ(value(Key::TaskProgress3), "2");
    // Spoils the value in memory, so the 12345 read below can only have come from the store.
    manager->taskProgress[0] = 0;
    manager->loadFromStore();
    EXPECT_EQ(progress(), (Progress{12345, 3, 2}));
}

// The run's coins and the progress they earned land in one commit: a kill
// between two commits would keep one without the other.
TEST_F(Missions, SavingTheRunStoresCoinsAndProgressInOneCommit) {
    startMission(1);
    DatabaseManager::setDbValueWithkey(Key::Coins, "1000");
    manager->persistMissionLocally(40, TASK_COLLECT_COINS);
    // These are amounts of the run not yet added to the store: the save makes 1000 + 40 = 1040 and
    // sets both back to 0, so a later save does not add them twice.
    FtmUtil::persistedCoins = 40;
    FtmUtil::persistedDistance = 300;
    int commits = 0;
    // SQLite calls this hook at each commit. It is set after the coins above are written, so their
    // commit is not counted.
    sqlite3_commit_hook(
        DatabaseManager::getInstance()->getDatabase(),
        [](void* count) {
            ++*static_cast<int*>(count);
            // Zero lets the commit go on; any other value would turn it into a rollback.
            return 0;
        },
        &commits);
    manager->saveRunProgress();
    // The hook holds the address of a local variable, so it has to be removed before the test
    // returns.
    sqlite3_commit_hook(DatabaseManager::getInstance()->getDatabase(), nullptr, nullptr);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(value(Key::Coins), "1040");
    EXPECT_EQ(value(Key::TaskProgress1), "40");
    EXPECT_EQ(FtmUtil::persistedCoins, 0);
    EXPECT_EQ(FtmUtil::persistedDistance, 0);
}

TEST_F(Missions, LookupsAnswerOutsideTheirRanges) {
    startMission(6);
    EXPECT_EQ(manager->getActionForTask(1), TASK_CRASH_PLANES);
    EXPECT_EQ(manager->getTotalAmountForTaskType(3), 3000);
    EXPECT_STREQ(manager->getTextAmountForTaskType(2), "Pick up 10 magnets");
    // This one answers with the skip price, not the target: 3500 for task 3 of mission 6, whose
    // target is 3000. For an index without a task it falls back to 3000.
    EXPECT_EQ(manager->getRequiredAmountForTaskType(3), 3500);
    EXPECT_EQ(manager->getRequiredAmountForActionsType(TASK_PICK_MAGNETS), 10);
    // 200 is the answer for a type the mission lacks.
    EXPECT_EQ(manager->getRequiredAmountForActionsType(TASK_DISTANCE), 200);
    for (int index : {0, 4, -1}) {
        EXPECT_EQ(manager->getActionForTask(index), TASK_NONE);
        EXPECT_EQ(manager->getTotalAmountForTaskType(index), 0);
        EXPECT_STREQ(manager->getTextAmountForTaskType(index), "");
        EXPECT_EQ(manager->getRequiredAmountForTaskType(index), 3000);
        EXPECT_FALSE(manager->checkIfTaskIsDone(index));
    }
    // A mission number outside 1-30 (a damaged store) has no tasks; reports change nothing.
    for (int mission : {0, 31}) {
        startMission(mission);
        EXPECT_EQ(countLines("MISSIONS: stored mission number " + std::to_string(mission)), 1);
        EXPECT_EQ(manager->getActionForTask(1), TASK_NONE);
        // The fallback depends on what is wrong: a bad mission number gives 200 here, while a bad
        // index in a valid mission gives 0 above.
        EXPECT_EQ(manager->getTotalAmountForTaskType(1), 200);
        EXPECT_STREQ(manager->getTextAmountForTaskType(1), "");
        EXPECT_EQ(manager->getRequiredAmountForTaskType(1), 3000);
        // TASK_NONE is also what the lookups return where there is no task, so a report of that
        // type must not be matched to one.
        manager->persistMission(1, TASK_NONE);
        manager->persistMissionLocally(1, TASK_COLLECT_COINS);
        EXPECT_EQ(progress(), (Progress{0, 0, 0}));
        EXPECT_FALSE(manager->checkAndCompleteMissions());
    }
}

TEST_F(Missions, HugeAmountsDoNotOverflow) {
    startMission(2, {5, 0, 0});
    // The task starts at 5 so that a plain sum, 5 + INT_MAX, would pass the range of int. Progress
    // has to stop at the target, 1500 here and 500 for the coins.
    manager->persistMission(INT_MAX, TASK_ASCEND);
    manager->persistMissionLocally(INT_MAX, TASK_COLLECT_COINS);
    EXPECT_EQ(progress(), (Progress{1500, 500, 0}));
}

// The per-event conditions of the coin and distance reports, on a 640-point
// screen. Coins report 2 (red-coin power-up), distance steps 9.
TEST_F(Missions, PerEventReportsCountUnderTheirMissionsConditions) {
    struct Flags {
        bool booster = false, magnet = false, multiplier = false, powerUpTaken = false;
    };
    // Every case starts from zero, so gained is the whole progress after one report. Heights are
    // compared with fractions of the 640 points, and a height exactly on a limit is outside: 288
    // and 352 gain nothing in mission 11, nor does 128 in mission 30, where 640 * 0.2 = 128.
    const struct {
        int mission;
        int type;
        int y;
        Flags flags;
        Progress gained;
    } cases[] = {
        {1, TASK_COLLECT_COINS, 600, {}, {2, 0, 0}},
        {11, TASK_COLLECT_COINS, 288, {}, {0, 0, 0}},  // y = H * 0.45 is outside the middle band
        {11, TASK_COLLECT_COINS, 289, {}, {0, 0, 2}},
        {11, TASK_COLLECT_COINS, 351, {}, {0, 0, 2}},
        {11, TASK_COLLECT_COINS, 352, {}, {0, 0, 0}},  // y = H * 0.55
        {11, TASK_DISTANCE, 0, {}, {9, 0, 0}},
        {11, TASK_DISTANCE, 0, {.powerUpTaken = true}, {0, 0, 0}},
        {12, TASK_COLLECT_COINS, 320, {.booster = true}, {0, 0, 2}},
        {12, TASK_COLLECT_COINS, 320, {.magnet = true}, {0, 0, 0}},
        {13, TASK_DISTANCE, 0, {.booster = true}, {9, 0, 0}},
        {13, TASK_DISTANCE, 0, {}, {0, 0, 0}},
        {13, TASK_COLLECT_COINS, 0, {.magnet = true}, {0, 0, 2}},
        {13, TASK_COLLECT_COINS, 0, {.booster = true}, {0, 0, 0}},
        {15, TASK_COLLECT_COINS, 320, {}, {2, 0, 0}},
        {15, TASK_COLLECT_COINS, 100, {}, {0, 0, 0}},
        {18, TASK_DISTANCE, 0, {}, {0, 9, 0}},  // task 1 gets no distance steps
        {18, TASK_DISTANCE, 0, {.multiplier = true}, {0, 0, 0}},
        {18, TASK_COLLECT_COINS, 525, {}, {0, 0, 2}},  // H * 0.82 = 524.8
        {18, TASK_COLLECT_COINS, 524, {}, {0, 0, 0}},
        {20, TASK_COLLECT_COINS, 320, {.booster = true}, {0, 2, 2}},
        {20, TASK_COLLECT_COINS, 320, {}, {0, 2, 0}},
        {20, TASK_COLLECT_COINS, 600, {.booster = true}, {0, 0, 2}},
        {21, TASK_COLLECT_COINS, 115, {}, {0, 0, 2}},  // H * 0.18 = 115.2
        {21, TASK_COLLECT_COINS, 121, {}, {0, 0, 0}},  // y = H * 0.19
        {23, TASK_COLLECT_COINS, 320, {.magnet = true}, {0, 0, 2}},
        {23, TASK_COLLECT_COINS, 320, {}, {0, 0, 0}},
        {25, TASK_COLLECT_COINS, 320, {}, {0, 0, 2}},
        {25, TASK_COLLECT_COINS, 400, {}, {0, 0, 0}},
        {28, TASK_COLLECT_COINS, 600, {}, {2, 0, 0}},
        {28, TASK_COLLECT_COINS, 500, {}, {0, 0, 0}},
        {28, TASK_DISTANCE, 0, {.multiplier = true}, {0, 9, 0}},  // no condition on distance here
        {30, TASK_COLLECT_COINS, 121, {}, {0, 0, 2}},             // 0.2 here, 0.18 in mission 21
        {30, TASK_COLLECT_COINS, 128, {}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        startMission(c.mission);
        // The height and the flags outlive a case, so all of them are written each time, the unset
        // ones as false.
        FtmUtil::pY = c.y;
        FtmUtil::isBoosterPowerUp = c.flags.booster;
        FtmUtil::isMagnetPowerUp = c.flags.magnet;
        FtmUtil::isMultiplierPowerUp = c.flags.multiplier;
        manager->powerUpTaken = c.flags.powerUpTaken;
        manager->persistMissionLocally(c.type == TASK_DISTANCE ? 9 : 2, static_cast<TaskType>(c.type));
        EXPECT_EQ(progress(), c.gained) << "mission " << c.mission << " type " << c.type << " y " << c.y;
    }
}

TEST_F(Missions, ACoinThatCompletesTheMissionDoesNotFeedTheNextOne) {
    // Task 3 already stands at its target, and 1999 + 1 completes task 2, so the mission changes
    // in the middle of a report that is also meant for task 3. What is left of that report must
    // not be added to mission 21, which has to start at zero.
    startMission(20, {50, 1999, 2500});
    FtmUtil::pY = 320;
    FtmUtil::isBoosterPowerUp = true;
    manager->persistMissionLocally(1, TASK_COLLECT_COINS);
    EXPECT_EQ(MissionsManager::current_Mission_ID, 21);
    EXPECT_EQ(progress(), (Progress{0, 0, 0}));
    EXPECT_EQ(doneIds, std::vector<int>{4});
}

}  // namespace
