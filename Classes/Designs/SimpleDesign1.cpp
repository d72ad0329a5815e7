#include "Designs/SimpleDesign1.h"

#include <cmath>
#include <limits>

#include "Flight/ObjectInfo.h"
#include "Persistence/DatabaseManager.h"
#include "Shell/FtmUtil.h"
#include "engine/actions.h"
#include "engine/file_utils.h"
#include "engine/sprite.h"

namespace {

constexpr float Same = std::numeric_limits<float>::quiet_NaN();

// `count` objects laid from (x, y) in steps of (dx, dy). Where the tablet (and
// short phone) screen or the 2048 x 1536 screen needs another place, `tabletX`
// or `nexusY` says so.
struct Run {
    int kind;
    const char* sprite;
    float x, y;
    int count = 1;
    float dx = 0, dy = 0;
    bool flipX = false;
    float tabletX = Same;
    float nexusY = Same;
};

// Heights of the coin rows of the three lanes.
constexpr float Low = 110, Middle = 321, Top = 534;
constexpr float Ground = 28.5f;

// In laying order: the order decides which objects become live first.
constexpr Run Layout[] = {
    // The first ground stretch: eleven platforms, closed by a slope down.
    {1, "platform1.png", 405, Ground, 1, 0, 0, false, 256},
    {1, "platform1.png", 715, Ground, 1, 0, 0, false, 579},
    {1, "platform1.png", 1026, Ground, 1, 0, 0, false, 902},
    {1, "platform1.png", 1336, Ground, 1, 0, 0, false, 1225},
    {1, "platform1.png", 1647, Ground, 1, 0, 0, false, 1548},
    {1, "platform1.png", 1957, Ground, 1, 0, 0, false, 1871},
    {1, "platform1.png", 2268, Ground, 1, 0, 0, false, 2194},
    {1, "platform1.png", 2578, Ground, 1, 0, 0, false, 2517},
    {1, "platform1.png", 2889, Ground, 1, 0, 0, false, 2840},
    {1, "platform1.png", 3191, Ground, 1, 0, 0, false, 3163},
    {1, "platform1.png", 3501, Ground, 1, 0, 0, false, 3486},
    {12, "platform-left.png", 3789, 0, 1, 0, 0, true},
    // The top platform over the end of the stretch.
    {5, "top-platform.png", 3222.9f, 600},
    {5, "tpEnd.png", 3222.9f, 600},
    {5, "tpStart.png", 3222.9f, 600},
    // The rock in the middle lane, passed over by the climb to the top lane.
    {14, "rock1.png", 2041.2f, 302, 1, 0, 0, false, Same, 272},
    {1, "platform-start.png", 405, Ground, 1, 0, 0, false, 256},
    {1, "pEnd.png", 3501, Ground, 1, 0, 0, false, 3486},
    // The tree on its floating platform closes the middle lane.
    {6, "floating-platform.png", 4300, 200},
    {2, "tree-1.png", 4300, 360},
    // The second ground stretch, opened by a slope up.
    {13, "platform-left.png", 5100, 0},
    {1, "platform1.png", 5388, Ground, 4, 310.3f, 0},
    {1, "platform-start.png", 5388, Ground},
    {1, "pEnd.png", 6319, Ground},
    // Coins: along the middle lane, down to the low lane and back up, the
    // climb over the rock, the top lane, down to the middle again, and the
    // top lane over the tree.
    {4, "ca_0.png", 1004, Middle, 4, 72, 0},
    {4, "ca_0.png", 1292, 251, 2, 60, -70},
    {4, "ca_0.png", 1412, Low, 4, 72, 0},
    {4, "ca_0.png", 1748, 181, 2, 60, 70},
    {4, "ca_0.png", 1868, Middle, 4, 72, 70},
    {4, "ca_0.png", 2156, 531, 2, 72, 0},
    {4, "ca_0.png", 2372, 461, 3, 72, -70},
    {4, "ca_0.png", 2588, Middle, 4, 72, 0},
    {4, "ca_0.png", 4667, Top, 4, 72, 0},
};

// Where the eight closing coins start.
constexpr float EndCoinsX = 7555;

}  // namespace

SimpleDesign1* SimpleDesign1::create() {
    auto* design = new SimpleDesign1();
    if (design->init()) {
        design->autorelease();
        return design;
    }
    delete design;
    return nullptr;
}

bool SimpleDesign1::init() {
    showTutorial = DatabaseManager::getDbValueForKey("isTu").intValue() == 0;
    firstArrow = nullptr;
    secondArrow = nullptr;
    if (!CommonDesign::init()) return false;
    return initDesign(1);
}

void SimpleDesign1::populateDesignObjects() {
    const bool shortScreen = FtmUtil::isDeviceIpad || FtmUtil::isIphone_4;
    for (const Run& run : Layout) {
        float x = shortScreen && !std::isnan(run.tabletX) ? run.tabletX : run.x;
        float y = FtmUtil::isNexus_9 && !std::isnan(run.nexusY) ? run.nexusY : run.y;
        for (int i = 0; i < run.count; ++i) {
            addObjectInfo(ObjectInfo::create(run.kind, run.sprite, x, y, 1.0f, 1.0f, run.flipX));
            x += run.dx;
            y += run.dy;
        }
    }
    addSomeRandomCoinsAtEnd(EndCoinsX);
}

void SimpleDesign1::update(float dt) {
    if (showTutorial && !isRemoved()) runTutorial();
    CommonDesign::update(dt);
    addNextRecord();
}

void SimpleDesign1::runTutorial() {
    const float half = FtmUtil::screenHeight / 2;
    // First a swipe down as the first coins come, then a swipe up for the climb over the rock.
    if (moveCount > 2700 && !firstArrowShown) {
        firstArrow = makeArrow(true, half, half + 100);
        firstArrowShown = true;
    } else if (moveCount > 4000 && !secondArrowShown) {
        secondArrow = makeArrow(false, half + 100, half + 200);
        secondArrowShown = true;
    }

    if (moveCount > 3300 && firstArrow) {
        firstArrow->removeFromParent();
        firstArrow = nullptr;
    } else if (secondArrowShown && moveCount > 4600 && secondArrow) {
        secondArrow->removeFromParent();
        secondArrow = nullptr;
        DatabaseManager::setDbValueWithkey("isTu", "1");
        showTutorial = false;
    }
}

engine::Sprite* SimpleDesign1::makeArrow(bool mirrored, float low, float high) {
    // The arrow may come as a loose picture or as a frame of a loaded atlas.
    engine::Sprite* arrow = engine::FileUtils::getInstance().isFileExist("t_arr.png")
                                ? engine::Sprite::create("t_arr.png")
                                : engine::Sprite::createWithSpriteFrameName("t_arr.png");
    if (!arrow) return nullptr;
    const float x = FtmUtil::screenWidth / 2;
    arrow->setFlipY(mirrored);
    // The down arrow starts low and the up arrow high: each bounces towards the other end.
    const float start = mirrored ? low : high, other = mirrored ? high : low;
    arrow->setPosition(x, start);
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(0.2f, {x, other}), engine::MoveTo::create(0.2f, {x, start})})));
    addChild(arrow, 9999);
    return arrow;
}
