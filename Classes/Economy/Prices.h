// What the game charges: the coins an upgrade level costs in the store and the
// relics one more life costs after a crash. The screens and the run ask here
// and nowhere else.
#pragma once

namespace Prices {

// Relics buy one more life at a price that doubles within the run. The price
// stops growing at the largest power of two of nine digits: the offer's
// smallest price label is made for nine digits, and the next doubling would
// overflow an int soon after.
constexpr int MaxRespawnPrice = 536870912;

// The price of the next life after one that cost `price` (0: no life bought yet).
int nextRespawnPrice(int price);

// Coins the next level of an upgrade costs at `level` (0 to 5); the top level
// (6), and any level outside 0 to 5, shows a price that is never asked.
int upgradePrice(int level);

// The price of the next level of the upgrade whose level is stored under `levelKey`.
int nextUpgradePrice(const char* levelKey);

}  // namespace Prices
