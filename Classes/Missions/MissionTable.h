// The fixed data of the thirty missions: three tasks each, with their text,
// the kind of event they count, the target, whether they must be done within
// one flight and the price of skipping them; and the conditions under which
// the per-event coin and distance reports of some missions count.
#pragma once

#include <span>

// The kinds of event a task counts. 10 is unused; TASK_NONE answers a task
// index that has no task.
enum TaskType : int {
    // A report that no task counts (the store-now step passes its amounts so).
    TASK_UNCOUNTED = 0,
    TASK_COLLECT_COINS = 1,
    TASK_DISTANCE = 2,
    TASK_PICK_POWER_UPS = 3,
    TASK_ASCEND = 4,
    TASK_DESCEND = 5,
    TASK_SPEND_COINS = 6,
    TASK_DODGE_CLOUDS = 7,
    TASK_CRASH_PLANES = 8,
    TASK_DODGE_PLANES = 9,
    TASK_RED_COINS = 11,
    TASK_PICK_MAGNETS = 12,
    TASK_PICK_BOOSTERS = 13,
    TASK_CRASH_BARRELS = 14,
    TASK_NONE = 15,
    TASK_INVITE_FRIEND = 16,
    TASK_PICK_MULTIPLIERS = 17,
    TASK_FIND_RELICS = 18,
    TASK_USE_HEAD_START = 19,
    TASK_CRASH_BRIDGES = 20,
    TASK_CRASH_CLOUDS = 21,
    TASK_DISTANCE_NO_MULTIPLIER = 22,
    TASK_DODGE_BARRELS = 23,
    TASK_BOOSTER_COINS = 24,
    TASK_USE_RELICS = 25,
    TASK_CRASH_TOWERS = 26,
    TASK_MISS_RELICS = 27,
    TASK_BEAT_BEST_SCORE = 28,
    TASK_FLY_OVER_BRIDGES = 29,
    TASK_FLY_OVER_TOWERS = 30,
};

struct MissionTask {
    const char* text;
    TaskType type;
    int target;
    bool perFlight;  // unfinished progress is cleared at the end of each flight
    int skipPrice;   // coins
};

// When a per-event report counts, read at the moment of the report. The
// plane's height y is compared with fractions of the screen height H.
enum class ReportCondition {
    NoPowerUpTaken,  // no power-up picked up since the last reset
    MiddleLane,      // H * 0.45 < y < H * 0.55
    AboveFraction,   // y > H * fraction
    BelowFraction,   // y < H * fraction
    BoosterRuns,
    MagnetRuns,
    MultiplierIdle,  // the multiplier power-up does not run
};

// In `mission`, a `report` event feeds task `taskIndex` as `feedAs` only when
// `condition` holds.
struct MissionReportFilter {
    int mission;
    TaskType report;
    int taskIndex;
    TaskType feedAs;
    ReportCondition condition;
    double fraction = 0;
};

class MissionTable {
public:
    static constexpr int kMissionCount = 30;
    static constexpr int kTasksPerMission = 3;

    // Task `index` (1-3) of `mission` (1-30); null outside those ranges.
    static const MissionTask* getTask(int mission, int index);
    // The filters of `mission` for `report`; empty when its reports count
    // without condition.
    static std::span<const MissionReportFilter> getReportFilters(int mission, TaskType report);
};
