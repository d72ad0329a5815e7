// The daily-bonus popup: the five-day ladder of coins (250, 500, 750, 1,250
// and 2,000), each day with its amount, its box or tick, its name (or "today"
// and "tomorrow") and a claim button on the day that is ready; the days still
// locked under a mask; the coin balance; and the count-down to the next
// unlock, which, when it ends with the popup open, unlocks the next day and
// closes the popup. The calendar itself lives in the store (DailyBonusCalendar).
//
// Ownership: every picture, label and menu is a descendant of this layer.
#pragma once

#include <string>

#include "engine/layer_color.h"

namespace engine {
class Label;
class Menu;
class Ref;
}  // namespace engine

class DailyBonus : public engine::LayerColor {
public:
    static constexpr int CloseTag = 0;
    // The menu of a claim button, and the "today" picture.
    static constexpr int ClaimMenuTag = 111;
    static constexpr int TodayTag = 222;

    static DailyBonus* create();
    ~DailyBonus() override;
    bool init() override;

    // The coins day `day` (1-5) pays; 0 outside.
    static int reward(int day);

    // The calendar update; with `closeAfter` (the count-down has ended) the
    // unlock is due whatever the clock says, and the popup closes.
    void updateDates(bool closeAfter);
    // Builds the row of day `day`.
    void setBonusCell(int day, int count);
    // One second of the count-down.
    void updateTimer();
    // The close button (tag 0) and the claim buttons (tags 1-5, the day).
    void menuCloseCallback(engine::Ref* sender);
    void keyBackClicked() override;

    // --- For tests
    bool isClosing() const { return closing; }
    int getSecondsLeft() const { return secondsLeft; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getTimerLabel() const { return timerLabel; }
    engine::Menu* getCloseMenu() const { return closeMenu; }
    // The claim button of `day`; null when the day has none.
    engine::Node* getClaimButton(int day) const;
    // The lock mask over `day` (2-5); null when the day is not covered.
    engine::Node* getLockMask(int day) const;

protected:
    DailyBonus() = default;

private:
    void showCoins(const std::string& text);
    void fitCountDown(engine::Label* caption);
    void buildLockMasks();
    // Day `day` was ready to claim when the popup was built.
    bool isReady(int day) const;
    void startTimer();
    void claim(int day);
    void close();
    void finishClosing();

    bool closing = false;
    // This popup loaded the shop atlas, and gives it back when it goes.
    bool loadedAtlas = false;
    int secondsLeft = 0;
    // The stored day codes and claimed count, as read once at the build.
    int dayCodes[5] = {};
    int claimedCount = 0;
    engine::Label* coinsLabel = nullptr;
    engine::Label* timerLabel = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Node* lockMasks[5] = {};
};
