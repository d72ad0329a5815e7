/*
 * Shows a run's counters, power-up bar, mission banner and friends race, and handles pausing and
 * the count-down back into play. Running totals come in through updateDistance and updateCoins,
 * which refresh the labels and pass the gains on to the race count. Notifications drive the rest:
 * a pause notice, the pause screen's closing and a completed task each reach a listener here. The
 * paused flag ties these together, since it blocks a second pause screen, holds back banners and
 * lasts until the count-down ends. Labels have to be built first, because later methods use them
 * without checking.
 */
#include "RunInterface/HUD.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MaskedSprite.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/SpeedSchedule.h"
#include "Common/StoredKeys.h"
#include "HostBridge/Friend.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Missions/MissionBanner.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "RunInterface/PauseScreen.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/array.h"
#include "engine/bitmap_font.h"
#include "engine/dictionary.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

// The pictures of the HUD's own, outside the atlases: the pause button, the
// power-up bar and its mask, the info bar and the race's frame.
constexpr const char* OwnPictures[] = {"pause-btn.png", "powerups-bar.png", "mask.png", "i_bar.png",
                                       "player-frame.png"};
constexpr int PauseButtonTag = 2;
// Size of the pool of flying coin sprites, so also the number of collect effects that can be in
// the air together.
constexpr int CollectSprites = 10;
// The mission whose task counts runs that beat the best score.
constexpr int BeatBestScoreLevel = 25;
constexpr int CountdownStart = 3;
constexpr float CountdownStepTime = 0.5f;
constexpr float BannerDelay = 1.0f;
constexpr int PictureZ = 10;
constexpr int MissionBannerTag = 77;
// The distance, coins and level labels' own scale, before a long number shrinks it.
constexpr float LabelScale = 0.7f;
// Room kept between a counter and its neighbour.
constexpr float CounterGap = 4;
constexpr float LevelBoxWidth = 64;
// The coins' box holds six digits at full size.
constexpr float CoinsBoxWidth = 160;
// The banner's text keeps clear of the bar's rounded ends.
constexpr float BannerTextWidth = 0.9f;
// The race's frame stands right of the pause button; its count above it keeps
// clear of the button.
constexpr float RaceFrameX = 0.2f;

// Where the distance and level labels stand once the distance has passed
// each threshold: they move left as the number gains digits.
struct LabelStage {
    float distanceA;       // distance label x = W - W * (inset + a)
    float levelB, levelC;  // level label x = W - W * (inset * b + c)
};
// Row n applies once threshold n is passed, so this table needs at least as many rows as
// DistanceThresholds has entries. For a width of 1000 and an inset of 0.02, the first row puts the
// distance at 1000 - 1000 * 0.125 = 875 and the level at 1000 - 1000 * (0.028 + 0.21) = 762.
constexpr LabelStage LabelStages[] = {
    {0.105f, 1.4f, 0.21f}, {0.115f, 1.4f, 0.22f}, {0.125f, 1.6f, 0.23f}, {0.135f, 1.8f, 0.24f},
    {0.145f, 1.9f, 0.25f}, {0.155f, 1.9f, 0.26f}, {0.165f, 2.4f, 0.27f},
};

float screenW() { return FtmUtil::screenWidth; }
float screenH() { return FtmUtil::screenHeight; }

// Gives null when the frame name yields no sprite, and callers have to allow for that.
engine::Sprite* frameSprite(const char* name, float scaleX, float scaleY) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    sprite->setScale(scaleX, scaleY);
    FtmUtil::adjust_Y_Scale(sprite);
    return sprite;
}

// The booster's bar lasts the booster's time less the current sky transition.
float boosterBarTime() { return FtmUtil::getBoosterTime() - FtmUtil::skyTransitionTime; }

}  // namespace

HUD* HUD::create() { return autoreleasedAfterInit(new HUD()); }

// The observers registered in init capture this, so they have to go before the object does, or a
// later notification would call into freed memory.
HUD::~HUD() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

// Starts loading the fonts and loose pictures in the background, so that building the display
// later need not wait for them. No callback is passed, as nothing here depends on the moment a
// load ends.
void HUD::preload() {
    for (const char* font : {MenuParts::NumbersFont, MenuParts::WhiteFont})
        engine::BitmapFont::loadAsync(font);
    for (const char* picture : OwnPictures)
        engine::TextureCache::getInstance().addImageAsync(picture, nullptr);
}

// The order of the build steps matters. The bar actions read the mask's scale, so the bar comes
// before them, and the race count measures the pause button, so the button comes before the race.
// Only the four counters are essential: without one of them init fails, while other missing
// pictures just leave their part out.
bool HUD::init() {
    if (!engine::Layer::init()) return false;
    buildLabels();
    if (!coinsLabel || !distanceLabel || !levelLabel || !doubleCoinsLabel) {
        engine::logLevel(engine::LogLevel::Error,
                         "HUD: the run's fonts are missing; the run goes on without a display");
        return false;
    }
    buildPauseButton();
    buildPowerUpBar();
    buildBarActions();
    buildCollectEffect();
    buildInfoBar();
    // The bar and its mask are built visible, so this puts them into the idle state until a
    // power-up starts.
    hidePowerUpBars();
    buildFriendsRace();
    setKeypadEnabled(true);

    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    center.addObserver(this, Notify::PauseScreenClosed, [this](engine::Ref*) { addPauseRemovalListner(); });
    center.addObserver(this, Notify::GamePaused, [this](engine::Ref*) { gamePauseListner(); });
    center.addObserver(this, Notify::TaskCompleted, [this](engine::Ref*) { missionDoneListner(); });
    scheduleOnce([](float) { AudioManager::getInstance()->setVolume(1); }, 0.1f, "restoreVolume");
    return true;
}

// --- Layout

void HUD::buildLabels() {
    const float W = screenW(), H = screenH();
    auto label = [this](const char* font, const std::string& text, float scale, Vec2 at) {
        return MenuParts::addLabel(this, font, text, scale, at, 10);
    };
    // The label starts at "0" and stays there until updateCoins reports a higher total.
    coinsLabel = label(MenuParts::NumbersFont, "0", LabelScale, Vec2(W - W * (inset + 0.07f), H * 0.88f));
    // The coins grow to the left, away from their ":".
    if (coinsLabel) coinsLabel->setAnchorPoint(Vec2(1, 0.5f));
    doubleCoinsLabel = label(MenuParts::WhiteFont, "x2", LabelScale, Vec2());
    if (doubleCoinsLabel) doubleCoinsLabel->setVisible(false);
    distanceLabel = label(MenuParts::NumbersFont, "0", LabelScale, Vec2(W - W * (inset + 0.095f), H * 0.97f));
    levelLabel = label(MenuParts::WhiteFont, MenuParts::numberText("x%d", shownLevel()), LabelScale,
                       Vec2(W - W * (inset + 0.2f), H * 0.97f));
    coinsColon = label(MenuParts::NumbersFont, ":", 0.8f, Vec2(W * 0.94f, H * 0.89f));
    distanceColon = label(MenuParts::NumbersFont, ":", 0.8f, Vec2(W * 0.94f, H * 0.98f));
    fitCounters();

    // Both icons come from one sheet and are drawn as a batch. A missing icon frame is skipped
    // without affecting the other.
    if (engine::SpriteBatchNode* icons = engine::SpriteBatchNode::create("hud.png", 29)) {
        addChild(icons, 10);
        const std::pair<const char*, float> iconRows[] = {{"coin-icon.png", 0.86f}, {"flag-icon.png", 0.95f}};
        for (const auto& [name, y] : iconRows) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(name);
            if (!icon) continue;
            icon->setPosition(W - icon->getContentSize().width * 0.6f, H * y);
            FtmUtil::adjust_X_Scale(icon);
            FtmUtil::adjust_Y_Scale(icon);
            icons->addChild(icon);
        }
    }
}

// The counters stand where the layout puts them and keep to the room between
// their neighbours: a number too wide for it shrinks rather than run under a
// ":" or the level.
void HUD::fitCounters() {
    // Runs after each change to a counter's text or place, and also during building, when a label
    // may still be null.
    if (!coinsLabel || !distanceLabel || !levelLabel) return;
    const float W = screenW();
    auto leftEdge = [](engine::Node* node, float fallback) {
        return node ? node->getBoundingBox().getMinX() : fallback;
    };
    // The level's box holds the widest level it can show ("x62": the last
    // mission complete, doubled by the multiplier).
    const float levelX = levelLabel->getPositionX();
    MenuParts::fitToWidth(levelLabel, LevelBoxWidth, LabelScale);
    // The right edge comes from the fixed box and not from the current text, so the room for the
    // distance does not jump when the level gains a digit or doubles.
    const float levelRight = levelX + LevelBoxWidth * 0.5f;

    // The distance is centred on its place: its box reaches as far on each
    // side as the nearer neighbour allows.
    const float distanceX = distanceLabel->getPositionX();
    // The smaller side is doubled because the label is centred. With the colon's left edge at 900,
    // the distance at 800 and the level at 650, the sides are 900 - 4 - 800 = 96 and 800 - 682 - 4
    // = 114, so the text may be 192 wide. Without a colon the screen's right edge takes its place.
    const float distanceRoom =
        std::min(leftEdge(distanceColon, W) - CounterGap - distanceX, distanceX - levelRight - CounterGap);
    MenuParts::fitToWidth(distanceLabel, distanceRoom * 2, LabelScale);

    // The coins end at their place and grow to the left; while red coins run,
    // the "x2" stands left of them, two of its widths from their place, or
    // further left once the number reaches that far.
    MenuParts::fitToWidth(coinsLabel, CoinsBoxWidth, LabelScale);
    if (doubleCoinsLabel && doubleCoinsLabel->isVisible()) {
        const float width = doubleCoinsLabel->getContentSize().width * doubleCoinsLabel->getScaleX();
        // With the coins ending at 800 and an "x2" 40 wide, the usual place is 720. A number whose
        // left edge is at 760 would allow 736, so 720 stands; once that edge reaches 700, the
        // label moves to 700 - 4 - 20 = 676.
        const float x = std::min(coinsLabel->getPositionX() - width * 2,
                                 coinsLabel->getBoundingBox().getMinX() - CounterGap - width * 0.5f);
        doubleCoinsLabel->setPosition(x, screenH() * 0.88f);
    }
}

void HUD::buildPauseButton() {
    // The two states show the same picture but need a sprite each, since a node can have only one
    // parent.
    engine::Sprite* normal = engine::Sprite::create("pause-btn.png");
    engine::Sprite* pressed = engine::Sprite::create("pause-btn.png");
    if (!normal || !pressed) return;
    auto* item =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { menuCloseCallback(); });
    item->setScale(0.8f);
    FtmUtil::adjust_Y_Scale(item);
    item->setTag(PauseButtonTag);
    item->setPosition(normal->getContentSize().width * 0.45f,
                      screenH() - normal->getContentSize().height * 0.5f);
    pauseMenu = engine::Menu::create({item});
    // With the menu at the origin, the button's coordinates are also the layer's.
    // showRaceRemaining relies on this when it compares the button's right edge with the race
    // frame's position.
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, 10);
}

void HUD::buildPowerUpBar() {
    const float W = screenW(), H = screenH();
    powerUpBar = engine::Sprite::create("powerups-bar.png");
    if (powerUpBar) {
        powerUpBar->setPosition(W * 0.035f, H * 0.2f);
        powerUpBar->setOpacity(200);
        FtmUtil::adjust_Y_Scale(powerUpBar);
        addChild(powerUpBar, 10);
    }
    barMask = engine::Sprite::create("mask.png");
    if (barMask) {
        const engine::Size size = barMask->getContentSize();
        // Anchored at its lower left corner, the mask grows upwards from a fixed foot when its
        // height is scaled. The position below takes off half the size to make up for the moved
        // anchor.
        barMask->setAnchorPoint(Vec2(0, 0));
        barMask->setPosition(W * 0.0369f - size.width * 0.5f, H * 0.136f - size.height * 0.5f);
        barMask->setScaleX(barMask->getScaleX() * 1.05f);
        FtmUtil::adjust_Y_Scale(barMask);
        addChild(barMask, 10);
    }

    // Each icon stands on the bar, its height above the bar's centre given as
    // a multiple of its own scaled height.
    const Vec2 bar(W * 0.035f, H * 0.2f);
    // Holds the address of each icon field, so the loop can fill the fields from a table. A field
    // whose frame is missing is set to null, and the code that shows or hides icons checks for
    // that.
    struct IconRow {
        engine::Sprite** icon;
        const char* frame;
        float scaleX, scaleY, xFactor, heightFactor;
    };
    const IconRow rows[] = {
        {&multiplierIcon, "flag-multiplier.png", 0.5f, 0.5f, 1.08f, 1.87f},
        {&redCoinsIcon, "x2_0.png", 0.56f, 0.56f, 1.02f, 1.47f},
        {&magnetIcon, "magnet.png", 0.56f, 0.56f, 1.02f, 2.25f},
        {&boosterIcon, "booster.png", 0.5f, 0.5f, 1.02f, 3.35f},
        {&headStartIcon, "head_start.png", 0.23f, 0.3f, 1.02f, 3.2f},
    };
    for (const IconRow& row : rows) {
        engine::Sprite* icon = frameSprite(row.frame, row.scaleX, row.scaleY);
        *row.icon = icon;
        if (!icon) continue;
        // An icon that is 50 high after scaling, with a height factor of 1.87, has its centre 93.5
        // above the bar's centre. The scale is read back from the sprite because frameSprite has
        // already adjusted it.
        icon->setPosition(bar.x * row.xFactor,
                          bar.y + icon->getScaleY() * icon->getContentSize().height * row.heightFactor);
        icon->setVisible(false);
        addChild(icon, 10);
    }
}

void HUD::buildBarActions() {
    if (!barMask) return;
    // The mask grows from nothing to a little over its own height: the bar
    // fills over the power-up's duration, and hides when full.
    barFullScale = Vec2(barMask->getScaleX(), barMask->getScaleY() * 1.05f);
    // These are templates, stored at kind - 1. Each activation runs a clone, so one template
    // serves any number of pick-ups.
    barActions[Multiplier - 1] = makeBarAction(FtmUtil::getMultiplierTime());
    barActions[Booster - 1] = makeBarAction(boosterBarTime());
    barActions[Magnet - 1] = makeBarAction(FtmUtil::getMagnetTime());
    barActions[RedCoins - 1] = makeBarAction(FtmUtil::getRedCoinTime());
}

// A negative duration is raised to zero, which can happen for the booster when the sky transition
// outlasts it; the bar then fills at once and hides.
engine::FiniteTimeAction* HUD::makeBarAction(float duration) {
    return engine::Sequence::create({
        engine::ScaleTo::create(std::max(duration, 0.0f), barFullScale.x, barFullScale.y),
        engine::CallFunc::create([this] { hidePowerUpBars(); }),
    });
}

void HUD::buildCollectEffect() {
    collectBatch = engine::SpriteBatchNode::create("collectAnim.png", 29);
    if (!collectBatch) return;
    addChild(collectBatch, 99);
    for (int i = 0; i < CollectSprites; ++i) {
        collectSprites[i] = engine::Sprite::createWithSpriteFrameName("cce_0.png");
        // Leaves before the animation is made, and without an animation playCollectEffect shows
        // nothing.
        if (!collectSprites[i]) return;
        collectSprites[i]->setVisible(false);
        collectBatch->addChild(collectSprites[i], 0, i + 1);
    }
    // Frames shorten as the run's speed rises. At a speed of 10 a frame lasts 0.04 s.
    const float frameTime = 0.4f / SpeedSchedule::speedForTimings();
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i <= 29; ++i) {
        // Missing frames are left out, so a gap in the atlas shortens the animation instead of
        // putting a null frame into it.
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(MenuParts::numberText("cce_%d.png", i))) {
            frames.push_back(frame);
        }
    }
    collectAnimation = engine::Animation::createWithSpriteFrames(frames, frameTime);
    // The flight takes 60% of the time of thirty frames: with frames of 0.04 s that is 0.72 s out
    // of 1.2 s. The end of the flight therefore cuts the animation off.
    collectFlightTime = frameTime * 0.6f * 30;
}

// --- Level label

int HUD::shownLevel() const {
    int level = MissionsManager::current_Mission_ID;
    // Level 30 is the last mission, so finishing its tasks cannot move the mission number on; the
    // display counts it as 31 instead. With the multiplier running, that becomes 62.
    if (level == 30 && MissionsManager::getInstance()->areAllTasksDone()) level = 31;
    return multiplierShown ? level * 2 : level;
}

void HUD::refreshLevelLabel() {
    levelLabel->setString(MenuParts::numberText("x%d", shownLevel()));
    fitCounters();
}

void HUD::updateMultiplier() { refreshLevelLabel(); }

// --- Distance

void HUD::updateDistance(int distance) {
    // Text and race are refreshed on one call in nine, which spares rebuilding the labels each
    // time. The race gets the distance gained since the last refresh, so nothing is lost in
    // between: going from 100 to 118 hands on 18.
    if (++refreshTick % 9 == 0) {
        showDistance(distance);
        updateFriendsRace(distance - lastDistance);
        lastDistance = distance;
    }
    // Checked on each call, and as a loop, so a jump over several thresholds ends at the right
    // stage. The stage only moves forward, and the size check comes first to keep the index inside
    // the table.
    while (distanceStage < int(std::size(DistanceThresholds)) &&
           distance > DistanceThresholds[distanceStage]) {
        passDistanceThreshold();
    }
}

void HUD::passDistanceThreshold() {
    const LabelStage& stage = LabelStages[distanceStage];
    ++distanceStage;
    const float W = screenW();
    distanceLabel->setPositionX(W - W * (inset + stage.distanceA));
    levelLabel->setPositionX(W - W * (inset * stage.levelB + stage.levelC));
    fitCounters();
}

void HUD::showDistance(int distance) {
    distanceLabel->setString(MenuParts::numberText("%dm", distance));
    fitCounters();
}

// The last regular refresh may be up to eight calls old, so this puts the final distance on the
// label.
void HUD::updateDistanceOnCrash() { showDistance(FtmUtil::distance); }

// --- Coins

void HUD::updateCoins(int coins) {
    // The argument is the running total, not a gain. An equal or lower total is ignored, so
    // repeated calls are harmless.
    if (coins <= coinsShown) return;
    // Gains add up here until updateFriendsRace takes them and sets the sum back to zero. A step
    // from 5 to 8 adds 3 but plays one effect.
    coinsGained += coins - coinsShown;
    coinsShown = coins;
    coinsLabel->setString(std::to_string(coins));
    fitCounters();
    playCollectEffect();
}

void HUD::playCollectEffect() {
    // An invisible sprite is a free one; visibility is the pool's only record of use.
    engine::Sprite* sprite = nullptr;
    for (engine::Sprite* candidate : collectSprites) {
        if (candidate && !candidate->isVisible()) {
            sprite = candidate;
            break;
        }
    }
    // All ten are flying: this coin shows no effect.
    if (!sprite || !collectAnimation) return;

    Vec2 from, to;
    // With the magnet the effect starts from the position held in FtmUtil, otherwise near the last
    // coin's place. Both paths lead left, to a point 400 short of the position they are based on.
    if (FtmUtil::isMagnetPowerUp) {
        from = Vec2(float(FtmUtil::pX + 70), float(FtmUtil::pY));
        to = Vec2(float(FtmUtil::pX - 400), float(FtmUtil::pY));
    } else {
        from = Vec2(FtmUtil::coinPos.x - 20, FtmUtil::coinPos.y);
        to = Vec2(FtmUtil::coinPos.x - 400, FtmUtil::coinPos.y);
    }
    sprite->setPosition(from);
    sprite->setVisible(true);
    sprite->runAction(engine::Animate::create(collectAnimation->clone()));
    sprite->runAction(engine::Sequence::create({
        engine::MoveTo::create(collectFlightTime, to),
        engine::CallFuncN::create([](engine::Node* node) {
            // Hiding returns the sprite to the pool. Its animation is still running at this point
            // and has to be stopped, or it would play on beside the next one given to this sprite.
            node->setVisible(false);
            node->stopAllActions();
        }),
    }));
}

// --- Power-up bar

engine::Sprite* HUD::getPowerUpIcon(int kind) const {
    switch (kind) {
        case Multiplier:
            return multiplierIcon;
        case Booster:
            return boosterIcon;
        case Magnet:
            return magnetIcon;
        case RedCoins:
            return redCoinsIcon;
        default:
            return headStartIcon;
    }
}

// One blink takes 0.2 s and repeats without end, so whoever starts it relies on hidePowerUpBars to
// stop the node's actions.
void HUD::startBlinking(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.1f, 10), engine::FadeTo::create(0.1f, 255)})));
}

void HUD::activatePowerUpFiller(int kind) {
    // Besides rejecting unknown kinds, this keeps the kind - 1 index used below within the bar
    // actions.
    if (kind < Multiplier || kind > RedCoins) {
        engine::logLevel(engine::LogLevel::Error, "HUD: no power-up bar for kind %d", kind);
        return;
    }
    if (barMask) {
        // A power-up picked up again while its bar still fills starts a fresh
        // bar: the old fill must not run on and hide the bar at its old end.
        barMask->stopAllActions();
        barMask->setScaleY(0);
    }
    engine::Sprite* icon = getPowerUpIcon(kind);
    // A head start's booster shows the head-start icon instead.
    if (kind == Booster && FtmUtil::skyTransitionTime <= 0.3f) icon = headStartIcon;
    if (icon) icon->setVisible(true);
    if (barMask && barActions[kind - 1]) barMask->runAction(barActions[kind - 1]->clone());

    if (kind == Multiplier) {
        // Set before the refresh, because shownLevel reads the flag to decide whether to double
        // the level.
        multiplierShown = true;
        refreshLevelLabel();
        startBlinking(levelLabel);
    } else if (kind == RedCoins) {
        // Made visible before fitCounters runs, since that places the "x2" only while it can be
        // seen.
        doubleCoinsLabel->setVisible(true);
        startBlinking(doubleCoinsLabel);
        doubleCoinsShown = true;
        fitCounters();
    }
    if (powerUpBar) powerUpBar->setVisible(true);
    if (barMask) barMask->setVisible(true);
}

// Serves as the end of each bar's action as well as a direct reset, so it must work when nothing
// is showing. The head-start icon is not hidden here; removeHeadStartImage takes it away.
void HUD::hidePowerUpBars() {
    if (barMask) {
        barMask->stopAllActions();
        barMask->setVisible(false);
    }
    for (engine::Sprite* icon : {multiplierIcon, redCoinsIcon, magnetIcon, boosterIcon}) {
        if (icon) icon->setVisible(false);
    }
    if (powerUpBar) powerUpBar->setVisible(false);
    if (multiplierShown) {
        levelLabel->stopAllActions();
        // Stopping the blink can leave the label nearly transparent, so full opacity is restored.
        levelLabel->setOpacity(255);
        // Cleared before the refresh so that the label returns to the plain level, for example
        // from "x24" to "x12".
        multiplierShown = false;
        refreshLevelLabel();
    } else if (doubleCoinsShown) {
        doubleCoinsShown = false;
        doubleCoinsLabel->stopAllActions();
        doubleCoinsLabel->setVisible(false);
        fitCounters();
    }
}

void HUD::updateHeadStartSeq() {
    if (!barMask) return;
    // The template holds the duration from when it was built, so it is made again to take up the
    // current sky transition time. A bar already filling runs its own clone and keeps its old
    // duration.
    barActions[Booster - 1] = makeBarAction(boosterBarTime());
}

void HUD::removeHeadStartImage() {
    if (!headStartIcon) return;
    headStartIcon->removeFromParent();
    // The layer held the icon as a child, so the pointer is cleared to keep later activations from
    // touching a removed sprite.
    headStartIcon = nullptr;
}

// --- Pause button

void HUD::setPauseBtnEnable(bool enabled) {
    if (!pauseMenu) return;
    pauseMenu->setEnabled(enabled);
    pauseMenu->setVisible(enabled);
}

void HUD::menuCloseCallback() { pauseGame(PauseSource::Button); }

// --- Pause and resume

void HUD::keyBackClicked() { pauseGame(PauseSource::BackKey); }

void HUD::gamePauseListner() {
    // Set before the attempt; pauseGame takes it back if it refuses the pause.
    pausedByNotice = true;
    pauseGame(PauseSource::Notice);
}

void HUD::pauseGame(PauseSource source) {
    // One pause screen at a time, and none over a crash.
    if (paused || FtmUtil::isCrashed) {
        if (source == PauseSource::Notice) pausedByNotice = false;
        return;
    }
    paused = true;
    // The player paused: the pause screen has to tell the run itself.
    if (source != PauseSource::Notice) FtmUtil::isPauseFromDelegate = false;
    AudioManager* audio = AudioManager::getInstance();
    // Comes before the click sound, which would otherwise be silenced with the rest.
    audio->stopAllEffects();
    audio->playEffect("btn2.mp3");
    setEffectsPaused(true);

    // Brings the label and the race up to date, as the regular refresh may lag behind. Storing
    // lastDistance afterwards keeps the same metres from being counted again after the resume.
    showDistance(FtmUtil::distance);
    updateFriendsRace(FtmUtil::distance - lastDistance);
    lastDistance = FtmUtil::distance;

    if (PauseScreen* screen = PauseScreen::create()) {
        addChild(screen, 10000, PauseScreenTag);
    } else {
        engine::logLevel(engine::LogLevel::Error, "HUD: the pause screen could not be built");
    }
}

// Pauses the nodes' actions and keeps their progress, so flying coins and the filling bar go on
// from where they stopped. Null entries in the pool are skipped.
void HUD::setEffectsPaused(bool pausedNow) {
    auto apply = [pausedNow](engine::Node* node) {
        if (!node) return;
        if (pausedNow)
            node->pause();
        else
            node->resume();
    };
    for (engine::Sprite* sprite : collectSprites) apply(sprite);
    if (barMask && barMask->isVisible()) apply(barMask);
}

void HUD::addPauseRemovalListner() {
    // Only a paused run counts down, and only once.
    if (!paused || countdownLabel) return;
    const float W = screenW(), H = screenH();
    startingLabel = engine::Label::createWithBMFont(MenuParts::WhiteFont, "Starting In");
    countdownLabel = engine::Label::createWithBMFont(MenuParts::WhiteFont, "3");
    if (!startingLabel || !countdownLabel) {
        engine::logLevel(engine::LogLevel::Error,
                         "HUD: no font for the resume count-down; the run resumes at once");
        // Either label may have been made without the other. Both are dropped here, before they
        // were added, so finishCountdown finds nothing to remove.
        startingLabel = countdownLabel = nullptr;
        finishCountdown();
        return;
    }
    startingLabel->setScale(1.0f);
    startingLabel->setPosition(W * 0.5f, H * 0.6f);
    addChild(startingLabel, 10000);
    countdownLabel->setPosition(W * 0.5f, H * 0.5f);
    addChild(countdownLabel, 10000);
    countdown = CountdownStart;
    showCountdownNumber();
}

void HUD::showCountdownNumber() {
    // The count-down runs as actions of its own label: the paused run's timers
    // (this layer's among them) do not hold it up.
    countdownLabel->setString(std::to_string(countdown));
    countdownLabel->setScale(0.7f);
    // Each number grows for half a second and then calls for the next, so "3", "2" and "1" take
    // 1.5 s together.
    countdownLabel->runAction(engine::Sequence::create({
        engine::ScaleTo::create(CountdownStepTime, 1.1f),
        engine::CallFunc::create([this] { countdownStepCallback(); }),
    }));
}

void HUD::countdownStepCallback() {
    // Lowered before the test, so the number shown goes 3, 2, 1 and the run resumes in place of a
    // 0.
    if (--countdown > 0) {
        showCountdownNumber();
        return;
    }
    finishCountdown();
}

void HUD::finishCountdown() {
    // Clearing both pointers also allows the next pause to start a count-down of its own. When the
    // fonts failed there are no labels and the loop does nothing.
    for (engine::Label** label : {&countdownLabel, &startingLabel}) {
        if (!*label) continue;
        // The label's own call-back is running: keep it until the frame ends.
        (*label)->retain();
        (*label)->autorelease();
        (*label)->removeFromParent();
        *label = nullptr;
    }
    countdown = 0;
    engine::NotificationCenter::getInstance().postNotification(Notify::GameResumed);
    FtmUtil::gameState = 3;
    AudioManager* audio = AudioManager::getInstance();
    audio->setVolume(1);
    // Cleared only now, so the pause button, the back key and pause notices cannot open another
    // pause screen during the count-down.
    paused = false;
    pausedByNotice = false;
    audio->resumeBgMusic();
    setEffectsPaused(false);
}

// --- Mission banner

void HUD::buildInfoBar() {
    infoBar = MenuParts::picture("i_bar.png");
    if (!infoBar) return;
    infoBar->setScaleX(0.85f);
    FtmUtil::adjust_Y_Scale(infoBar);
    // Parks the bar above the top edge, out of sight, where the banner's slide starts and ends.
    infoBar->setPosition(screenW() * 0.5f, screenH() + infoBar->getContentSize().height * 1.2f);
    addChild(infoBar, 9999);
    infoLabel = engine::Label::createWithBMFont(MenuParts::WhiteFont, "");
    if (!infoLabel) return;
    infoLabel->setScale(0.6f, 0.45f);
    const engine::Size size = infoBar->getContentSize();
    infoLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
    // As a child of the bar, the text moves and scales with it, and its position is given in the
    // bar's unscaled size.
    infoBar->addChild(infoLabel);
}

void HUD::missionDoneListner() {
    if (paused) return;
    // The text is taken now and copied into the delayed call, because the last completion may be a
    // different one when the delay ends.
    const std::string text = MissionBanner::textForLastCompletion();
    if (text.empty()) {
        engine::logLevel(engine::LogLevel::Error, "HUD: no banner for the mission event %d",
                         MissionsManager::done_Mission_Id);
        return;
    }
    if (!infoBar) return;
    infoBar->runAction(engine::Sequence::create({
        engine::DelayTime::create(BannerDelay),
        engine::CallFunc::create([this, text] {
            // The run may have been paused during the delay, so the flag is tested again.
            if (!paused) showMissionBanner(text);
        }),
    }));
}

void HUD::endMissionBanner() {
    // The flag is set only by showMissionBanner, which needs an infoBar, so the bar can be used
    // below without a check.
    if (!bannerShowing) return;
    // Stops the slide alone, by its tag. Stopping all of the bar's actions would also drop another
    // banner still waiting out its delay.
    infoBar->stopActionByTag(MissionBannerTag);
    infoBar->setPosition(screenW() * 0.5f, screenH() + infoBar->getContentSize().height * 1.2f);
    bannerShowing = false;
}

void HUD::showMissionBanner(const std::string& text) {
    // A newer banner replaces the one on screen; two slides at once would pull the bar to
    // different places.
    endMissionBanner();
    bannerShowing = true;
    if (infoLabel) {
        infoLabel->setString(text);
        MenuParts::fitToWidth(infoLabel, infoBar->getContentSize().width * BannerTextWidth, 0.6f, 0.45f);
    }
    AudioManager::getInstance()->playEffect("mcomp.mp3");
    const float W = screenW(), H = screenH(), h = infoBar->getContentSize().height;
    const Vec2 hidden(W * 0.5f, H + h * 1.2f);
    infoBar->setPosition(hidden);
    // The bar slides in for 0.8 s, stays for 3 s and leaves in 0.4 s. On a screen 640 high with a
    // bar of height 100, its centre goes from 760 down to 570 and back.
    engine::Action* slide = engine::Sequence::create({
        engine::MoveTo::create(0.8f, Vec2(W * 0.5f, H - h * 0.7f)),
        engine::DelayTime::create(3.0f),
        engine::MoveTo::create(0.4f, hidden),
        engine::CallFunc::create([this] { bannerShowing = false; }),
    });
    slide->setTag(MissionBannerTag);
    infoBar->runAction(slide);
}

// --- Friends race

void HUD::buildFriendsRace() {
    const float W = screenW(), H = screenH();
    raceFrame = MenuParts::picture("player-frame.png");
    raceLabel = engine::Label::createWithBMFont(MenuParts::NumbersFont, "0");
    if (!raceFrame || !raceLabel) {
        engine::logLevel(engine::LogLevel::Error,
                         "HUD: the friends race has no frame or font; there is no race this run");
        raceFrame = nullptr;
        raceLabel = nullptr;
        return;
    }
    FtmUtil::adjust_Y_Scale(raceFrame);
    raceFrame->setPosition(W * RaceFrameX, H * 0.87f);
    addChild(raceFrame, PictureZ, RaceFrameTag);
    raceLabel->setScale(0.7f);
    addChild(raceLabel, PictureZ);
    // Set before the target is chosen, because raceAgainstFriend may switch it off again.
    raceActive = true;

    engine::Array* friends = FtmUtil::friendsArray;
    if (!friends || friends->count() == 0) {
        raceWithFriend = false;
        // Without friends the target is the stored best score. If that is no higher than the
        // current score, the count shows 0 and the next update ends the race.
        raceRemaining = DatabaseManager::getDbValueForKey(Key::BestScore).intValue() - FtmUtil::runScore();
        placeRaceLabel();
        showRaceRemaining();
        return;
    }
    raceWithFriend = true;
    // The race starts with the list's last entry and works down to entry 0.
    raceAgainstFriend(int(friends->count()) - 1);
}

void HUD::placeRaceLabel() {
    if (!raceFrame || !raceLabel) return;
    const float frameHeight = raceFrame->getContentSize().height * raceFrame->getScaleY();
    // Half the scaled frame height leads to the frame's top edge, and part of the text's own
    // height lifts the count above it.
    raceLabel->setPosition(raceFrame->getPositionX(), raceFrame->getPositionY() + frameHeight * 0.5f +
                                                          raceLabel->getContentSize().height * 0.35f);
}

void HUD::showRaceRemaining() {
    // The last gain may overshoot the target, so the shown count stops at 0 while raceRemaining
    // can be negative.
    raceLabel->setString(std::to_string(std::max(raceRemaining, 0)));
    // Centred over the frame, the count reaches no further left than the pause button's edge.
    float room = screenW();
    if (raceFrame && pauseMenu && !pauseMenu->getChildren().empty())
        room =
            raceFrame->getPositionX() - pauseMenu->getChildren()[0]->getBoundingBox().getMaxX() - CounterGap;
    // With the frame at 192 and the button's right edge at 100, the room is 192 - 100 - 4 = 88 on
    // one side, so the centred count may be 176 wide.
    MenuParts::fitToWidth(raceLabel, room * 2, LabelScale);
}

void HUD::updateFriendsRace(int distanceGained) {
    if (!raceActive) return;
    // Metres and coins count alike: with 50 left, 18 metres and 5 coins leave 27. The coins are
    // then used up and must not be taken off twice.
    raceRemaining -= distanceGained + coinsGained;
    coinsGained = 0;
    showRaceRemaining();
    if (raceRemaining > 0) return;

    if (!raceWithFriend) {
        // The best score is beaten: the race is over for this run.
        raceActive = false;
        for (engine::Node* node :
             {static_cast<engine::Node*>(raceFrame), static_cast<engine::Node*>(raceLabel)})
            node->removeFromParent();
        raceFrame = nullptr;
        raceLabel = nullptr;
        removeRacePicture();
        return;
    }
    postBestScore();
    // The label's tag holds the index of the friend being raced. After entry 0 the race stops, but
    // the frame and the count stay on screen.
    const int next = raceLabel->getTag() - 1;
    if (next < 0) {
        raceActive = false;
        return;
    }
    // One friend is passed per update. If the next one's score is already beaten too, the
    // following update moves on again.
    raceAgainstFriend(next);
}

void HUD::raceAgainstFriend(int index) {
    engine::Array* friends = FtmUtil::friendsArray;
    // The host may refill the list during the run: an index past its end takes the last entry.
    if (!friends || friends->count() == 0) {
        raceActive = false;
        return;
    }
    index = std::min(index, int(friends->count()) - 1);
    auto* target = dynamic_cast<Friend*>(friends->objectAtIndex(std::size_t(index)));
    if (!target) {
        engine::logLevel(engine::LogLevel::Error,
                         "HUD: entry %d of the friends list is not a friend; the race stops", index);
        raceActive = false;
        return;
    }
    raceLabel->setTag(index);
    int score = target->score;
    // The player's own entry may hold an older score than the database, so the higher of the two
    // is the target.
    if (friendDisplayName(*target) == "Me")
        score = std::max(score, DatabaseManager::getDbValueForKey(Key::BestScore).intValue());
    // Worked out afresh from the run's score, so an overshoot past the previous friend counts
    // towards this one.
    raceRemaining = score - FtmUtil::runScore();
    showRaceRemaining();
    placeRaceLabel();
    showFriendPicture(*target);
}

std::string HUD::friendDisplayName(const Friend& target) {
    // A name found in friendsNames under the friend's id replaces the one from the list. Only the
    // part before the first space is kept, so "Big Bear" becomes "Big"; a name without a space
    // stays whole.
    std::string name = target.name;
    if (FtmUtil::friendsNames) {
        if (auto* entry = dynamic_cast<Friend*>(FtmUtil::friendsNames->objectForKey(target.id)))
            name = entry->name;
    }
    return name.substr(0, name.find(' '));
}

void HUD::removeRacePicture() {
    if (!racePicture) return;
    racePicture->removeFromParent();
    racePicture = nullptr;
}

void HUD::showFriendPicture(const Friend& target) {
    // The old picture goes first, so a friend without a usable picture is not shown with the
    // previous one's face.
    removeRacePicture();
    if (!raceFrame || target.id.empty() || friendDisplayName(target).empty()) return;
    if (!JavaCPPWrapper::sharedUtil()->isParseUser()) return;
    const std::string file = Friend::pictureFile(target.id);
    if (file.empty()) {
        engine::logLevel(engine::LogLevel::Warning,
                         "HUD: friend id \"%s\" cannot name a picture file; racing without the picture",
                         target.id.c_str());
        return;
    }
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + file;
    // Pictures are downloaded by the friends screen; one not there yet shows nothing.
    if (!engine::FileUtils::getInstance().isFileExist(path)) return;
    MaskedSprite* masked = MaskedSprite::createFriendPicture(path);
    if (!masked) return;
    masked->setPosition(raceFrame->getPosition());
    FtmUtil::adjust_X_Scale(masked);
    addChild(masked, PictureZ);
    racePicture = masked;
}

void HUD::postBestScore() {
    const int score = FtmUtil::runScore();
    // An equal score is not a new best, so nothing is sent for it.
    if (score <= DatabaseManager::getDbValueForKey(Key::BestScore).intValue()) return;
    // The task counts only while its own mission is the current one; the score is submitted either
    // way.
    if (MissionsManager::current_Mission_ID == BeatBestScoreLevel)
        MissionsManager::getInstance()->persistMission(1, TASK_BEAT_BEST_SCORE);
    newBestPosted = true;
    JavaCPPWrapper* host = JavaCPPWrapper::sharedUtil();
    host->postScoreOnServer(score);
    host->submitScoreToGoogleLeaderBoard(score);
}
