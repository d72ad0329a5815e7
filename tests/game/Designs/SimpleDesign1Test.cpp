// The first simple design: its records, their device variants, a safe fly-through
// and the tutorial arrows of a fresh installation.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "DesignFixture.h"
#include "Designs/SimpleDesign1.h"
#include "engine/file_utils.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace {

using engine::RefPtr;
using ::testing::ElementsAreArray;

struct Row {
    int kind;
    std::string sprite;
    float x, y;
    bool flipX;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rowsOf(CommonDesign* design) {
    std::vector<Row> rows;
    for (engine::Ref* ref : *design->getObjectInfos()) {
        auto* info = static_cast<ObjectInfo*>(ref);
        rows.push_back({info->kind, info->spriteName, info->x, info->y, info->flipX});
    }
    return rows;
}

class SimpleDesign1Test : public DesignFixture {
protected:
    SimpleDesign1* addSimpleDesign() {
        SimpleDesign1* design = SimpleDesign1::create();
        if (design) scene->addChild(design);
        return design;
    }
};

TEST_F(SimpleDesign1Test, LaysItsRecordsInOrder) {
    SimpleDesign1* design = addSimpleDesign();
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->getDesignType(), 1);
    EXPECT_EQ(design->getMaxMoveCount(), 10600);
    EXPECT_EQ(design->getStartX(), 2880);
    const std::vector<Row> rows = rowsOf(design);
    ASSERT_EQ(rows.size(), 56u + 8u);
    std::map<int, int> kinds;
    for (const Row& row : rows) ++kinds[row.kind];
    EXPECT_EQ(kinds[4], 29 + 8);
    EXPECT_EQ(kinds[5], 3);
    EXPECT_EQ(kinds[14], 1);
    EXPECT_EQ(kinds[6], 1);
    EXPECT_EQ(kinds[2], 1);
    EXPECT_EQ(kinds[12] + kinds[13], 2);
    EXPECT_EQ(kinds.size(), 8u);  // ground, tree, coin, ceiling, floating, two slopes, rock

    // It opens with its eleven ground platforms, the slope, the top platform and the rock.
    const float ground[] = {405, 715, 1026, 1336, 1647, 1957, 2268, 2578, 2889, 3191, 3501};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(rows[std::size_t(i)], (Row{1, "platform1.png", ground[i], 28.5f, false}));
    EXPECT_EQ(rows[11], (Row{12, "platform-left.png", 3789, 0, true}));
    EXPECT_EQ(rows[12], (Row{5, "top-platform.png", 3222.9f, 600, false}));
    EXPECT_EQ(rows[13], (Row{5, "tpEnd.png", 3222.9f, 600, false}));
    EXPECT_EQ(rows[14], (Row{5, "tpStart.png", 3222.9f, 600, false}));
    EXPECT_EQ(rows[15], (Row{14, "rock1.png", 2041.2f, 302, false}));

    // Coins: four in the middle lane from 1004, the climb to the top lane and two more there.
    auto has = [&](float x, float y) {
        return std::count(rows.begin(), rows.end(), Row{4, "ca_0.png", x, y, false});
    };
    for (float x : {1004, 1076, 1148, 1220}) EXPECT_EQ(has(x, 321), 1) << x;
    EXPECT_EQ(has(1868, 321), 1);
    EXPECT_EQ(has(1940, 391), 1);
    EXPECT_EQ(has(2012, 461), 1);
    EXPECT_EQ(has(2084, 531), 1);
    EXPECT_EQ(has(2156, 531), 1);
    EXPECT_EQ(has(2228, 531), 1);
    // The eight closing coins come last, from 7555.
    EXPECT_EQ(rows[56], (Row{4, "ca_0.png", 7555, 534, false}));
    EXPECT_EQ(rows[63], (Row{4, "ca_0.png", 7555 + 72 * 7 - 400, 110, false}));
    const std::set<float> heights = {110, 181, 251, 321, 391, 461, 531, 534};
    for (const Row& row : rows) {
        if (row.kind == 4) {
            EXPECT_TRUE(heights.count(row.y)) << row.x << " " << row.y;
        }
    }
}

TEST_F(SimpleDesign1Test, LaidTwiceItIsTheSame) {
    const std::vector<Row> first = rowsOf(addSimpleDesign());
    EXPECT_THAT(rowsOf(addSimpleDesign()), ElementsAreArray(first));
}

TEST_F(SimpleDesign1Test, DeviceVariants) {
    const std::vector<Row> standard = rowsOf(addSimpleDesign());
    for (bool* flag : {&FtmUtil::isDeviceIpad, &FtmUtil::isIphone_4}) {
        *flag = true;
        const std::vector<Row> rows = rowsOf(addSimpleDesign());
        *flag = false;
        const float tablet[] = {256, 579, 902, 1225, 1548, 1871, 2194, 2517, 2840, 3163, 3486};
        for (int i = 0; i < 11; ++i) EXPECT_EQ(rows[std::size_t(i)].x, tablet[i]);
        // Only the ground moves, along the design: its 21 pieces, both slopes included.
        ASSERT_EQ(rows.size(), standard.size());
        int moved = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Row back = rows[i];
            back.x = standard[i].x;
            EXPECT_EQ(back, standard[i]) << i;
            if (rows[i].x != standard[i].x) {
                ++moved;
                EXPECT_TRUE(rows[i].kind == 1 || rows[i].kind == 12 || rows[i].kind == 13) << i;
            }
        }
        EXPECT_EQ(moved, 21);
    }
    FtmUtil::isNexus_9 = true;
    std::vector<Row> rows = rowsOf(addSimpleDesign());
    EXPECT_EQ(rows[15], (Row{14, "rock1.png", 2041.2f, 272, false}));
    EXPECT_EQ(rows[0].x, 405);
}

// With the plane out of the way the whole design passes: it asks for the next
// design once, every object leaves and is freed, and it ends asking for more.
TEST_F(SimpleDesign1Test, FliesThroughAndEnds) {
    // The arrow's picture stays cached once it has been shown.
    engine::TextureCache::getInstance().addImage("t_arr.png");
    const std::size_t before = engine::Ref::liveObjectCount();
    {
        RefPtr<SimpleDesign1> design = addSimpleDesign();
        loadFully(design.get());
        EXPECT_EQ(design->getAddedCount(), 64);
        EXPECT_EQ(design->getLiveObjects()->count(), 64u);
        for (int frame = 0; frame < 2000 && !design->isRemoved(); ++frame) app->advanceFrames(1);
        EXPECT_TRUE(design->isRemoved());
        EXPECT_EQ(posted(Notify::NextDesignWanted), 1);
        EXPECT_EQ(posted(Notify::DesignEnded), 1);
        EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
        EXPECT_EQ(design->getMoveCount(), 11601);  // 1289 frames of 9 points
    }
    app->advanceFrames(1);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

// Flying the lanes the coins show, a player collects coins and never crashes.
TEST_F(SimpleDesign1Test, TheCoinLinesLeadPastEveryObstacle) {
    RefPtr<SimpleDesign1> design = addSimpleDesign();
    loadFully(design.get());
    // The plane's height follows the coin nearest ahead of it (as a player
    // following the coins would), changing lanes at its own speed.
    float planeY = 321;
    for (int frame = 0; frame < 2000 && !design->isRemoved(); ++frame) {
        float targetY = planeY, nearest = 1e9f;
        for (engine::Ref* ref : *design->getLiveObjects()) {
            auto* object = static_cast<MovingObject*>(ref);
            if (object->getTag() != 4 || !object->getObjectInfo()) continue;
            const float x = design->getContentNode()->convertToWorldSpace(object->getPosition()).x;
            if (x > 200 && x < nearest) {
                nearest = x;
                targetY = object->getPositionY() < 216 ? 105 : object->getPositionY() < 427 ? 320 : 531;
            }
        }
        if (nearest < 700) planeY += std::clamp(targetY - planeY, -12.0f, 12.0f);
        FtmUtil::pY = int(planeY);
        app->advanceFrames(1);
    }
    EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
    EXPECT_GT(FtmUtil::coins, 20);
}

TEST_F(SimpleDesign1Test, AFreshInstallationShowsBothArrowsOnce) {
    ASSERT_EQ(DatabaseManager::getDbValueForKey(Key::TutorialDone).intValue(), 0);
    RefPtr<SimpleDesign1> design = addSimpleDesign();
    EXPECT_TRUE(design->isShowingTutorial());
    loadFully(design.get());
    // moveCount grows by 9 a frame: past 2700 after 301 frames.
    std::vector<std::pair<int, bool>> firstSeen, secondSeen;
    bool firstMirrored = false, secondMirrored = true;
    for (int frame = 0; frame < 600; ++frame) {
        app->advanceFrames(1);
        if (design->getFirstArrow()) firstMirrored = design->getFirstArrow()->isFlipY();
        if (design->getSecondArrow()) secondMirrored = design->getSecondArrow()->isFlipY();
        firstSeen.emplace_back(design->getMoveCount(), design->getFirstArrow() != nullptr);
        secondSeen.emplace_back(design->getMoveCount(), design->getSecondArrow() != nullptr);
    }
    for (auto [moveCount, shown] : firstSeen) {
        EXPECT_EQ(shown, moveCount > 2700 + 9 && moveCount <= 3300 + 9) << moveCount;
    }
    for (auto [moveCount, shown] : secondSeen) {
        EXPECT_EQ(shown, moveCount > 4000 + 9 && moveCount <= 4600 + 9) << moveCount;
    }
    EXPECT_TRUE(firstMirrored);
    EXPECT_FALSE(secondMirrored);
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::TutorialDone).getString(), "1");
    EXPECT_FALSE(addSimpleDesign()->isShowingTutorial());
}

// Without the arrow's picture the design flies on and the tutorial still
// counts as shown once its time has passed.
TEST_F(SimpleDesign1Test, WithoutTheArrowPictureTheTutorialStillEnds) {
    // The arrow's file goes from the search paths, and the main menu's atlas,
    // which holds the arrow too and stays loaded once a menu has been shown,
    // from the frame cache; both come back when the test ends.
    struct NoArrowPicture {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
        const std::vector<std::string> paths = files.getSearchPaths();
        const char* menuAtlas = "ui_1_small.plist";
        const bool menuAtlasLoaded = frames.isSpriteFramesWithFileLoaded(menuAtlas);
        NoArrowPicture() {
            std::vector<std::string> withoutUi;
            for (const std::string& path : paths)
                if (path != "UI" && path != "UI/") withoutUi.push_back(path);
            files.setSearchPaths(withoutUi);
            frames.removeSpriteFramesFromFile(menuAtlas);
        }
        ~NoArrowPicture() {
            files.setSearchPaths(paths);
            if (menuAtlasLoaded) frames.addSpriteFramesWithFile(menuAtlas);
        }
    };
    RefPtr<SimpleDesign1> design;
    {
        const NoArrowPicture noArrow;
        ASSERT_EQ(noArrow.frames.getSpriteFrameByName("t_arr.png"), nullptr);
        design = addSimpleDesign();
        ASSERT_TRUE(design->isShowingTutorial());
        loadFully(design.get());
        for (int frame = 0; frame < 1000 && design->getMoveCount() <= 4700; ++frame) {
            app->advanceFrames(1);
            EXPECT_EQ(design->getFirstArrow(), nullptr);
            EXPECT_EQ(design->getSecondArrow(), nullptr);
        }
    }
    EXPECT_FALSE(design->isRemoved());
    EXPECT_FALSE(design->isShowingTutorial());
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::TutorialDone).getString(), "1");
}

TEST_F(SimpleDesign1Test, TheArrowsBounce) {
    RefPtr<SimpleDesign1> design = addSimpleDesign();
    loadFully(design.get());
    // The lowest and highest places an arrow takes over a few bounces.
    auto bounce = [&](engine::Sprite* arrow) {
        float low = 1e9f, high = -1e9f;
        for (int frame = 0; frame < 48; ++frame) {
            low = std::min(low, arrow->getPositionY());
            high = std::max(high, arrow->getPositionY());
            EXPECT_FLOAT_EQ(arrow->getPositionX(), 480);
            app->advanceFrames(1);
        }
        return std::pair{low, high};
    };
    while (!design->getFirstArrow()) app->advanceFrames(1);
    EXPECT_EQ(design->getFirstArrow()->getLocalZOrder(), 9999);
    auto [low, high] = bounce(design->getFirstArrow());
    EXPECT_NEAR(low, 320, 1e-3);
    EXPECT_NEAR(high, 420, 1e-3);
    while (!design->getSecondArrow()) app->advanceFrames(1);
    EXPECT_EQ(design->getSecondArrow()->getLocalZOrder(), 9999);
    std::tie(low, high) = bounce(design->getSecondArrow());
    EXPECT_NEAR(low, 420, 1e-3);
    EXPECT_NEAR(high, 520, 1e-3);
}

}  // namespace
