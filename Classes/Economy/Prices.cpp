#include "Economy/Prices.h"

#include <cstdint>

#include "Missions/MissionTable.h"
#include "Persistence/DatabaseManager.h"

namespace {

// Price of the next level by current level, the same for all four upgrades.
constexpr uint16_t UpgradePrices[] = {500, 1500, 3000, 10000, 30000, 50000, 30000};
// What a skip costs when the table has no such task.
constexpr int UnknownTaskSkipPrice = 3000;

}  // namespace

int Prices::nextRespawnPrice(int price) {
    if (price <= 0) return 1;
    if (price >= MaxRespawnPrice / 2) return MaxRespawnPrice;
    return price * 2;
}

int Prices::upgradePrice(int level) { return UpgradePrices[level >= 0 && level <= 5 ? level : 6]; }

int Prices::nextUpgradePrice(const char* levelKey) {
    return upgradePrice(DatabaseManager::getDbValueForKey(levelKey).intValue());
}

int Prices::skipPrice(int mission, int index) {
    const MissionTask* task = MissionTable::getTask(mission, index);
    return task ? task->skipPrice : UnknownTaskSkipPrice;
}
