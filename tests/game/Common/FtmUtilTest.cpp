/*
 * Checks FtmUtil's static helpers against fixed values: random draws, reports to the host, the two
 * resets, picture scaling, and the duration and price of power-ups. FtmUtil keeps its state in
 * static fields, and the random source, log sink and host calls are shared as well, so what one
 * test sets can reach the next. Tests therefore seed the source before comparing draws and unhook
 * their sinks when done. The power-up tests run on a fixture that opens a store, write a level
 * under a key as text, and then read back what the getters make of it.
 */
#include "Common/FtmUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "../Persistence/TempStore.h"
#include "Common/StoredKeys.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/random.h"

namespace {

TEST(FtmUtil, RandomNumbersCoverTheWholeClosedRange) {
    engine::RandomSource::shared().seed(7);
    std::set<int> seen;
    // -4 to 4 holds nine values, so 2000 draws leave practically no chance of missing one, and the
    // fixed seed makes every run draw the same numbers. The set drops duplicates, so its size is
    // the count of distinct values.
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(FtmUtil::getRandomNumber(1, 1), 1);
        int v = FtmUtil::getRandomNumber(-4, 4);
        ASSERT_GE(v, -4);
        ASSERT_LE(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 9u);
    // The whole int range has no room for a modulo; it must not divide by zero.
    for (int i = 0; i < 100; ++i) FtmUtil::getRandomNumber(INT_MIN, INT_MAX);
}

TEST(FtmUtil, RandomNumbersFollowTheSeededEngineSource) {
    std::vector<int> first, second;
    for (auto* out : {&first, &second}) {
        engine::RandomSource::shared().seed(12345);
        for (int i = 0; i < 20; ++i) out->push_back(FtmUtil::getRandomNumber(0, 1000));
    }
    EXPECT_EQ(first, second);
    // The loop above has moved the source on, so it is seeded again to give the same first raw
    // number that produced first[0]. With the low end 0 and 1001 values in 0 to 1000, the draw is
    // that raw number modulo 1001.
    engine::RandomSource::shared().seed(12345);
    EXPECT_EQ(first[0], static_cast<int>(engine::RandomSource::shared().next32() % 1001));
}

TEST(FtmUtil, AnEmptyRangeAnswersItsLowEndWithOneLogLine) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(FtmUtil::getRandomNumber(5, 4), 5);
    // The sink holds a reference to the local lines, so it has to go before the test returns.
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(FtmUtil, ReportsGoToTheHostsAnalytics) {
    engine::RecordingHostCalls host;
    engine::Platform::setHostCalls(&host);
    FtmUtil::sendReport(17, 3);
    // The host is a local object, and a failing ASSERT returns at once. Unhooking before the
    // checks keeps the platform from holding a pointer to a dead object.
    engine::Platform::setHostCalls(nullptr);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0],
              (engine::HostCall{"com/fernox/vantorel/Halvorin", "reportEventGoogle", "(II)V", {17, 3}}));
}

TEST(FtmUtil, TheInstanceKeepsTheFriendsContainers) {
    FtmUtil* util = FtmUtil::sharedUtil();
    EXPECT_EQ(FtmUtil::sharedUtil(), util);
    ASSERT_NE(FtmUtil::friendsArray, nullptr);
    ASSERT_NE(FtmUtil::friendsNames, nullptr);
    // References still waiting in the pool would blur the counts. Once it is drained, a count of 1
    // means a single lasting owner keeps each container alive.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(FtmUtil::friendsArray->getReferenceCount(), 1u);
    EXPECT_EQ(FtmUtil::friendsNames->getReferenceCount(), 1u);
}

TEST(FtmUtil, ANewRunKeepsWhatOutlivesItAndANewSessionKeepsNothing) {
    // friendsArray is used below, so the instance that holds the containers is asked for first.
    FtmUtil::sharedUtil();
    FtmUtil::screenWidth = 1024;
    FtmUtil::isDesignStarted = true;  // a retry's first design comes whole
    FtmUtil::previousDesignId = 3;
    FtmUtil::gameOverCount = 4;
    FtmUtil::friendsArray->addObject(engine::Node::create());
    FtmUtil::gameState = 1;
    FtmUtil::scrollSpeed = 13;
    // Values other than the defaults make a skipped reset visible: one forgotten field would leave
    // the sum below at 5 instead of 0.
    FtmUtil::distance = FtmUtil::coins = FtmUtil::persistedCoins = FtmUtil::redBonus = 5;
    FtmUtil::isCrashed = FtmUtil::isMagnetPowerUp = FtmUtil::isPauseFromDelegate = true;

    FtmUtil::resetRun();
    EXPECT_EQ(FtmUtil::screenWidth, 1024);
    EXPECT_TRUE(FtmUtil::isDesignStarted);
    EXPECT_EQ(FtmUtil::previousDesignId, 3);
    EXPECT_EQ(FtmUtil::gameOverCount, 4);
    EXPECT_EQ(FtmUtil::friendsArray->count(), 1u);
    EXPECT_EQ(FtmUtil::gameState, 3);
    EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, 9.0f);
    EXPECT_EQ(FtmUtil::distance + FtmUtil::coins + FtmUtil::persistedCoins + FtmUtil::redBonus, 0);
    EXPECT_FALSE(FtmUtil::isCrashed || FtmUtil::isMagnetPowerUp || FtmUtil::isPauseFromDelegate);
    EXPECT_TRUE(FtmUtil::isPowerUpDisabled);
    EXPECT_TRUE(FtmUtil::isUserInGamePlay);

    FtmUtil::resetSession();
    EXPECT_EQ(FtmUtil::screenWidth, 960);
    EXPECT_FALSE(FtmUtil::isDesignStarted);
    EXPECT_EQ(FtmUtil::previousDesignId, 0);
    EXPECT_EQ(FtmUtil::gameOverCount, 0);
    // The session reset empties the array but leaves the container itself in place, so the pointer
    // stays usable.
    EXPECT_EQ(FtmUtil::friendsArray->count(), 0u);
    EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, 0);
    EXPECT_FALSE(FtmUtil::isPowerUpDisabled);
    EXPECT_FALSE(FtmUtil::isUserInGamePlay);
    engine::AutoreleasePool::current().drain();
}

// 3.33 is a length whose products differ when multiplied in float instead of double.
TEST(FtmUtil, LengthScalesMultiplyInDoublePrecision) {
    const struct {
        bool nexus;
        float v, x, y;
    } cases[] = {
        {false, 3.32999992f, 2.99699998f, 3.66299987f},
        {true, 3.32999992f, 2.99699998f, static_cast<float>(3.32999992 * 0.98)},
        {false, 100.0f, 90.0f, 110.00000000000001f},
        {true, 640.0f, 576.0f, 627.2f},
    };
    for (const auto& c : cases) {
        FtmUtil::isNexus_9 = c.nexus;
        // The comparison is exact on purpose. EXPECT_FLOAT_EQ accepts a few units in the last
        // place, which would hide the difference between float and double products.
        EXPECT_EQ(FtmUtil::get_X_Scale(c.v), c.x) << c.v;
        EXPECT_EQ(FtmUtil::get_Y_Scale(c.v), c.y) << c.v << (c.nexus ? " nexus" : "");
    }
    FtmUtil::isNexus_9 = false;
}

TEST(FtmUtil, PicturesAreMadeTallerAndNarrower) {
    // adjust_Y_Scale changes both axes and adjust_X_Scale only x. A picture at 0.5 by 2 becomes
    // 0.475 by 2.2 with the first (0.95 and 1.1) and 0.45 by 2 with the second (0.9). The nexus
    // flag changes only the y factor, to 0.98.
    const struct {
        bool nexus;
        float sx, sy;  // the picture's own scale
        float ax, ay;  // after adjust_Y_Scale
        float xOnly;   // adjust_X_Scale on the own scale x
    } cases[] = {
        {false, 1, 1, 0.95f, 1.1f, 0.9f},
        {true, 1, 1, 0.95f, 0.98f, 0.9f},
        {false, 0.5f, 2, 0.475f, 2.2f, 0.45f},
    };
    for (const auto& c : cases) {
        FtmUtil::isNexus_9 = c.nexus;
        engine::RefPtr<engine::Node> node(engine::Node::create());
        node->setScale(c.sx, c.sy);
        FtmUtil::adjust_Y_Scale(node.get());
        EXPECT_EQ(node->getScaleX(), c.ax);
        EXPECT_EQ(node->getScaleY(), c.ay);
        // The helpers multiply the scale the node already has, so it is put back before the second
        // one is tried.
        node->setScale(c.sx, c.sy);
        FtmUtil::adjust_X_Scale(node.get());
        EXPECT_EQ(node->getScaleX(), c.xOnly);
        EXPECT_EQ(node->getScaleY(), c.sy);
        // The iPad helpers leave every picture here as it is.
        FtmUtil::adjust_X_Scale_Ipad(node.get());
        FtmUtil::adjust_Y_Scale_Ipad(node.get());
        EXPECT_EQ(node->getScaleX(), c.xOnly);
        EXPECT_EQ(node->getScaleY(), c.sy);
    }
    // Twice compounds the factors.
    FtmUtil::isNexus_9 = false;
    engine::RefPtr<engine::Node> node(engine::Node::create());
    FtmUtil::adjust_Y_Scale(node.get());
    FtmUtil::adjust_Y_Scale(node.get());
    // The first call stores 1.1 rounded to float, and the second multiplies that stored value in
    // double and rounds again. The expected value takes the same two steps, since rounding 1.21
    // once could differ in the last bit.
    EXPECT_EQ(node->getScaleY(), static_cast<float>(static_cast<double>(1.1f) * 1.1));
    // A null node is accepted; returning without a crash is the whole check.
    FtmUtil::adjust_Y_Scale(nullptr);
    engine::AutoreleasePool::current().drain();
}

// The four upgradable power-ups: their level keys, durations and prices.
class PowerUpUpgrades : public TempStore {
protected:
    void SetUp() override {
        TempStore::SetUp();
        openStore();
        FtmUtil::resetSession();
    }
    // Teardown mirrors setup: the static fields are reset first, then the base class finishes.
    void TearDown() override {
        FtmUtil::resetSession();
        TempStore::TearDown();
    }

    struct PowerUp {
        const char* key;
        float (*time)();
        int (*cost)();
        float seconds[7];  // by level 0 to 6
    };
    // The order matters to the head start test, which reads the magnet's durations as PowerUps[0].
    static constexpr PowerUp PowerUps[] = {
        {Key::MagnetLevel, FtmUtil::getMagnetTime, FtmUtil::getMagnetCost, {10, 15, 20, 25, 30, 35, 40}},
        {Key::RedCoinsLevel, FtmUtil::getRedCoinTime, FtmUtil::getRedCoinCost, {5, 7, 10, 13, 16, 20, 25}},
        {Key::BoosterLevel, FtmUtil::getBoosterTime, FtmUtil::getBoosterCost, {10, 15, 20, 25, 30, 33, 36}},
        {Key::MultiplierLevel,
         FtmUtil::getMultiplierTime,
         FtmUtil::getMultiplierCost,
         {10, 15, 20, 25, 30, 35, 40}},
    };
};

TEST_F(PowerUpUpgrades, DurationAndPriceFollowTheStoredLevel) {
    // Indexed by level and shared by all four power-ups. The price does not simply rise: level 5
    // costs 50000 and level 6 costs 30000, which is also the answer for levels outside the table.
    const int prices[] = {500, 1500, 3000, 10000, 30000, 50000, 30000};
    for (const PowerUp& powerUp : PowerUps) {
        // Nothing stored yet: level 0.
        EXPECT_EQ(powerUp.time(), powerUp.seconds[0]) << powerUp.key;
        EXPECT_EQ(powerUp.cost(), 500) << powerUp.key;
        for (int level = 0; level <= 6; ++level) {
            DatabaseManager::setDbValueWithkey(powerUp.key, std::to_string(level));
            EXPECT_EQ(powerUp.time(), powerUp.seconds[level]) << powerUp.key << " level " << level;
            EXPECT_EQ(powerUp.cost(), prices[level]) << powerUp.key << " level " << level;
        }
        // A level outside the table lasts as long as level 0 and is priced like the top.
        for (const char* stored : {"9", "7", "-1", "abc"}) {
            DatabaseManager::setDbValueWithkey(powerUp.key, stored);
            EXPECT_EQ(powerUp.time(), powerUp.seconds[0]) << powerUp.key << " " << stored;
        }
        // "abc" is left out here, so only its duration is pinned down, not its price.
        for (const char* stored : {"9", "7", "-1"}) {
            DatabaseManager::setDbValueWithkey(powerUp.key, stored);
            EXPECT_EQ(powerUp.cost(), 30000) << powerUp.key << " " << stored;
        }
        DatabaseManager::setDbValueWithkey(powerUp.key, "0");
    }
}

// Catches a getter that reads another power-up's key: red coins at level 6 give 25 s and 30000,
// while the others stay at their level 0 values.
TEST_F(PowerUpUpgrades, OneLevelKeyMovesOnlyItsOwnPowerUp) {
    DatabaseManager::setDbValueWithkey(Key::RedCoinsLevel, "6");
    EXPECT_EQ(FtmUtil::getRedCoinTime(), 25);
    EXPECT_EQ(FtmUtil::getMagnetTime(), 10);
    EXPECT_EQ(FtmUtil::getBoosterTime(), 10);
    EXPECT_EQ(FtmUtil::getMultiplierTime(), 10);
    EXPECT_EQ(FtmUtil::getRedCoinCost(), 30000);
    EXPECT_EQ(FtmUtil::getMagnetCost(), 500);
}

// A sky stretch entered through a head start (its short climb) lasts 20 s at
// any booster level; the other power-ups do not care how the sky was reached.
TEST_F(PowerUpUpgrades, AHeadStartBoosterLastsTwentySeconds) {
    // The limit lies at 0.3, which itself already counts as the long climb. At 0.29 and level 1
    // the booster lasts 20 s instead of the table's 15, while at 0.3 and level 6 it gets the
    // table's 36.
    const struct {
        float transition;
        int level;
        float booster;
    } cases[] = {
        {0.2f, 6, 20}, {0.2f, 0, 20}, {0.29f, 1, 20}, {0.3f, 6, 36}, {0.65f, 6, 36}, {0.65f, 5, 33},
    };
    const int prices[] = {500, 1500, 3000, 10000, 30000, 50000, 30000};
    for (const auto& c : cases) {
        FtmUtil::skyTransitionTime = c.transition;
        DatabaseManager::setDbValueWithkey(Key::BoosterLevel, std::to_string(c.level));
        // The magnet gets the same level as a control: its duration has to follow the table even
        // where the booster's is fixed at 20.
        DatabaseManager::setDbValueWithkey(Key::MagnetLevel, std::to_string(c.level));
        EXPECT_EQ(FtmUtil::getBoosterTime(), c.booster) << c.transition << " level " << c.level;
        EXPECT_EQ(FtmUtil::getMagnetTime(), PowerUps[0].seconds[c.level]) << c.transition;
        // The price of the next level stays the table's.
        EXPECT_EQ(FtmUtil::getBoosterCost(), prices[c.level]) << c.transition;
    }
}

}  // namespace
