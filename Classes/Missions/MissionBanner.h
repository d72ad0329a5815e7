// The text of the banner that announces a completed task or mission. The HUD,
// the missions screen and the upgrades tab all show it.
#pragma once

#include <string>

namespace MissionBanner {

// The completion event that means the whole mission is done.
inline constexpr int WholeMissionDone = 4;

// The text for completion event `doneId` (1-3 a task, 4 the whole mission) in
// mission `mission`, with the completed task's text; "" for other events.
std::string text(int doneId, int mission, const std::string& taskText);

// The text for the missions manager's last completion, read now: a later
// completion must not change what a banner already showing says.
std::string textForLastCompletion();

}  // namespace MissionBanner
