/*
 * Holds the score targets and counts up the earned badges from the stored number, writing each new
 * one back and unlocking it on the host before looking at the next.
 */
#include "Missions/BadgesTable.h"

#include <string>

#include "Common/StoredKeys.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Persistence/DatabaseManager.h"
#include "engine/log.h"

namespace {

const BadgeTier kTiers[BadgesTable::kBadgeCount] = {
    {1, "bronze", 10000, "bronze-title.png", "bronze-text.png"},
    {2, "silver", 100000, "silver-title.png", "silver-text.png"},
    {3, "gold", 1000000, "gold-title.png", "gold-text.png"},
    {4, "platinum", 5000000, "platinum-title.png", "platinum-text.png"},
    {5, "ultimate", 10000000, "ultimate-title.png", "ultimate-text.png"},
};

}  // namespace

const BadgeTier* BadgesTable::getTier(int n) {
    if (n < 1 || n > kBadgeCount) return nullptr;
    return &kTiers[n - 1];
}

int BadgesTable::getTargetScore(int n, int outOfRange) {
    const BadgeTier* tier = getTier(n);
    return tier ? tier->targetScore : outOfRange;
}

int BadgesTable::earnBadges(int score, int passes) {
    int earned = DatabaseManager::getDbValueForKey(Key::BadgesEarned).intValue();
    if (earned < 0) {
        engine::logLevel(engine::LogLevel::Warning,
                         "BADGES: stored badge count %d is below 0; counting from 0", earned);
        earned = 0;
    }
    // For 150000 points and no badge yet, five passes earn bronze and silver and stop at gold's
    // 1000000, returning 2; one pass returns 1. The badge count is tested first, so the 0 for a
    // target out of range is not compared with the score.
    for (int pass = 0; pass < passes; ++pass) {
        if (earned >= kBadgeCount || score < getTargetScore(earned + 1, 0)) break;
        ++earned;
        DatabaseManager::setDbValueWithkey(Key::BadgesEarned, std::to_string(earned));
        JavaCPPWrapper::sharedUtil()->unlockAchievement(earned);
    }
    return earned;
}
