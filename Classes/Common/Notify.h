// The names of the game's notifications, each named by what it announces.
// The strings are the game's own and never change: the host and stored
// replays only ever see these names.
#pragma once

namespace Notify {
// Coins or relics changed outside the screen (a host reward): refresh balances.
inline constexpr const char* RewardsChanged = "xx5";
// The run is over or a respawn was bought: every live design removes itself.
inline constexpr const char* RemoveDesigns = "xx6";
// First post: the plane has crashed; while the run is already halted: end the run.
inline constexpr const char* PlaneCrashed = "xx7";
// A design is near its end: add the next design.
inline constexpr const char* NextDesignWanted = "xx10";
// The booster stretch has ended: remove the booster sprites.
inline constexpr const char* BoosterEnded = "xx11";
// A design has climbed into the sky: start the booster design.
inline constexpr const char* BoosterStarted = "xx12";
// A popup has closed: the screen below enables its buttons again.
inline constexpr const char* PopupClosed = "xx13";
// The game is paused (app in the background or the pause screen).
inline constexpr const char* GamePaused = "xx14";
// The HUD's resume count-down has ended: the game flies on.
inline constexpr const char* GameResumed = "xx15";
// The pause screen has gone: start the resume count-down.
inline constexpr const char* PauseScreenClosed = "xx16";
// The current design has left the screen: remove it.
inline constexpr const char* DesignEnded = "xx17";
// Power-up pick-ups: start that power-up.
inline constexpr const char* MagnetPicked = "xx19";
inline constexpr const char* MultiplierPicked = "xx20";
inline constexpr const char* RedCoinsPicked = "xx21";
// A mission task is done.
inline constexpr const char* TaskCompleted = "xx22";
// The best score changed (adopted from the host).
inline constexpr const char* BestScoreChanged = "xx23";
}  // namespace Notify
