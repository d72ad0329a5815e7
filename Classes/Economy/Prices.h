// What the game charges: the coins an upgrade level, a head start, a plane and
// the skip of a mission task cost, and the relics one more life costs after a
// crash. The screens and the run ask here and nowhere else.
#pragma once

#include "Common/PlaneChoice.h"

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

// Coins one head start costs in the store.
constexpr int HeadStartPrice = 2000;

// Coins the plane of `code` (PlaneChoice) costs; 0 for the red plane, which
// every player owns, and for a code that names no plane.
constexpr int planePrice(int code) {
    return code == PlaneChoice::GreenPlane ? 15000 : code == PlaneChoice::BluePlane ? 35000 : 0;
}

// Coins skipping task `index` (1 to 3) of `mission` costs: the mission
// table's price, or 3000 for a task the table does not have.
int skipPrice(int mission, int index);

}  // namespace Prices
