/*
 * Turns the number of a finished task into the banner's words, with the numbers of tasks 2 and 3
 * exchanged for one mission; an unknown number gives an empty text.
 */
#include "Missions/MissionBanner.h"

#include "Missions/MissionsManager.h"

namespace {

// The mission whose second and third tasks are announced the other way round.
constexpr int SwappedBannerMission = 6;

}  // namespace

namespace MissionBanner {

std::string text(int doneId, int mission, const std::string& taskText) {
    auto completed = [&taskText](int shownTask) {
        return "Mission " + std::to_string(shownTask) + " Completed: " + taskText;
    };
    switch (doneId) {
        case 1:
            return completed(1);
        case 2:
            // In mission 6 a `doneId` of 2 reads "Mission 3 Completed", elsewhere "Mission 2
            // Completed".
            return completed(mission == SwappedBannerMission ? 3 : 2);
        case 3:
            return completed(mission == SwappedBannerMission ? 2 : 3);
        case WholeMissionDone:
            return "All Missions Completed!";
        default:
            return "";
    }
}

std::string textForLastCompletion() {
    const int doneId = MissionsManager::done_Mission_Id;
    // The manager is asked only for tasks 1 to 3, as the other banners do not use the task text.
    const char* task =
        doneId >= 1 && doneId <= 3 ? MissionsManager::getInstance()->getTextAmountForTaskType(doneId) : "";
    return text(doneId, MissionsManager::current_Mission_ID, task);
}

}  // namespace MissionBanner
