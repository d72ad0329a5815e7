// The booster (sky) stretch: its five coin patterns, how its coins become
// live, its speed, its timer, and the empty stretch of a head start.
#include <cmath>
#include <map>
#include <set>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "DesignFixture.h"
#include "Designs/BoosterDesign.h"
#include "Designs/DesignCatalogue.h"
#include "Persistence/DatabaseManager.h"

namespace {

using engine::RefPtr;

struct Coin {
    float x, y;
};

std::vector<Coin> coinsFrom(CommonDesign* design, std::size_t first = 0) {
    std::vector<Coin> coins;
    engine::Array* infos = design->getObjectInfos();
    for (std::size_t i = first; i < infos->count(); ++i) {
        auto* info = static_cast<ObjectInfo*>(infos->objectAtIndex(i));
        coins.push_back({info->x, info->y});
    }
    return coins;
}

class BoosterDesignTest : public DesignFixture {
protected:
    BoosterDesign* addBooster() {
        auto* design = static_cast<BoosterDesign*>(createBoosterDesign());
        if (design) scene->addChild(design);
        return design;
    }
    // A head-start booster: its records stay as laid (none becomes live).
    BoosterDesign* addEmptyBooster() {
        FtmUtil::skyTransitionTime = 0.2f;
        return addBooster();
    }
};

TEST_F(BoosterDesignTest, EachPatternLaysItsRunsOfCoins) {
    RefPtr<BoosterDesign> design = addEmptyBooster();
    ASSERT_NE(design.get(), nullptr);
    ASSERT_EQ(design->getPatternIndex(), 5);
    const struct {
        void (BoosterDesign::*add)();
        int coins;
        float firstX, lastX;  // the span of x inside the pattern
    } patterns[] = {
        {&BoosterDesign::addD_1_Objects, 89, 156, 6208}, {&BoosterDesign::addD_2_Objects, 91, 297, 6388},
        {&BoosterDesign::addD_3_Objects, 93, 297, 6342}, {&BoosterDesign::addD_4_Objects, 91, 297, 6282},
        {&BoosterDesign::addD_5_Objects, 86, 297, 6030},
    };
    // Coins run along seven heights, a few points either way.
    auto onAHeight = [](float y) {
        for (float height : {110, 180, 250, 320, 391, 461, 534}) {
            if (std::abs(y - height) <= 4) return true;
        }
        return false;
    };
    // Patterns laid now go after the five of the stretch, at 5 x 7000.
    const float origin = 35000;
    for (const auto& pattern : patterns) {
        const std::size_t before = design->getObjectInfos()->count();
        (design.get()->*pattern.add)();
        const std::vector<Coin> coins = coinsFrom(design.get(), before);
        ASSERT_EQ(int(coins.size()), pattern.coins) << pattern.firstX;
        float low = 1e9f, high = -1e9f;
        for (const Coin& coin : coins) {
            low = std::min(low, coin.x);
            high = std::max(high, coin.x);
            EXPECT_TRUE(onAHeight(coin.y)) << coin.x << " " << coin.y;
        }
        EXPECT_EQ(low, origin + pattern.firstX);
        EXPECT_EQ(high, origin + pattern.lastX);
    }
    // Every record is a red-skinned coin of scale 1.
    for (engine::Ref* ref : *design->getObjectInfos()) {
        auto* info = static_cast<ObjectInfo*>(ref);
        EXPECT_EQ(info->kind, 4);
        EXPECT_EQ(info->spriteName, "rca_0.png");
        EXPECT_EQ(info->scaleX, 1);
        EXPECT_EQ(info->scaleY, 1);
    }
}

TEST_F(BoosterDesignTest, RunsKeepTheirStepsAndOrder) {
    RefPtr<BoosterDesign> design = addEmptyBooster();
    std::size_t at = design->getObjectInfos()->count();
    design->addD_1_Objects();
    std::vector<Coin> coins = coinsFrom(design.get(), at);
    // 24 low coins, then the first ramp climbs 110, 179, 248, 317, 60 apart.
    EXPECT_EQ(coins[0].x, 35156);
    EXPECT_EQ(coins[23].x, 35156 + 23 * 72);
    const float ramp[] = {110, 179, 248, 317};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(coins[std::size_t(24 + i)].x, 36886 + 60 * i);
        EXPECT_EQ(coins[std::size_t(24 + i)].y, ramp[i]);
    }
    EXPECT_EQ(coins.back().x, 40560 + 9 * 72);
    EXPECT_EQ(coins.back().y, 321);

    // Patterns laid outside the stretch all go at its end, 5 x 7000.
    // Pattern 2 closes with the two coins of the gap at 2385, laid last.
    at = design->getObjectInfos()->count();
    design->addD_2_Objects();
    coins = coinsFrom(design.get(), at);
    EXPECT_EQ(coins[coins.size() - 2].x, 37385);
    EXPECT_EQ(coins.back().x, 37385 + 72);
    EXPECT_EQ(coins[coins.size() - 3].x, 39732 + 23 * 72);

    // Pattern 3's zig-zags between the top rows are 50 apart.
    at = design->getObjectInfos()->count();
    design->addD_3_Objects();
    coins = coinsFrom(design.get(), at);
    const Coin& zig = coins[coins.size() - 5 - 3 - 4];
    EXPECT_EQ(zig.x, 40670);
    EXPECT_EQ(zig.y, 534);
    EXPECT_EQ(coins[coins.size() - 5 - 3 - 3].x, 40720);
    EXPECT_EQ(coins[coins.size() - 5 - 3 - 3].y, 464);
}

// A stretch is five independent draws: patterns follow each other 7000 apart
// and may repeat.
TEST_F(BoosterDesignTest, FiveRandomPatternsSevenThousandApart) {
    // A pattern is told by its coin count and its first coin's height.
    const std::map<std::pair<int, float>, int> byShape = {
        {{89, 110}, 1}, {{91, 321}, 2}, {{93, 321}, 3}, {{91, 110}, 4}, {{86, 321}, 5}};
    std::set<int> seen;
    bool repeated = false;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        engine::RandomSource::shared().seed(seed);
        RefPtr<BoosterDesign> design = addEmptyBooster();
        EXPECT_EQ(design->getMaxMoveCount(), BoosterDesign::EmptyLength);
        std::map<int, std::vector<Coin>> blocks;
        for (const Coin& coin : coinsFrom(design.get())) blocks[int(coin.x) / 7000].push_back(coin);
        ASSERT_EQ(blocks.size(), 5u) << seed;
        std::set<int> inStretch;
        int total = 0;
        for (const auto& [block, coins] : blocks) {
            ASSERT_LT(block, 5);
            auto found = byShape.find({int(coins.size()), coins.front().y});
            ASSERT_NE(found, byShape.end()) << seed << " block " << block;
            repeated |= !inStretch.insert(found->second).second;
            seen.insert(found->second);
            total += int(coins.size());
        }
        EXPECT_EQ(design->getRecordTotal(), total);
        design->removeCurrentDesign(false);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(repeated);
}

TEST_F(BoosterDesignTest, NinetyCoinsAtOnceThenFivePerFrame) {
    RefPtr<BoosterDesign> design = addBooster();
    ASSERT_NE(design.get(), nullptr);
    EXPECT_EQ(design->getDesignType(), 13);
    EXPECT_TRUE(FtmUtil::isBoosterPowerUp);
    EXPECT_EQ(design->getStartX(), 960);
    EXPECT_EQ(design->getMaxMoveCount(), 400050);
    EXPECT_FALSE(design->isEmptyBooster());
    EXPECT_EQ(design->getAddedCount(), 90);
    EXPECT_EQ(design->getLiveObjects()->count(), 90u);
    // It scrolls from the first frame on.
    EXPECT_TRUE(design->isAllObjectsAdded());
    const int total = design->getRecordTotal();
    ASSERT_GE(total, 5 * 86);
    for (int frame = 1; frame <= 3; ++frame) {
        app->advanceFrames(1);
        EXPECT_EQ(design->getAddedCount(), 90 + 5 * frame);
    }
    for (int frame = 0; frame < 200; ++frame) app->advanceFrames(1);
    EXPECT_EQ(design->getAddedCount(), total);
    // A live coin sits at nine tenths of its laid x.
    auto* first = static_cast<ObjectInfo*>(design->getObjectInfos()->objectAtIndex(0));
    EXPECT_TRUE(first->x == 156 * 0.9f || first->x == float(297 * 0.9)) << first->x;
}

// Sky coins count like any coin: the magnet takes each one that reaches the
// left half of the screen, 1 each, 2 with the red coins.
TEST_F(BoosterDesignTest, SkyCoinsCountLikeAnyCoin) {
    for (bool red : {false, true}) {
        FtmUtil::coins = 0;
        FtmUtil::isMagnetPowerUp = true;
        FtmUtil::isRedCoinsPowerUp = red;
        RefPtr<BoosterDesign> design = addBooster();
        app->advanceFrames(300);
        const int taken = design->getAddedCount() - int(design->getLiveObjects()->count());
        EXPECT_GT(taken, 20) << red;
        EXPECT_EQ(FtmUtil::coins, taken * (red ? 2 : 1)) << red;
        design->removeCurrentDesign(false);
    }
}

// The stretch scrolls 1.3 times the scroll speed per frame, truncated each frame.
TEST_F(BoosterDesignTest, ScrollsOnePointThreeTimesFaster) {
    const struct {
        float speed;
        int perFrame;
    } cases[] = {{9.0f, 11}, {10.0f, 13}, {12.5f, 16}, {25.0f, 32}};
    for (const auto& c : cases) {
        FtmUtil::scrollSpeed = c.speed;
        RefPtr<BoosterDesign> design = addBooster();
        app->advanceFrames(10);
        EXPECT_EQ(design->getMoveCount(), 10 * c.perFrame) << c.speed;
        EXPECT_FLOAT_EQ(design->getContentNode()->getPositionX(), 960.0f - 10 * c.perFrame) << c.speed;
        design->removeCurrentDesign(false);
    }
}

// The booster's time, by its upgrade level, ends the stretch: "xx11", never "xx10".
TEST_F(BoosterDesignTest, TheTimerEndsTheStretch) {
    const struct {
        const char* level;
        int frames;  // 60 a second
    } cases[] = {{"0", 600}, {"2", 1200}};
    for (const auto& c : cases) {
        DatabaseManager::setDbValueWithkey(Key::BoosterLevel, c.level);
        posts.clear();
        RefPtr<BoosterDesign> design = addBooster();
        app->advanceFrames(c.frames - 2);
        EXPECT_FALSE(design->isRemoved()) << c.level;
        EXPECT_TRUE(FtmUtil::isBoosterPowerUp);
        app->advanceFrames(3);
        EXPECT_TRUE(design->isBoosterTimedOut()) << c.level;
        EXPECT_TRUE(design->isRemoved()) << c.level;
        EXPECT_FALSE(FtmUtil::isBoosterPowerUp);
        EXPECT_EQ(posted(Notify::BoosterEnded), 1);
        EXPECT_EQ(posted(Notify::NextDesignWanted), 0);
        EXPECT_EQ(posted(Notify::DesignEnded), 0);
    }
}

// Leaving the sky from the pause screen ends the stretch without "xx11".
TEST_F(BoosterDesignTest, RemovedFromThePauseItPostsNothing) {
    RefPtr<BoosterDesign> design = addBooster();
    FtmUtil::isRemoveBoosterFromPause = true;
    design->removeCurrentDesign(true);
    EXPECT_FALSE(FtmUtil::isBoosterPowerUp);
    EXPECT_EQ(posted(Notify::BoosterEnded), 0);
    EXPECT_EQ(posted(Notify::DesignEnded), 0);
}

TEST_F(BoosterDesignTest, AHeadStartFliesAnEmptySky) {
    DatabaseManager::setDbValueWithkey(Key::BoosterLevel, "6");
    RefPtr<BoosterDesign> design = addEmptyBooster();
    EXPECT_TRUE(design->isEmptyBooster());
    EXPECT_EQ(design->getAddedCount(), 90);
    EXPECT_EQ(design->getMaxMoveCount(), 63100);
    EXPECT_TRUE(design->isAllObjectsAdded());
    FtmUtil::scrollSpeed = 25;
    // Twenty seconds whatever the booster level, and no coin ever shows.
    app->advanceFrames(1198);
    EXPECT_FALSE(design->isRemoved());
    EXPECT_EQ(design->getLiveObjects()->count(), 0u);
    EXPECT_EQ(design->getAddedCount(), 90);
    EXPECT_EQ(FtmUtil::coins, 0);
    app->advanceFrames(3);
    EXPECT_TRUE(design->isRemoved());
    EXPECT_EQ(posted(Notify::BoosterEnded), 1);
}

// Fast enough, the empty stretch runs out of length before its time.
TEST_F(BoosterDesignTest, AnEmptySkyEndsAtItsLength) {
    RefPtr<BoosterDesign> design = addEmptyBooster();
    FtmUtil::scrollSpeed = 60;  // 78 points a frame
    int frames = 0;
    int last = 0;
    while (!design->isRemoved() && frames < 1200) {
        last = design->getMoveCount();
        app->advanceFrames(1);
        ++frames;
    }
    EXPECT_TRUE(design->isRemoved());
    EXPECT_FALSE(design->isBoosterTimedOut());
    EXPECT_LE(last, 64100);
    EXPECT_GT(last + 78, 64100);
    EXPECT_EQ(posted(Notify::BoosterEnded), 1);
}

}  // namespace
