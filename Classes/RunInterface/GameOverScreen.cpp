// The game-over screen. Home leads to the main menu, the upgrade button opens
// the shop and the arrows the friends leaderboard.
#include "RunInterface/GameOverScreen.h"

#include <algorithm>
#include <string>

#include "App/GameApplication.h"
#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Flight/GameLayer.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Missions/BadgesTable.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "Shop/ShopUI.h"
#include "Social/FriendsScreen.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

// Banks the results of a finished run and then plays them back to the player. init() stores coins,
// missions, best score and badges before any picture is built, so the later stages only read back
// what is already saved. Control then passes through showHighScoreScreen (after a new best) to
// addGameOverUI, on through three chained count-ups to finishCountUps, and from there through the
// badges one at a time. `score`, `badgesThisRun`, `busy` and `stamped` are the shared state that
// decides when touches, buttons and the Back key take effect.
constexpr const char* HighScoreAtlas = "nhs.plist";
constexpr const char* const HighScoreTextures[] = {"nhs.png", "wing_left.png", "wing_right.png"};
constexpr float CountUpInterval = 0.01f;
constexpr int BeatBestScoreMission = 25;
// The wings either side of the rank title, as fractions of the width.
constexpr float WingX[] = {0.36f, 0.64f};
// The summary's numbers start at x = 0.62 W in the boxes the background draws
// for them, which end at 0.835 W, and keep a margin inside their ends; the best
// score stands centred in its plate's dark box, 160 points wide, likewise.
constexpr float NumberX = 0.62f, NumberBoxEnd = 0.825f;
// Sized to the boxes' height, so that the three rows keep apart.
constexpr float NumberScale = 0.85f;
// Leaves 6 points free at each end of the 160-point box: (160 - 148) / 2.
constexpr float BestBoxWidth = 148;
// The new-high-score screen's score keeps inside its plate, the rank title between the wings.
constexpr float PlateTextWidth = 0.9f;
constexpr float RankScale = 0.8f, HighScoreScale = 0.8f;
// Stages of the count-ups.
enum TallyStage { TallyNone = 0, TallyDistance, TallyCoins, TallyScore, TallyDone };

// Finds the picture by its frame name in the sprite frame cache, so the atlas has to be loaded
// first. Callers check for null.
engine::Sprite* highScorePicture(const char* frame) {
    return engine::Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

GameOverScreen* GameOverScreen::create() { return autoreleasedAfterInit(new GameOverScreen()); }

// When the screen cannot be made the scene is still returned, without the screen in it.
engine::Scene* GameOverScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameOverScreen* screen = create()) scene->addChild(screen);
    return scene;
}

GameOverScreen::~GameOverScreen() {
    // The popup observer captures `this`, so it must be gone before the object is.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    // Needed when the screen is destroyed while the new-high-score pictures are still up. After
    // closeHighScoreScreen the atlas is already out and the call returns at once.
    unloadHighScoreArt();
}

bool GameOverScreen::init() {
    if (!engine::Layer::init()) return false;
    FtmUtil::isSplash = false;
    ++FtmUtil::gameOverCount;
    setTouchEnabled(true);
    engine::NotificationCenter::getInstance().addObserver(this, Notify::PopupClosed,
                                                          [this](engine::Ref*) { enableBtnsCallback(); });

    // Taken before storeRunResults, which settles the bonus and clears the run's persisted
    // counters.
    score = FtmUtil::runScore();
    FtmUtil::sendReport(78, score);

    storeRunResults();
    // Strictly greater: equalling the stored best leads straight to the summary. A missing row
    // reads as 0, so a run scoring 0 is never a new best.
    if (score > DatabaseManager::getDbValueForKey(Key::BestScore).intValue()) {
        earnBestScore();
        showHighScoreScreen();
    } else {
        // Ads are requested only on this path. A summary reached by closing the new-high-score
        // screen does not ask for them.
        addGameOverUI();
        JavaCPPWrapper::sharedUtil()->showMobAds();
    }

    setKeypadEnabled(true);
    AudioManager::getInstance()->setVolume(0.15f);
    return true;
}

// --- What the run earned

void GameOverScreen::storeRunResults() {
    // The bonus is settled before the coins are banked, and the counter is cleared after, so that
    // the same coins cannot be added to the balance twice. The summary counts up FtmUtil::coins, a
    // separate value that is not cleared here.
    FtmUtil::settleRedBonus();
    DatabaseManager::persistCoinsAndBadgeScore(FtmUtil::persistedCoins);
    FtmUtil::persistedCoins = 0;
    FtmUtil::persistedDistance = 0;
    MissionsManager* missions = MissionsManager::getInstance();
    missions->resetTaskProgress();
    missions->saveMissionsAlltogether();
    badgesThisRun = 0;
}

// Runs after storeRunResults, which zeroes `badgesThisRun`, and before either screen is built: the
// rank shown and the best-score label are both read back from the store.
void GameOverScreen::earnBestScore() {
    FtmUtil::sendReport(77, score);
    if (MissionsManager::current_Mission_ID == BeatBestScoreMission) {
        MissionsManager* missions = MissionsManager::getInstance();
        missions->persistMission(1, TASK_BEAT_BEST_SCORE);
        // Completing the task may have moved to the next mission, which
        // stores its number at once: its progress goes with it.
        missions->saveMissionsAlltogether();
    }
    DatabaseManager::setDbValueWithkey(Key::BestScore, std::to_string(score));
    JavaCPPWrapper::sharedUtil()->postScoreOnServer(score);
    JavaCPPWrapper::sharedUtil()->submitScoreToGoogleLeaderBoard(score);

    // Read before earnBadges, because the difference between the two counts is what this run
    // earned. With 1 badge before and 3 after, `badgesThisRun` becomes 2 and the summary shows
    // badges 2 and 3.
    const int before = std::max(0, DatabaseManager::getDbValueForKey(Key::BadgesEarned).intValue());
    const int after = BadgesTable::earnBadges(score, BadgesTable::kBadgeCount);
    badgesThisRun = std::max(0, after - before);
}

int GameOverScreen::getTargetScore(int n) { return BadgesTable::getTargetScore(n, 0); }

// Keeps large counts to roughly 50 ticks: a target of 1000 steps by 20 and takes 50, while 549
// steps by 549 / 50 = 10 and takes 55. Small targets take fewer, since 30 is reached in 3. The
// result 0 tells startCountUp to skip the counting.
int GameOverScreen::countUpStep(int target) {
    if (target >= 500) return target / 50;
    if (target >= 1) return 10;
    return 0;
}

// Indexed by the number of badges owned, so index 0 is the title of a player without one.
const char* GameOverScreen::rankTitle(int badges) {
    static const char* const titles[] = {"Beginner", "Flyer", "Pilot", "Captain", "Officer", "Champion"};
    return badges >= 0 && badges <= 5 ? titles[badges] : "";
}

// Counts 0 and 1 share the bronze picture: with no badge yet, showHighScoreScreen draws it at half
// opacity.
const char* GameOverScreen::rankPicture(int badges) {
    static const char* const pictures[] = {"nhs_bronze.png", "nhs_bronze.png",   "nhs_silver.png",
                                           "nhs_gold.png",   "nhs_platinum.png", "nhs_ultimate.png"};
    return badges >= 0 && badges <= 5 ? pictures[badges] : nullptr;
}

// Badge numbers start at 1, hence n - 1. Null makes showNextBadge pass over the badge.
const char* GameOverScreen::badgePicture(int n) {
    static const char* const pictures[] = {"e_bronze.png", "e_silver.png", "e_gold.png", "e_platinum.png",
                                           "e_ultimate.png"};
    return n >= 1 && n <= 5 ? pictures[n - 1] : nullptr;
}

// --- New high score

void GameOverScreen::showHighScoreScreen() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The frames must be in the cache before the first highScorePicture call below.
    // unloadHighScoreArt uses the same atlas check and the same texture list to give everything
    // back.
    if (!frames.isSpriteFramesWithFileLoaded(HighScoreAtlas)) frames.addSpriteFramesWithFile(HighScoreAtlas);
    for (const char* texture : HighScoreTextures) engine::TextureCache::getInstance().addImage(texture);

    highScoreShown = true;
    // Everything on this screen hangs under one layer, so that closing it is a single removal.
    highScoreLayer = engine::Layer::create();
    addChild(highScoreLayer, 100);
    // Accepts null, so a picture that could not be made is left out and the rest of the screen
    // still appears.
    auto place = [this](engine::Node* node, Vec2 at, int z) {
        if (!node) return;
        node->setPosition(at);
        FtmUtil::adjust_Y_Scale(node);
        highScoreLayer->addChild(node, z);
    };

    // The backdrop fills the screen, as the summary's does.
    if (engine::Sprite* backdrop = engine::Sprite::create("nhs.jpg")) {
        backdrop->setPosition(W * 0.5f, H * 0.5f);
        highScoreLayer->addChild(backdrop, 0);
    }
    if (engine::Sprite* rays = highScorePicture("light-rays.png")) {
        place(rays, Vec2(W * 0.5f, H * 0.6f), 1);
        // One full turn every 4 seconds, for as long as the layer lives.
        rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360)));
    }
    // Already includes the badges of this run, since earnBestScore came first. The clamp keeps the
    // count within both rank tables, so the picture name cannot be null nor the title empty.
    const int owned = std::clamp(DatabaseManager::getDbValueForKey(Key::BadgesEarned).intValue(), 0, 5);
    rankBadge = highScorePicture(rankPicture(owned));
    if (rankBadge) {
        // Without a badge yet, the first one shows faintly as the one to reach.
        if (owned == 0) rankBadge->setOpacity(128);
        place(rankBadge, Vec2(W * 0.5f, H * 0.6f), 2);
    }
    place(engine::Sprite::create("wing_left.png"), Vec2(W * WingX[0], H * 0.35f), 2);
    place(engine::Sprite::create("wing_right.png"), Vec2(W * WingX[1], H * 0.35f), 2);
    rankLabel = engine::Label::createWithBMFont(MenuParts::CloudFont, rankTitle(owned),
                                                engine::TextHAlignment::Center);
    if (rankLabel) {
        // Placed before it is fitted: place() adjusts the vertical scale, and the fit below
        // multiplies the scales it finds by RankScale. The room is 0.64 - 0.36 = 0.28 of the
        // screen width.
        place(rankLabel, Vec2(W * 0.5f, H * 0.35f), 3);
        // The title keeps to the room between the wings' centres.
        MenuParts::fitToWidth(rankLabel, W * (WingX[1] - WingX[0]), RankScale * rankLabel->getScaleX(),
                              RankScale * rankLabel->getScaleY());
    }
    place(highScorePicture("nhs_text.png"), Vec2(W * 0.5f, H * 0.9f), 2);
    if (engine::Sprite* plate = highScorePicture("nhs_score.png")) {
        place(plate, Vec2(W * 0.5f, H * 0.2f), 2);
        if (engine::Label* label = engine::Label::createWithBMFont(
                MenuParts::NumbersFont, std::to_string(score), engine::TextHAlignment::Center)) {
            // The label is a child of the plate, so its position and width limit are in the
            // plate's own coordinates, not the screen's.
            label->setPosition(plate->getContentSize().width * 0.5f, plate->getContentSize().height * 0.5f);
            MenuParts::fitToWidth(label, plate->getContentSize().width * PlateTextWidth, HighScoreScale);
            plate->addChild(label, 1);
            highScoreLabel = label;
        }
    }
    place(highScorePicture("nhs_thumb.png"), Vec2(W * 0.2f, H * 0.2f), 2);
    place(highScorePicture("nhs_tap.png"), Vec2(W * 0.5f, H * 0.06f), 2);

    std::vector<engine::MenuItem*> shares;
    const std::pair<const char*, int> buttons[] = {{"nhs_fb.png", FacebookTag},
                                                   {"nhs_twitter.png", TwitterTag}};
    float x = W * 0.78f;
    for (const auto& [frame, tag] : buttons) {
        engine::Sprite* normal = highScorePicture(frame);
        engine::Sprite* pressed = highScorePicture(frame);
        // A button whose picture is missing is skipped before `x` moves on, so the next one takes
        // its place. With both present they stand at 0.78 W and 0.88 W.
        if (!normal || !pressed) continue;
        // The pressed look is the same frame tinted to 200/255 of its brightness, about 78
        // percent.
        pressed->setColor(engine::Color3B{200, 200, 200});
        auto* item = engine::MenuItemSprite::create(normal, pressed,
                                                    [this](engine::Ref* sender) { shareCallback(sender); });
        item->setTag(tag);
        item->setPosition(x, H * 0.2f);
        FtmUtil::adjust_Y_Scale(item);
        shares.push_back(item);
        x += W * 0.1f;
    }
    engine::Menu* shareMenu = engine::Menu::createWithArray(shares);
    shareMenu->setPosition(0, 0);
    highScoreLayer->addChild(shareMenu, 4);
}

void GameOverScreen::shareCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // `score` is still the run's score here: it is cleared only in finishCountUps, which cannot
    // run until this screen has closed.
    if (!item || !highScoreShown) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    if (item->getTag() == FacebookTag) JavaCPPWrapper::sharedUtil()->shareScoreOnFacebook(score);
    if (item->getTag() == TwitterTag) JavaCPPWrapper::sharedUtil()->shareScoreOnTwitter(score);
}

void GameOverScreen::closeHighScoreScreen() {
    // The flag makes closing a one-time step, so the summary is not built twice.
    if (!highScoreShown) return;
    highScoreShown = false;
    // These point to descendants of the layer, so they are cleared along with it and the getters
    // return null afterwards.
    rankLabel = nullptr;
    highScoreLabel = nullptr;
    rankBadge = nullptr;
    if (highScoreLayer) highScoreLayer->removeFromParent();
    highScoreLayer = nullptr;
    // The art is released after the layer that displays it has been removed, and before the
    // summary is built.
    unloadHighScoreArt();
    addGameOverUI();
}

void GameOverScreen::unloadHighScoreArt() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The atlas stands for the whole set: when it is not loaded there is nothing to give back,
    // which makes repeated calls harmless.
    if (!frames.isSpriteFramesWithFileLoaded(HighScoreAtlas)) return;
    frames.removeSpriteFramesFromFile(HighScoreAtlas);
    for (const char* texture : HighScoreTextures)
        engine::TextureCache::getInstance().removeTextureForKey(texture);
}

// --- Summary

void GameOverScreen::addGameOverUI() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    summaryShown = true;
    if (engine::Sprite* background = engine::Sprite::create("game-over-bg.jpg")) {
        background->setPosition(W * 0.5f, H * 0.5f);
        addChild(background, 0);
    }

    auto pressed = [this](engine::Ref* sender) { menuCloseCallback(sender); };
    // The arrows' position is left blank here because it depends on the width of their picture,
    // known only once the item exists.
    const MenuParts::ButtonRow rows[] = {
        {"retry-btn.png", "retry-btn-press.png", RetryTag, Vec2(W * 0.5f, H * 0.12f)},
        {"home-btn.png", "home-btn-press.png", HomeTag, Vec2(W * 0.7f, H * 0.12f)},
        {"upgrade-btn.png", "upgrade-btn-press.png", ShopTag, Vec2(W * 0.3f, H * 0.12f)},
        {"arrows.png", "arrows.png", FriendsTag, Vec2()},
    };
    std::vector<engine::MenuItem*> items;
    for (const MenuParts::ButtonRow& row : rows) {
        engine::MenuItemImage* item =
            MenuParts::imageButton(row.normal, row.pressed, row.tag, row.at, pressed);
        if (!item) continue;
        // The arrows stand at the right edge, clear by most of their own width.
        if (row.tag == FriendsTag) item->setPosition(W - item->getContentSize().width * 0.8f, H * 0.52f);
        if (row.tag == RetryTag) MenuParts::pulse(item, 0.5f, 0.05f);
        items.push_back(item);
    }
    menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, 5);

    // Silences what is left of the run's effects before the count-up starts its own sound.
    AudioManager::getInstance()->stopAllEffects();
    buildSummaryLabels();
    MissionsManager* missions = MissionsManager::getInstance();
    // A mission completed by this run's last report moves on here; the
    // cleared progress of the new mission is stored with its number.
    if (missions->checkAndCompleteMissions()) missions->saveMissionsAlltogether();
    // Comes last because the count-up writes to the labels built above. If distance, coins and
    // score are all 0, it runs through to finishCountUps within this call.
    startCountUp(TallyDistance);
}

void GameOverScreen::buildSummaryLabels() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // Anchored at the middle of the left edge, so a number grows to the right from 0.62 W as it
    // gains digits.
    auto label = [this, W](float y) {
        return MenuParts::addLabel(this, MenuParts::NumbersFont, "0", NumberScale, Vec2(W * NumberX, y), 5,
                                   Vec2(0, 0.5f));
    };
    distanceLabel = label(H * 0.64f);
    coinsLabel = label(H * 0.55f);
    scoreLabel = label(H * 0.45f);
}

// --- Count-ups: distance, then coins, then the score

void GameOverScreen::startCountUp(int stage) {
    tallyStage = stage;
    if (stage >= TallyDone) {
        finishCountUps();
        return;
    }
    tallyTarget = stage == TallyDistance ? FtmUtil::distance : stage == TallyCoins ? FtmUtil::coins : score;
    tallyValue = 0;
    tallyStep = countUpStep(tallyTarget);
    if (tallyStep == 0) {
        // Nothing to count: show the number and go on at once.
        showTally(tallyLabel(), std::max(0, tallyTarget));
        startCountUp(stage + 1);
        return;
    }
    schedule([this](float dt) { countUpSchedular(dt); }, "countUpSchedular", CountUpInterval);
}

void GameOverScreen::showTally(engine::Label* label, int value) {
    if (!label) return;
    label->setString(std::to_string(value));
    // Fitted again at every change, because the text gets wider as digits are added. The limit is
    // 0.825 - 0.62 = 0.205 of the screen width.
    MenuParts::fitToWidth(label, FtmUtil::screenWidth * (NumberBoxEnd - NumberX), NumberScale);
}

engine::Label* GameOverScreen::tallyLabel() const {
    switch (tallyStage) {
        case TallyDistance:
            return distanceLabel;
        case TallyCoins:
            return coinsLabel;
        case TallyScore:
            return scoreLabel;
        default:
            return nullptr;
    }
}

// One tick of the running count-up. For a target of 25 with step 10 the label shows 10, 20, 25;
// for a target of 7 the first tick lands on 7 directly, because 0 > 7 - 10.
void GameOverScreen::countUpSchedular(float) {
    // The flag lets only the first tick start the sound. It then plays across the stages until
    // finishCountUps stops all effects.
    if (tallyStage == TallyDistance && !scoringSoundStarted) {
        scoringSoundStarted = true;
        AudioManager::getInstance()->playEffect("scoring.mp3", true);
    }
    engine::Label* label = tallyLabel();
    // Held below the int range: the last step of a target near it must not wrap.
    tallyValue = tallyValue > tallyTarget - tallyStep ? tallyTarget : tallyValue + tallyStep;
    if (tallyValue < tallyTarget) {
        showTally(label, tallyValue);
        return;
    }
    showTally(label, tallyTarget);
    // Must come before startCountUp, which schedules the next stage under the same name; in the
    // other order the new count-up would be the one removed.
    unschedule("countUpSchedular");
    startCountUp(tallyStage + 1);
}

void GameOverScreen::finishCountUps() {
    AudioManager::getInstance()->stopAllEffects();
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // Read from the store, where earnBestScore has already written a new best, so the plate shows
    // this run's score when it is the record.
    bestLabel = engine::Label::createWithBMFont(MenuParts::CloudFont,
                                                DatabaseManager::getDbValueForKey(Key::BestScore).getString(),
                                                engine::TextHAlignment::Center);
    if (bestLabel) {
        bestLabel->setPosition(W * 0.25f, H * 0.44f);
        MenuParts::fitToWidth(bestLabel, BestBoxWidth, 1.0f);
        addChild(bestLabel, 5);
    }
    // The count-up is over (the Back key may now leave).
    score = 0;
    // `busy` keeps the buttons dead after the last badge has been counted down, until the player
    // dismisses the badges in closeBadges.
    if (badgesThisRun > 0) {
        busy = true;
        showNextBadge();
    }
}

// --- Badges, lowest first, each with its stamp

void GameOverScreen::showNextBadge() {
    // Shows the lowest badge not yet shown, then calls itself through addStamp until none is left.
    // With 3 owned and 2 from this run, n is 3 - 2 + 1 = 2; after the countdown in addStamp the
    // next call gives 3.
    const int owned = DatabaseManager::getDbValueForKey(Key::BadgesEarned).intValue();
    const int n = owned - badgesThisRun + 1;
    const char* picture = badgePicture(n);
    engine::Sprite* badge = picture ? engine::Sprite::create(picture) : nullptr;
    if (!badge) {
        engine::logLevel(engine::LogLevel::Error, "GAMEOVER: no picture for badge %d", n);
        // Nothing to show or stamp: count it as shown and go on.
        --badgesThisRun;
        if (badgesThisRun > 0) {
            showNextBadge();
        } else {
            // No stamp will run for this badge, so the flag is set here. Without it closeBadges
            // would refuse to act and `busy` would lock the buttons for good.
            stamped = true;
        }
        return;
    }
    badgesShownOrder.push_back(n);
    badge->setTag(n);
    badge->setPosition(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * 0.5f);
    badge->setScale(0.8f);
    FtmUtil::adjust_Y_Scale(badge);
    // The final scales are noted before the badge is shrunk to 0, because popIn needs them as the
    // size to grow to.
    const float sx = badge->getScaleX(), sy = badge->getScaleY();
    badge->setScale(0);
    addChild(badge, 1000);
    badgeSprites.push_back(badge);
    badge->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.05f),
        MenuParts::popIn(sx, sy),
        engine::DelayTime::create(0.15f),
        engine::CallFuncN::create(
            [this](engine::Node* node) { addStamp(static_cast<engine::Sprite*>(node)); }),
    }));
}

void GameOverScreen::addStamp(engine::Sprite* badge) {
    // Counted down before the stamp is made, so that stampDoneCallback sees 0 exactly when this
    // was the last badge.
    --badgesThisRun;
    engine::Sprite* stamp = engine::Sprite::create("e_passed-stamp.png");
    if (stamp) {
        stamp->setPosition(badge->getContentSize().width * 0.72f, badge->getContentSize().height * 0.3f);
        stamp->setScale(2.5f);
        FtmUtil::adjust_Y_Scale(stamp);
        badge->addChild(stamp, 10001);
        // The stamp drops from 2.5 times its size to 0.45 and rebounds slightly, 0.2 seconds in
        // all.
        stamp->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.1f, 0.45f),
            engine::ScaleTo::create(0.05f, 0.48f),
            engine::ScaleTo::create(0.05f, 0.45f),
            engine::CallFunc::create([this] { stampDoneCallback(); }),
        }));
    } else {
        stampDoneCallback();
    }
    // Another badge is waiting: this one stays 2.3 seconds, well past the end of its stamp, then
    // shrinks away and makes room. The last badge stays up until a touch or the Back key.
    if (badgesThisRun > 0) {
        badge->runAction(engine::Sequence::create({
            engine::DelayTime::create(2.3f),
            engine::ScaleTo::create(MenuParts::PopStage, 0),
            engine::CallFunc::create([this] { showNextBadge(); }),
        }));
    }
}

void GameOverScreen::stampDoneCallback() {
    // Stamps of earlier badges change nothing, so the player cannot dismiss the series before its
    // last badge is stamped.
    if (badgesThisRun == 0) stamped = true;
}

void GameOverScreen::closeBadges() {
    if (!stamped) return;
    // Cleared first, so a second touch does not start the closing animation again.
    stamped = false;
    for (engine::Sprite* badge : badgeSprites) {
        const float sx = badge->getScaleX(), sy = badge->getScaleY();
        badge->stopAllActions();
        badge->runAction(MenuParts::popOut(sx, sy));
    }
    busy = false;
}

// --- Buttons, popups, touches and the Back key

bool GameOverScreen::buttonsLive() const { return !busy && badgesThisRun == 0 && !FtmUtil::isInfoPopUp; }

void GameOverScreen::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || !menu || !menu->isEnabled() || !buttonsLive()) return;
    // Only the first press counts. A scene change leaves the menu disabled, while a popup gets it
    // enabled again through enableBtnsCallback when it closes.
    menu->setEnabled(false);
    AudioManager* audio = AudioManager::getInstance();
    audio->playEffect("btn2.mp3");
    switch (item->getTag()) {
        case RetryTag:
            FtmUtil::sendReport(19, 1);
            audio->stopAllEffects();
            FtmUtil::isDesignStarted = true;
            MenuParts::fadeTo(GameLayer::scene());
            break;
        case HomeTag:
            FtmUtil::sendReport(20, 1);
            FtmUtil::sendReport(70, 1);
            audio->stopAllEffects();
            MenuParts::fadeTo(GameApplication::homeScene());
            break;
        case ShopTag:
            FtmUtil::sendReport(21, 1);
            openPopup(ShopUI::create(), "shop");
            break;
        case FriendsTag:
            FtmUtil::sendReport(37, 1);
            openPopup(FriendsScreen::create(), "friends leaderboard");
            break;
        default:
            menu->setEnabled(true);
            break;
    }
}

void GameOverScreen::openPopup(engine::Node* popup, const char* name) {
    // No popup means no closing notification, so the menu has to be enabled again here or it would
    // stay dead.
    if (!popup) {
        engine::logLevel(engine::LogLevel::Error, "GAMEOVER: the %s could not be made; the screen stays",
                         name);
        menu->setEnabled(true);
        return;
    }
    // The dark layer lies directly beneath the popup and above the summary's buttons. Its pointer
    // is kept so that enableBtnsCallback can remove it.
    dimLayer = engine::LayerColor::create(MenuParts::DimColor);
    addChild(dimLayer, 999);
    addChild(popup, 1000);
}

void GameOverScreen::enableBtnsCallback() {
    // The observer is registered before any screen is built, so a notification may find no menu or
    // no dark layer yet.
    if (menu) menu->setEnabled(true);
    if (dimLayer) dimLayer->removeFromParent();
    dimLayer = nullptr;
}

// A touch closes whichever overlay is up and is claimed by it; otherwise it is left unclaimed. The
// two cases cannot overlap, as badges appear only after the new-high-score screen has closed.
bool GameOverScreen::onTouchBegan(engine::Touch*) {
    if (highScoreShown) {
        closeHighScoreScreen();
        return true;
    }
    if (stamped) {
        closeBadges();
        return true;
    }
    return false;
}

void GameOverScreen::keyBackClicked() {
    if (highScoreShown) {
        closeHighScoreScreen();
        return;
    }
    if (stamped) {
        closeBadges();
        return;
    }
    // A nonzero `score` means the count-ups are not over. `leaving` stops a second press from
    // starting another fade.
    if (score != 0 || !menu || !menu->isEnabled() || !buttonsLive() || leaving) return;
    leaveForMainMenu();
}

void GameOverScreen::leaveForMainMenu() {
    leaving = true;
    // Sends the same report 70 as the Home button. The effects need no stopping here, since
    // finishCountUps has already done it.
    FtmUtil::sendReport(70, 1);
    menu->setEnabled(false);
    MenuParts::fadeTo(GameApplication::homeScene());
}
