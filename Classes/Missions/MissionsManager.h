// The current mission and the progress of its three tasks. Game events come in
// as (amount, TaskType) reports; the manager decides which task an event
// feeds, completes tasks and missions, posts "xx22" when a task completes and
// keeps the state in the settings store (CM_ID, CMS_1 to CMS_3).
#pragma once

#include "Missions/MissionTable.h"

class MissionsManager {
public:
    // Created on first use (after the store is open), never destroyed.
    static MissionsManager* getInstance();
    // Reads the mission and its progress from the store again and clears
    // powerUpTaken, as the constructor does.
    void loadFromStore();

    // Reports. A type no task of the current mission has (0 included) does nothing.
    void persistMission(int amount, TaskType type);
    // The per-flight coin and distance report: applies the mission's conditions
    // and always accumulates.
    void persistMissionLocally(int amount, TaskType type);
    // Adds to task `index` (1-3); partial coin and distance amounts are not
    // taken on this path. Completing the task sets done_Mission_Id and posts "xx22".
    void persistTask(int index, TaskType type, int amount);
    void persistTaskLocally(int index, TaskType type, int amount);
    // Completes task `index` at once (the player paid to skip it).
    void persistTaskOnSkip(int index);

    bool checkIfTaskIsDone(int index);
    // All three tasks of the current mission are complete.
    bool areAllTasksDone();
    // When all three tasks are complete, moves to the next mission (its number
    // and zeroed progress stored together) and returns true.
    bool checkAndCompleteMissions();
    // End of a flight: clears unfinished per-flight tasks and powerUpTaken.
    void resetTaskProgress();
    void saveMissionsAlltogether();
    // Stores the coins and the mission progress the run has gathered and not
    // stored yet, so that the app being killed now loses none of it.
    void saveRunProgress();

    // Lookups for the current mission.
    TaskType getActionForTask(int index);
    int getRequiredAmountForActionsType(TaskType type);  // the target; 200 for a type it lacks
    int getTotalAmountForTaskType(int index);            // the target of task `index`; 0 outside 1-3
    const char* getTextAmountForTaskType(int index);     // "" outside 1-3
    int getRequiredAmountForTaskType(int index);         // skip price; 3000 outside 1-3

    static inline int current_Mission_ID = 1;
    // The last completion: 1-3 for that task, 4 for the whole mission.
    static inline int done_Mission_Id = 0;

    // A power-up has been picked up since the last resetTaskProgress.
    bool powerUpTaken = false;
    int taskProgress[3] = {0, 0, 0};

private:
    MissionsManager();
    int findTaskIndex(TaskType type);
    bool reportCounts(const MissionReportFilter& filter) const;

    static MissionsManager* m_mySingleton;
};
