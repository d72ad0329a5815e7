// The sky stretch flown while the booster lasts: five coin patterns drawn at
// random (repeats allowed), no obstacles, scrolled 1.3 times faster than an
// ordinary design and ended by the booster's timer rather than by its length.
// Entered through a head start (the short climb of 0.2 s) it stays empty: no
// coin is ever made live, and it ends after its time or at 64,100 points.
#pragma once

#include "Designs/CommonDesign.h"

class BoosterDesign : public CommonDesign {
public:
    // Coins made live at once when an ordinary booster stretch starts.
    static constexpr int CoinsAtOnce = 90;
    // Coins made live per frame after those.
    static constexpr int CoinsPerFrame = 5;
    // Length of the empty head-start stretch (it ends 1000 points later).
    static constexpr int EmptyLength = 63100;
    // Coin patterns laid one after another, each this far after the previous.
    static constexpr int PatternSpacing = 7000;

    static BoosterDesign* create();
    bool init() override;
    void update(float dt) override;
    // Five patterns chosen at random.
    void populateDesignObjects() override;

    // Patterns per booster stretch.
    static int getDesignsCount() { return 5; }
    // The coin records of one pattern, placed after the patterns laid so far.
    void addD_1_Objects();
    void addD_2_Objects();
    void addD_3_Objects();
    void addD_4_Objects();
    void addD_5_Objects();
    // The booster's time is up: the next update ends the stretch.
    void boosterTimeOut();

    bool isEmptyBooster() const { return emptyBooster; }
    int getRecordTotal() const { return recordTotal; }
    int getPatternIndex() const { return patternIndex; }
    bool isBoosterTimedOut() const { return boosterTimedOut; }

protected:
    BoosterDesign() = default;

private:
    // Appends pattern `pattern` (1 to 5).
    void addPattern(int pattern);
    void addCoinRecordsUpTo(int total);

    bool emptyBooster = false;
    int recordTotal = 0;
    int patternIndex = 0;
};
