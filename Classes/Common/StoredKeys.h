// The keys of the settings store, each named by what it holds. The strings are
// the game's own: stored files written by every earlier version use them.
#pragma once

namespace Key {
// Balances and scores.
inline constexpr const char* Coins = "sfxs";
inline constexpr const char* Relics = "fxtx";
inline constexpr const char* BestScore = "dxt";
inline constexpr const char* BadgesEarned = "sfxst";
// Missions: the current mission and the progress of its three tasks.
inline constexpr const char* MissionId = "CM_ID";
inline constexpr const char* TaskProgress1 = "CMS_1";
inline constexpr const char* TaskProgress2 = "CMS_2";
inline constexpr const char* TaskProgress3 = "CMS_3";
// Power-up upgrade levels, 0 to 6.
inline constexpr const char* MagnetLevel = "Ma_Bars";
inline constexpr const char* RedCoinsLevel = "R_Bars";
inline constexpr const char* BoosterLevel = "B_Bars";
inline constexpr const char* MultiplierLevel = "Mu_Bars";
inline constexpr const char* HeadStarts = "tzzt5";
// Daily bonus: when the next day unlocks, the streak and each day's state.
inline constexpr const char* DailyUnlockTime = "Secs";
inline constexpr const char* DailyCount = "D_count";
inline constexpr const char* DailyDay1 = "dlb_day1";
inline constexpr const char* DailyDay2 = "dlb_day2";
inline constexpr const char* DailyDay3 = "dlb_day3";
inline constexpr const char* DailyDay4 = "dlb_day4";
inline constexpr const char* DailyDay5 = "dlb_day5";
// Planes: the one in use and the two that can be bought.
inline constexpr const char* PlaneInUse = "tzzt2";
inline constexpr const char* SecondPlaneOwned = "tzzt3";
inline constexpr const char* ThirdPlaneOwned = "tzzt4";
// Flags.
inline constexpr const char* TutorialDone = "isTu";
inline constexpr const char* SoundOn = "sOnOff";
inline constexpr const char* MusicOn = "mOnOff";
inline constexpr const char* LoggedIn = "spk";
inline constexpr const char* FacebookRewarded = "tfta";
inline constexpr const char* TwitterRewarded = "tftx";
inline constexpr const char* GooglePlusRewarded = "tftp";
inline constexpr const char* YouTubeRewarded = "tftu";
inline constexpr const char* IntegrityCheck = "tzzt1";
}  // namespace Key
