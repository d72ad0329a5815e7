/*
 * Turns gameplay reports into mission progress, which stays in memory until a save or a finished
 * mission writes it to the settings store. Reports enter through persistMission or
 * persistMissionLocally and are matched to a task of the current mission; every completion then
 * goes through persistTask. That calls checkAndCompleteMissions, which may advance the mission and
 * zero the progress before listeners are notified. Task numbers start at 1 while taskProgress
 * starts at 0, hence the index - 1 throughout.
 */
#include "Missions/MissionsManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Economy/Prices.h"
#include "Persistence/DatabaseManager.h"
#include "engine/log.h"
#include "engine/notification_center.h"

MissionsManager* MissionsManager::m_mySingleton = nullptr;

MissionsManager* MissionsManager::getInstance() {
    // The pointer is set only after the constructor returns, so nothing loadFromStore runs may
    // call getInstance: it would construct again without end.
    if (!m_mySingleton) m_mySingleton = new MissionsManager();
    return m_mySingleton;
}

MissionsManager::MissionsManager() { loadFromStore(); }

void MissionsManager::loadFromStore() {
    // The store must be open by now. Otherwise each read comes back empty, intValue makes that 0,
    // and mission 0 is out of range. Such a number is logged but kept.
    current_Mission_ID = DatabaseManager::getDbValueForKey(Key::MissionId).intValue();
    if (current_Mission_ID < 1 || current_Mission_ID > MissionTable::kMissionCount) {
        engine::logLevel(engine::LogLevel::Error,
                         "MISSIONS: stored mission number %d is outside 1-%d; no task will count",
                         current_Mission_ID, MissionTable::kMissionCount);
    }
    taskProgress[0] = DatabaseManager::getDbValueForKey(Key::TaskProgress1).intValue();
    taskProgress[1] = DatabaseManager::getDbValueForKey(Key::TaskProgress2).intValue();
    taskProgress[2] = DatabaseManager::getDbValueForKey(Key::TaskProgress3).intValue();
    powerUpTaken = false;
}

int MissionsManager::findTaskIndex(TaskType type) {
    for (int index = 1; index <= MissionTable::kTasksPerMission; ++index) {
        const MissionTask* task = MissionTable::getTask(current_Mission_ID, index);
        // The first task of that type wins. Task numbers start at 1, which leaves 0 free to mean
        // no match in the callers' if tests.
        if (task && task->type == type) return index;
    }
    return 0;
}

void MissionsManager::persistMission(int amount, TaskType type) {
    if (int index = findTaskIndex(type)) persistTask(index, type, amount);
}

bool MissionsManager::reportCounts(const MissionReportFilter& filter) const {
    double y = FtmUtil::pY;
    double height = FtmUtil::screenHeight;
    switch (filter.condition) {
        case ReportCondition::NoPowerUpTaken:
            return !powerUpTaken;
        case ReportCondition::MiddleLane:
            // Both bounds are exclusive: at a height of 1000, y must lie between 450 and 550.
            return height * 0.45 < y && y < height * 0.55;
        case ReportCondition::AboveFraction:
            return y > height * filter.fraction;
        case ReportCondition::BelowFraction:
            return y < height * filter.fraction;
        case ReportCondition::BoosterRuns:
            return FtmUtil::isBoosterPowerUp;
        case ReportCondition::MagnetRuns:
            return FtmUtil::isMagnetPowerUp;
        case ReportCondition::MultiplierIdle:
            return !FtmUtil::isMultiplierPowerUp;
    }
    return false;
}

void MissionsManager::persistMissionLocally(int amount, TaskType type) {
    const int mission = current_Mission_ID;
    auto filters = MissionTable::getReportFilters(mission, type);
    if (filters.empty()) {
        if (int index = findTaskIndex(type)) persistTaskLocally(index, type, amount);
        return;
    }
    for (const MissionReportFilter& filter : filters) {
        // A coin that completed the mission does not feed the next one.
        if (current_Mission_ID != mission) return;
        // One report can feed several tasks. The filter's feedAs, not the reported type, selects
        // the target the progress is measured against.
        if (reportCounts(filter)) persistTaskLocally(filter.taskIndex, filter.feedAs, amount);
    }
}

void MissionsManager::persistTask(int index, TaskType type, int amount) {
    if (index < 1 || index > MissionTable::kTasksPerMission) return;
    const int target = getRequiredAmountForActionsType(type);
    int& progress = taskProgress[index - 1];
    // A finished task stays pinned at its target, so later reports neither complete it again nor
    // post a second notification.
    if (progress == target) return;
    const long long sum = static_cast<long long>(progress) + amount;
    if (sum < target) {
        // Coins and distance gather through the local reports; a partial
        // amount of theirs is not taken here.
        if (type == TASK_COLLECT_COINS || type == TASK_DISTANCE) return;
        // The sum is below an int target here, so only the lower end needs clamping, for negative
        // amounts.
        progress = static_cast<int>(std::max<long long>(sum, INT_MIN));
        return;
    }
    progress = target;
    done_Mission_Id = index;
    // Must run after done_Mission_Id is set, since it replaces the task number with 4 when the
    // mission is finished, and before the post, so listeners see the final state. By then progress
    // may already be 0 for the next mission.
    checkAndCompleteMissions();
    engine::NotificationCenter::getInstance().postNotification(Notify::TaskCompleted);
}

void MissionsManager::persistTaskLocally(int index, TaskType type, int amount) {
    if (index < 1 || index > MissionTable::kTasksPerMission) return;
    const int target = getRequiredAmountForActionsType(type);
    int& progress = taskProgress[index - 1];
    if (progress == target) return;
    const long long sum = static_cast<long long>(progress) + amount;
    if (sum >= target) {
        // Hands over the whole target rather than the amount, so persistTask does not drop it as a
        // partial coin or distance report. With progress 150, amount 60 and target 200, the sum
        // 210 gets here, and persistTask then computes 350 and stores 200.
        persistTask(index, type, target);
    } else {
        progress = static_cast<int>(std::max<long long>(sum, INT_MIN));
    }
}

void MissionsManager::persistTaskOnSkip(int index) {
    TaskType type = getActionForTask(index);
    // Adding the full target reaches it from any progress of 0 or more: 50 of 200 gives 250,
    // stored as 200.
    persistTask(index, type, getRequiredAmountForActionsType(type));
}

bool MissionsManager::checkIfTaskIsDone(int index) {
    if (index < 1 || index > MissionTable::kTasksPerMission) return false;
    // Equality is enough because persistTask caps a completed task at exactly its target.
    return taskProgress[index - 1] == getRequiredAmountForActionsType(getActionForTask(index));
}

bool MissionsManager::areAllTasksDone() {
    for (int index = 1; index <= MissionTable::kTasksPerMission; ++index) {
        if (!checkIfTaskIsDone(index)) return false;
    }
    return true;
}

bool MissionsManager::checkAndCompleteMissions() {
    if (!areAllTasksDone()) return false;
    // On the last mission the number and the full progress stay as they are, so further calls keep
    // returning true.
    if (current_Mission_ID < MissionTable::kMissionCount) {
        ++current_Mission_ID;
        engine::log("NEW MISSION ID ==== %d", current_Mission_ID);
        taskProgress[0] = taskProgress[1] = taskProgress[2] = 0;
        // The new number and its zeroed progress go to the store together, so
        // the new mission can never start with the old one's progress.
        DatabaseManager::setDbValuesWithKeys({{Key::MissionId, std::to_string(current_Mission_ID)},
                                              {Key::TaskProgress1, "0"},
                                              {Key::TaskProgress2, "0"},
                                              {Key::TaskProgress3, "0"}});
    }
    done_Mission_Id = 4;
    return true;
}

void MissionsManager::resetTaskProgress() {
    powerUpTaken = false;
    for (int index = 1; index <= MissionTable::kTasksPerMission; ++index) {
        const MissionTask* task = MissionTable::getTask(current_Mission_ID, index);
        // Changes memory only; the store keeps the old numbers until the next save. Finished
        // per-flight tasks keep their progress, or the mission could not be completed across
        // several flights.
        if (task && task->perFlight && !checkIfTaskIsDone(index)) taskProgress[index - 1] = 0;
    }
}

void MissionsManager::saveMissionsAlltogether() {
    // The mission number is left out because checkAndCompleteMissions stores it whenever it
    // changes.
    DatabaseManager::setDbValuesWithKeys({{Key::TaskProgress1, std::to_string(taskProgress[0])},
                                          {Key::TaskProgress2, std::to_string(taskProgress[1])},
                                          {Key::TaskProgress3, std::to_string(taskProgress[2])}});
}

void MissionsManager::saveRunProgress() {
    FtmUtil::settleRedBonus();
    persistMission(FtmUtil::persistedDistance, TASK_UNCOUNTED);
    persistMission(FtmUtil::persistedCoins, TASK_UNCOUNTED);
    // The coins and the progress they earned are stored together: the app
    // killed at any moment keeps both or neither.
    DatabaseManager::setDbValuesWithKeys(
        {{Key::Coins, DatabaseManager::valueAfterAdding(Key::Coins, FtmUtil::persistedCoins)},
         {Key::TaskProgress1, std::to_string(taskProgress[0])},
         {Key::TaskProgress2, std::to_string(taskProgress[1])},
         {Key::TaskProgress3, std::to_string(taskProgress[2])}});
    // valueAfterAdding adds to the stored balance, so these counters must be cleared after each
    // save. With 100 stored and 30 gathered, a second save would otherwise make 160 instead of
    // 130.
    FtmUtil::persistedCoins = 0;
    FtmUtil::persistedDistance = 0;
}

TaskType MissionsManager::getActionForTask(int index) {
    const MissionTask* task = MissionTable::getTask(current_Mission_ID, index);
    return task ? task->type : TASK_NONE;
}

int MissionsManager::getRequiredAmountForActionsType(TaskType type) {
    // The getTask result needs no null check: findTaskIndex returns a number only for a task it
    // has found.
    if (int index = findTaskIndex(type)) return MissionTable::getTask(current_Mission_ID, index)->target;
    return 200;
}

int MissionsManager::getTotalAmountForTaskType(int index) {
    if (index < 1 || index > MissionTable::kTasksPerMission) return 0;
    return getRequiredAmountForActionsType(getActionForTask(index));
}

const char* MissionsManager::getTextAmountForTaskType(int index) {
    const MissionTask* task = MissionTable::getTask(current_Mission_ID, index);
    return task ? task->text : "";
}

int MissionsManager::getRequiredAmountForTaskType(int index) {
    // Despite the similar name, this is a price, not a progress target; getTotalAmountForTaskType
    // gives the target.
    return Prices::skipPrice(current_Mission_ID, index);
}
