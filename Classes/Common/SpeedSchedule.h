// Every speed of a run, in points per frame, with the lane-change time that
// goes with it: the start, the steps that raise it over the minutes, the raise
// each distance stage adds, and the head start's. The flight loop applies
// them to `FtmUtil::scrollSpeed`; nothing else sets a speed of its own.
#pragma once

#include "Common/FtmUtil.h"

namespace SpeedSchedule {

constexpr float StartSpeed = 9.0f;
constexpr float StartMoveTime = 0.3f;

// The steps: each sets the scroll speed and the lane-change time, and says in
// how many minutes the next one comes. The first comes two minutes into the
// run; step 4 starts the repeating cycle, and step 8 sends it back to step 5.
struct Step {
    float scrollSpeed;
    float moveTime;
    int minutesToNext;
};
constexpr Step Steps[] = {
    {10.0f, 0.29f, 2}, {10.8f, 0.28f, 3},  {11.8f, 0.27f, 1}, {12.5f, 0.265f, 1},
    {13.0f, 0.26f, 1}, {12.2f, 0.265f, 1}, {11.5f, 0.27f, 1}, {12.2f, 0.265f, 1},
};
constexpr float FirstStepDelay = 120;  // seconds
constexpr int CycleStartStep = 4;
constexpr int CycleFirstStep = 5;
constexpr int CycleLastStep = 8;
constexpr int MinutesForOtherSteps = 2;

// The distances whose passing counts a distance stage (the heads-up display
// moves its labels left at each). From the second stage on, each one raises
// the speed until the next step sets it.
constexpr int DistanceStages[] = {1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int FirstRaisingStage = 2;
constexpr float DistanceStageRaise = 0.6f;

// A head start flies its sky stretch at this speed and leaves it at the
// second step's place in the schedule, at the speed after it.
constexpr float HeadStartSpeed = 25.0f;
constexpr float AfterHeadStartSpeed = 10.2f;
constexpr int AfterHeadStartStep = 2;

// The speed that timings dividing by it take: the run's, or the start speed
// while no run has set one, so that no duration comes out endless.
inline float speedForTimings() { return FtmUtil::scrollSpeed > 0 ? FtmUtil::scrollSpeed : StartSpeed; }

}  // namespace SpeedSchedule
