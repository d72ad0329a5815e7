// The main menu: entry, title, buttons, rank, best score and the badge row.
// The popups it opens, its timed steps and the start of a run are in
// SplashUIPopups.cpp.
#include "Menus/SplashUI.h"

#include <algorithm>
#include <string>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Economy/DailyBonusCalendar.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Menus/SplashUIParts.h"
#include "Missions/BadgesTable.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;
using namespace SplashUIParts;

namespace {

// addTitle loads this frame list and builds one batch node on the texture below; a batch draws
// from a single texture, so each title piece has to be a frame of it.
constexpr const char* TitleAtlas = "splashAnim.plist";
constexpr const char* TitleTexture = "splashAnim.png";
// Seconds of one leg of the drifting and bobbing.
constexpr float CloudLeg = 5.1f;
// The logo, the ribbon, the rank group and the score labels share this leg, so they rise and sink
// in step; a full cycle takes 6 seconds.
constexpr float BobLeg = 3.0f;
// In points, not a fraction of the screen as the logo's rise is.
constexpr float RankBob = 10.0f;
constexpr float LabelScale = 0.5f;
constexpr float WingScale = 0.6f;

// The interface atlases of the first visit, and their textures.
struct AtlasPair {
    const char* plist;
    const char* texture;
};
// Each device's table has to keep two entries: loadInterfaceAtlases treats the second answer as
// the last.
constexpr AtlasPair PhoneInterface[] = {{"ui_1_small.plist", "ui_1_small.png"},
                                        {"ui_2_small.plist", "ui_2_small.png"}};
constexpr AtlasPair TabletInterface[] = {{"ui_1.plist", "ui_1.png"}, {"ui_2_Ipad.plist", "ui_2_Ipad.png"}};

// Menus alive now: the next one is built before the last one goes, and the
// pictures they share stay until the last menu goes.
int liveMenus = 0;

struct ButtonRow {
    // useAtlasPictures finds a button's row again by this tag, so no two rows may share one.
    int tag;
    const char* normal;
    const char* pressed;
    const char* tabletNormal;
    const char* tabletPressed;
    float x, y;  // fractions of the screen
};
// firstEntryPictures, addButtons and useAtlasPictures all read this table, so a changed picture
// name reaches all three.
constexpr ButtonRow Buttons[] = {
    {SplashUI::PlayTag, "play-btn.png", "play-btn-press.png", "rsum-btn@2x.png", "rsum-btn-P@2x.png", 0.5f,
     0.1f},
    {SplashUI::SettingsTag, "settings-btn.png", "settings-btn-press.png", "settings-btn@2X.png",
     "settings-btn-press@2X.png", 0.9f, 0.12f},
    {SplashUI::ShopTag, "shopV2.png", "shop_pressV2.png", "shopV2.png", "shop_pressV2.png", 0.7f, 0.12f},
    {SplashUI::MissionsTag, "missions-btn.png", "missions-btn-press.png", "missions-btn@2X.png",
     "missions-btn-press@2X.png", 0.3f, 0.12f},
    {SplashUI::FriendsTag, "friends-btn.png", "friends-btn-press.png", "friends-btn@2X.png",
     "friends-btn-press@2X.png", 0.1f, 0.12f},
    {SplashUI::DailyBonusTag, "dlb.png", "dlb_press.png", "dlb@2x.png", "dlb_press@2x.png", 0.05f, 0.92f},
};

// In badge order: entry `i` becomes the button tagged FirstBadgeTag + i, and dimUnearnedBadges
// relies on that.
constexpr const char* BadgePictures[BadgesTable::kBadgeCount] = {
    "bronze-badge.png", "silver-badge.png", "gold-badge.png", "platinum-badge.png", "ultimate-badge.png"};
// Fractions of the screen width, 0.19 apart around the middle.
constexpr float BadgeX[BadgesTable::kBadgeCount] = {0.12f, 0.31f, 0.5f, 0.69f, 0.88f};
// Either side of the rank title.
constexpr const char* RankWings[] = {"wing_left.png", "wing_right.png"};

// A frame animation of `prefix`0..`last`, `delay` seconds a frame, for ever, tagged.
engine::Action* frameLoop(const char* prefix, int last, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i <= last; ++i) {
        // A frame the cache does not hold is skipped, which shortens the loop instead of putting a
        // null into it.
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(prefix + std::to_string(i) + ".png"))
            frames.push_back(frame);
    }
    auto* loop = engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay)));
    // The ribbon runs this loop and an untagged bob together; the tag lets the loop be stopped by
    // itself.
    loop->setTag(SplashUI::FrameAnimationTag);
    return loop;
}

// Up by `rise` points and back, `leg` seconds each way, for ever.
engine::Action* bob(float rise, float leg) {
    // The two relative moves cancel out, so the node comes back to the place it was given before
    // the action started.
    return engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveBy::create(leg, Vec2(0, rise)),
        engine::MoveBy::create(leg, Vec2(0, -rise)),
    }));
}

}  // namespace

SplashUI* SplashUI::create() { return autoreleasedAfterInit(new SplashUI()); }

engine::Scene* SplashUI::scene() {
    engine::Scene* scene = engine::Scene::create();
    // When no menu could be made, the caller still gets a scene, an empty one.
    if (SplashUI* menu = create()) scene->addChild(menu);
    return scene;
}

SplashUI::~SplashUI() {
    *alive = false;
    // The observers added in populateUi capture `this`, so they have to go before the menu does.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    // Still set only if the menu goes while the rating popup stands; its atlas is then given back
    // here.
    if (ratingPopup) unloadRatingAtlas();
    dropUnshownBadgesIntro();
    // `counted` keeps a menu whose init failed early from lowering a count it never raised. When
    // one menu replaces another the count goes 1, 2, 1 and the shared pictures stay; only the step
    // from 1 to 0 unloads them.
    if (counted && --liveMenus == 0) unloadMenuAtlases();
}

int SplashUI::getTargetScore(int n) { return BadgesTable::getTargetScore(n, 10000000); }

const char* SplashUI::rankTitle(int badges) {
    static const char* const titles[] = {"Beginner", "Flyer", "Pilot", "Captain", "Officer", "Champion"};
    // Zero badges has a title here too, though addRankAndScore shows a rank only from one badge
    // up.
    return badges >= 0 && badges <= 5 ? titles[badges] : "";
}

std::vector<std::string> SplashUI::firstEntryPictures() {
    const bool tablet = FtmUtil::isDeviceIpad;
    std::vector<std::string> pictures;
    for (const ButtonRow& row : Buttons) {
        pictures.emplace_back(tablet ? row.tabletNormal : row.normal);
        pictures.emplace_back(tablet ? row.tabletPressed : row.pressed);
    }
    pictures.insert(pictures.end(), std::begin(BadgePictures), std::end(BadgePictures));
    pictures.insert(pictures.end(), preloadedTextures().begin(), preloadedTextures().end());
    pictures.insert(pictures.end(), std::begin(RankWings), std::end(RankWings));
    std::sort(pictures.begin(), pictures.end());
    // std::unique drops only equal neighbours, hence the sort before it. On a phone the
    // daily-bonus pictures and the wings are each listed twice, so 23 names become 19; on a tablet
    // only the daily-bonus pair repeats, which leaves 21.
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures;
}

engine::Rect SplashUI::highScoreBox() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // On a screen of 1000 by 600 this runs from 620 to 980 across and from 132 to 231 up.
    return engine::Rect(W * 0.62f, H * 0.22f, W * 0.36f, H * 0.165f);
}

engine::Rect SplashUI::rankTitleBox() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // The same vertical band as highScoreBox. It bounds the title alone: the wings are placed
    // outside the title's drawn width.
    return engine::Rect(W * 0.08f, H * 0.22f, W * 0.17f, H * 0.165f);
}

bool SplashUI::init() {
    if (!engine::Layer::init()) return false;
    ++liveMenus;
    counted = true;
    FtmUtil::isSplash = true;
    FtmUtil::isRemoveBoosterFromPause = false;
    FtmUtil::isPauseFromDelegate = false;
    setKeypadEnabled(true);

    AudioManager* audio = AudioManager::getInstance();
    // Music already playing carries on without a restart when the menu is entered again.
    if (!audio->isBgMusicPlaying()) audio->playBgMusic("ambience.mp3", true);

    loadMenuAtlases();
    // Kept as it was on entry, because another menu's loads can raise the shared flag before
    // queueBackgroundLoads runs.
    uiWasLoaded = FtmUtil::isUIAssestsLoaded;
    addBackdrop();

    // A provisional count, from before this entry's awards: requestReminder uses it, then
    // grantBadges replaces it.
    badgeCount = DatabaseManager::getDbValueForKey(Key::BadgesEarned).intValue();
    // Read once, before update, so that the reminder test and the update work from the same
    // reading.
    const DailyBonusCalendar::Reading calendar = DailyBonusCalendar::read();
    if (calendar.lateness() > DailyBonusCalendar::DaySeconds) requestReminder(calendar.lateness());
    if (DatabaseManager::getDbValueForKey(Key::TutorialDone).intValue() != 0)
        dailyBonusDue = DailyBonusCalendar::update(calendar);
    // Has to precede populateUi and addBagesUI: the rank title and the dimming of the row both
    // depend on the final badgeCount.
    grantBadges();

    MissionsManager::getInstance()->resetTaskProgress();
    populateUi();
    addBagesUI();
    // Queued in the frame that builds the menu, the loads beside it (the
    // interface atlases among them) took the cores from the drawing of that
    // frame, which then took twice as long: they wait for it to be drawn.
    scheduleOnce([this](float) { queueBackgroundLoads(); }, 0, "queueBackgroundLoads");
    // Half a second on, out of the busy frame that builds the menu (finding 51 files costs a millisecond or
    // two).
    scheduleOnce([this](float) { preloadPopups(); }, PopupPreloadDelay, "preloadPopups");

    if (uiWasLoaded) audio->setVolume(0.15f);
    if (!FtmUtil::isInGameAssestsLoaded) JavaCPPWrapper::sharedUtil()->signinGPlus();
    return true;
}

// --- Entry

void SplashUI::loadMenuAtlases() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // A menu built while the previous one still lives finds these lists loaded and adds nothing.
    for (const char* atlas : {"explosion.plist", "collectAnim.plist", badgeAtlas(), shopBackgroundAtlas()}) {
        if (!frames.isSpriteFramesWithFileLoaded(atlas)) frames.addSpriteFramesWithFile(atlas);
    }
}

// Runs from the destructor of the last menu alive. Each frame list is removed before its texture,
// since the frames refer to it. Of the lists loadMenuAtlases adds, the badge and shop background
// ones are named here; the explosion and collectAnim ones are not.
void SplashUI::unloadMenuAtlases() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const char* texture : preloadedTextures()) textures.removeTextureForKey(texture);
    dropPopupPictures();
    frames.removeSpriteFramesFromFile(badgeAtlas());
    textures.removeTextureForKey(badgeTexture());
    frames.removeSpriteFramesFromFile(shopBackgroundAtlas());
    textures.removeTextureForKey(shopBackgroundTexture());
}

void SplashUI::queueBackgroundLoads() {
    // Built without the atlases, the menu asks for them even when an earlier
    // menu's loads have brought them in since: the answer moves its buttons onto them.
    if (!uiWasLoaded) loadInterfaceAtlases();
    // Done for every menu, whether or not the interface atlases were in on entry.
    preloadForPlay();
}

void SplashUI::loadInterfaceAtlases() {
    // The frame lists join once their texture is in; until then the menu's
    // pictures come from their files, and then from the atlases. The loads
    // are counted for this menu's two alone: another menu's, still on their
    // way, neither finish them early nor leave them unfinished, and they
    // finish the same once this menu has gone.
    auto finished = std::make_shared<int>(0);
    // The callbacks can outlive the menu, so they hold its flag weakly and touch `this` only after
    // finding the flag both present and true.
    std::weak_ptr<bool> token = alive;
    for (const AtlasPair& atlas : FtmUtil::isDeviceIpad ? TabletInterface : PhoneInterface) {
        const std::string plist = atlas.plist;
        engine::TextureCache::getInstance().addImageAsync(
            atlas.texture, [this, token, plist, finished](engine::Texture2D* texture) {
                engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
                // A null texture means the load failed, and a list that another menu's load
                // brought in is not added again. Either way the answer is counted below, so a
                // failed load does not hold up the other one.
                if (texture && !frames.isSpriteFramesWithFileLoaded(plist))
                    frames.addSpriteFramesWithFile(plist, texture);
                // The first answer makes the count 1 and stops here; the second makes it 2 and
                // goes on, whichever atlas came first.
                if (++*finished != 2) return;
                // Reported once a launch, by the first menu whose loads are in.
                if (!FtmUtil::isUIAssestsLoaded) {
                    // Set before the menu is looked up, so later menus build from the atlases even
                    // if this one has gone.
                    FtmUtil::isUIAssestsLoaded = true;
                    JavaCPPWrapper::sharedUtil()->reportAnalytics();
                }
                const std::shared_ptr<bool> menu = token.lock();
                if (menu && *menu) useAtlasPictures();
            });
    }
}

void SplashUI::useAtlasPictures() {
    if (!mainMenu) return;
    for (engine::Node* node : mainMenu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(node);
        if (!item) continue;
        const int tag = item->getTag();
        // Staying null means the button is left alone. On a tablet no row fills these in, so the
        // buttons there keep the pictures they were built with.
        const char* normal = nullptr;
        const char* pressed = nullptr;
        for (const ButtonRow& row : Buttons)
            if (row.tag == tag && !FtmUtil::isDeviceIpad) normal = row.normal, pressed = row.pressed;
        // The daily-bonus button is a picture of its own.
        if (!normal || tag == DailyBonusTag) continue;
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
        // Both frames have to be present, or the button keeps both of its old pictures; it never
        // mixes the two sources.
        if (!frames.getSpriteFrameByName(normal) || !frames.getSpriteFrameByName(pressed)) continue;
        // Only the pictures are swapped: the item keeps its tag, place, callback and running
        // pulse.
        item->setNormalImage(engine::Sprite::createWithSpriteFrameName(normal));
        item->setSelectedImage(engine::Sprite::createWithSpriteFrameName(pressed));
    }
}

void SplashUI::addBackdrop() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // Puts the daily-bonus and wing pictures in the cache before the buttons are built;
    // unloadMenuAtlases removes the same list.
    for (const char* texture : preloadedTextures()) engine::TextureCache::getInstance().addImage(texture);

    if (engine::Sprite* sky = engine::Sprite::create("bonus-level-bg.jpg")) {
        sky->setPosition(W * 0.5f, H * 0.5f);
        // Each axis is stretched by itself, so the picture fills the screen exactly whatever its
        // proportions.
        sky->setScale(W / sky->getContentSize().width, H / sky->getContentSize().height);
        addChild(sky, -2);
    }
    // Each cloud layer drifts between two places about 5 % of the width apart.
    struct CloudRow {
        const char* picture;
        // `from` and `to` are the layer's centre as fractions of the width, `y` a fraction of the
        // height.
        float y, from, to;
        int z;
    };
    // The first two layers swap their end points, so they slide past each other.
    const CloudRow clouds[] = {
        {"clouds-1.png", 0.5f, 0.5f, 0.45f, -1},
        {"clouds-2.png", 0.5f, 0.45f, 0.5f, -1},
        {"clouds-foreground.png", 0.04f, 0.5f, 0.55f, 0},
    };
    for (const CloudRow& row : clouds) {
        engine::Sprite* layer = engine::Sprite::create(row.picture);
        if (!layer) continue;
        layer->setPosition(W * row.from, H * row.y);
        // Comes before the width is measured, because the test below reads the scale this leaves.
        FtmUtil::adjust_Y_Scale(layer);
        // Wide enough that neither of its sides comes into the screen as it
        // drifts; grown evenly, so that the clouds keep their shapes.
        const float halfWidth = std::max(std::max(row.from, row.to), 1 - std::min(row.from, row.to)) * W;
        const float drawnHalf = layer->getContentSize().width * layer->getScaleX() * 0.5f;
        if (drawnHalf > 0 && drawnHalf < halfWidth) {
            // A drawn half of 400 where 550 is needed grows 1.375 times.
            const float grow = halfWidth / drawnHalf;
            layer->setScale(layer->getScaleX() * grow, layer->getScaleY() * grow);
        }
        addChild(layer, row.z);
        // The moves go to absolute places, so no error builds up over the cycles; the layer starts
        // at `from`, and the first leg therefore goes to `to`.
        layer->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::MoveTo::create(CloudLeg, Vec2(W * row.to, H * row.y)),
            engine::MoveTo::create(CloudLeg, Vec2(W * row.from, H * row.y)),
        })));
        animatedNodes.push_back(layer);
    }
}

void SplashUI::requestReminder(double lateness) {
    (void)lateness;
    const int r = FtmUtil::getRandomNumber(1, 5);
    // The clamp covers a stored count out of range: 3 leaves 2 to earn, while 7 counts as 5 and
    // leaves none.
    const int toEarn = BadgesTable::kBadgeCount - std::clamp(badgeCount, 0, BadgesTable::kBadgeCount);
    JavaCPPWrapper* host = JavaCPPWrapper::sharedUtil();
    switch (r) {
        case 2:
        case 3:
        case 4:
            host->scheduleLocalNotification(r, 0);
            break;
        case 1:
            // The badges still to earn; with all five earned, the other reminder.
            if (toEarn > 0)
                host->scheduleLocalNotification(1, toEarn);
            else
                host->scheduleLocalNotification(2, 0);
            break;
        default:
            // A draw of 5 ends here. It asks for the badge reminder as 1 does, but with every
            // badge earned it asks for nothing.
            if (toEarn > 0) host->scheduleLocalNotification(1, toEarn);
            break;
    }
}

void SplashUI::grantBadges() {
    const int best = DatabaseManager::getDbValueForKey(Key::BestScore).intValue();
    // The returned count replaces the one init read from the database.
    badgeCount = BadgesTable::earnBadges(best, BadgesTable::kBadgeCount);
    if (badgeCount > BadgesTable::kBadgeCount) {
        engine::logLevel(engine::LogLevel::Error, "MENU: stored badge count %d is above 5; showing 5",
                         badgeCount);
        // rankTitle gives an empty string above 5, so an uncapped 6 would leave the wings around a
        // blank title.
        badgeCount = BadgesTable::kBadgeCount;
    }
}

void SplashUI::populateUi() {
    engine::NotificationCenter& centre = engine::NotificationCenter::getInstance();
    // Both observers are registered under `this`, which is how the destructor removes them
    // together.
    centre.addObserver(this, Notify::PopupClosed, [this](engine::Ref*) { enableBtnsCallback(); });
    centre.addObserver(this, Notify::BestScoreChanged, [this](engine::Ref*) { updateHighSCoreListner(); });

    addTitle();
    addButtons();
    addRankAndScore();

    if (DatabaseManager::getDbValueForKey(Key::TutorialDone).intValue() != 0) {
        scheduleOnce([this](float) { checkDailyBonus(); }, 2.0f, "checkDailyBonus");
    } else if (!FtmUtil::isRelicTutorial && DatabaseManager::getDbValueForKey(Key::Relics).intValue() != 0) {
        FtmUtil::isRelicTutorial = true;
    }
    // Scheduled for every menu, unlike the daily-bonus check, which needs the tutorial done.
    scheduleOnce([this](float) { showAds(); }, 2.0f, "showAds");
}

void SplashUI::addTitle() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(TitleAtlas)) frames.addSpriteFramesWithFile(TitleAtlas);
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(TitleTexture);
    if (!batch) return;
    addChild(batch, 1);
    // Places one piece in the batch and lists it among the animated nodes. A missing frame gives
    // null, and the title goes up without that piece.
    auto add = [this, batch](const char* frame, Vec2 at) -> engine::Sprite* {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) return nullptr;
        sprite->setPosition(at);
        FtmUtil::adjust_Y_Scale(sprite);
        batch->addChild(sprite);
        animatedNodes.push_back(sprite);
        return sprite;
    };
    add("sline.png", Vec2(W * 0.27f, H * 0.45f));
    if (engine::Sprite* logo = add("logo1.png", Vec2(W * 0.5f, H * 0.75f)))
        logo->runAction(bob(H * 0.02f, BobLeg));
    // Ten frames at 0.06 seconds make a loop of 0.6 seconds.
    if (engine::Sprite* plane = add("splane_0.png", Vec2(W * 0.46f, H * 0.35f)))
        plane->runAction(frameLoop("splane_", 9, 0.06f));
    // The ribbon rides on the top of the logo, a little smaller than drawn.
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("tit_0.png")) {
        title->setPosition(W * 0.505f, H * TitleY);
        // setScale writes both axes, so it has to come before adjust_Y_Scale or it would undo the
        // adjustment.
        title->setScale(TitleScale);
        FtmUtil::adjust_Y_Scale(title);
        // The higher order within the batch draws the ribbon over the logo.
        batch->addChild(title, 1);
        animatedNodes.push_back(title);
        title->runAction(frameLoop("tit_", 18, 0.09f));
        title->runAction(bob(6.0f, BobLeg));
    }
}

void SplashUI::addButtons() {
    std::vector<engine::MenuItem*> items;
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    for (const ButtonRow& row : Buttons) {
        const bool tablet = FtmUtil::isDeviceIpad;
        // The daily-bonus button is a picture of its own, in no atlas.
        const bool fromAtlas = FtmUtil::isUIAssestsLoaded && row.tag != DailyBonusTag;
        engine::MenuItemSprite* item = pictureButton(
            tablet ? row.tabletNormal : row.normal, tablet ? row.tabletPressed : row.pressed, row.tag,
            Vec2(W * row.x, H * row.y), [this](engine::Ref* s) { menuCloseCallback(s); }, fromAtlas);
        // A button whose pictures are missing is left out and the rest of the menu is still built.
        if (!item) continue;
        if (row.tag == PlayTag) MenuParts::pulse(item, 0.4f, 0.05f);
        items.push_back(item);
    }
    mainMenu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the items' positions are plain screen points.
    mainMenu->setPosition(0, 0);
    addChild(mainMenu, 10);
}

void SplashUI::addRankAndScore() {
    const engine::Rect rank = rankTitleBox();
    const engine::Rect high = highScoreBox();
    // Without a badge there is neither title nor wings, and rankLabel stays null.
    if (badgeCount > 0) {
        const float y = rank.getMinY() + rank.size.height * 0.45f;
        // The wings first: the three labels then draw together. They flank
        // the title as it is drawn.
        rankLabel = engine::Label::createWithBMFont(MenuParts::CloudFont, rankTitle(badgeCount));
        if (rankLabel) {
            rankLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
            rankLabel->setScale(LabelScale);
            rankLabel->setPosition(rank.getMidX(), y);
            // Has to come before `half` is measured, so that the wings flank the title at its
            // final width.
            MenuParts::shrinkToWidth(rankLabel, rank.size.width);
        }
        // Without a label this is 0 and the wings close up around the middle of the box.
        const float half = rankLabel ? rankLabel->getContentSize().width * rankLabel->getScaleX() * 0.5f : 0;
        // The title takes slot 0 and the wings slots 1 and 2; a slot stays null when its node
        // could not be made.
        engine::Node* group[] = {nullptr, nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            engine::Sprite* wing = engine::Sprite::create(RankWings[i]);
            if (!wing) continue;
            wing->setScale(WingScale);
            FtmUtil::adjust_Y_Scale(wing);
            // Half the title, half the wing and a gap of 4 points: a title drawn 120 wide and a
            // wing drawn 30 wide give 60 + 15 + 4 = 79 from the middle.
            const float offset = half + wing->getContentSize().width * wing->getScaleX() * 0.5f + 4;
            wing->setPosition(rank.getMidX() + (i == 0 ? -offset : offset), y);
            addChild(wing, 20);
            group[i + 1] = wing;
        }
        if (rankLabel) addChild(rankLabel, 20);
        group[0] = rankLabel;
        for (engine::Node* node : group) {
            if (!node) continue;
            // Each node needs an action of its own; equal rise and leg make the three move as one.
            node->runAction(bob(RankBob, BobLeg));
            animatedNodes.push_back(node);
        }
    }

    const float x = high.getMidX();
    highScoreTitle = MenuParts::addLabel(this, MenuParts::CloudFont, "High Score", LabelScale,
                                         Vec2(x, high.getMinY() + high.size.height * 0.62f), 20);
    bestScoreLabel = MenuParts::addLabel(this, MenuParts::CloudFont,
                                         DatabaseManager::getDbValueForKey(Key::BestScore).getString(),
                                         LabelScale, Vec2(x, high.getMinY() + high.size.height * 0.24f), 20);
    MenuParts::shrinkToWidth(highScoreTitle, high.size.width);
    MenuParts::shrinkToWidth(bestScoreLabel, high.size.width);
    for (engine::Node* label :
         {static_cast<engine::Node*>(highScoreTitle), static_cast<engine::Node*>(bestScoreLabel)}) {
        if (!label) continue;
        label->runAction(bob(RankBob, BobLeg));
        animatedNodes.push_back(label);
    }
}

void SplashUI::updateHighSCoreListner() {
    if (!bestScoreLabel) return;
    // The last number may have been shrunk to fit. Starting again from the full scale keeps a
    // shorter text from staying small.
    bestScoreLabel->setScale(LabelScale);
    bestScoreLabel->setString(DatabaseManager::getDbValueForKey(Key::BestScore).getString());
    MenuParts::shrinkToWidth(bestScoreLabel, highScoreBox().size.width);
}

// --- The badge row

void SplashUI::addBagesUI() {
    // init makes the first call, and each badge's landing makes the next, until badgeStep has
    // passed the whole row.
    if (badgeStep >= BadgesTable::kBadgeCount) return;
    // Advanced before anything can call this method again, so a missing picture moves on to the
    // next badge and the recursion ends.
    const int step = badgeStep++;
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // Made on the first step and shared by the whole row.
    if (!badgeMenu) {
        badgeMenu = engine::Menu::create();
        badgeMenu->setPosition(0, 0);
        addChild(badgeMenu, 5000);
    }
    const Vec2 at(W * BadgeX[step], H * (FtmUtil::isDeviceIpad ? 0.48f : 0.5f));
    engine::MenuItemSprite* badge =
        pictureButton(BadgePictures[step], BadgePictures[step], FirstBadgeTag + step, at,
                      [this](engine::Ref* s) { menuCloseCallback(s); });
    if (!badge) {
        // The row goes on without the missing picture.
        if (step + 1 < BadgesTable::kBadgeCount) {
            addBagesUI();
        } else {
            // A missing last picture has no landing to start the dimming, so it is started here.
            dimUnearnedBadges();
        }
        return;
    }
    // The resting scale, read after pictureButton has adjusted it; the landing is worked out from
    // these two values.
    const float sx = badge->getScaleX(), sy = badge->getScaleY();
    const float landing = FtmUtil::isDeviceIpad ? 1.1f : 1.0f;
    // The badge starts at twice its size and shrinks onto the row.
    badge->setScale(sx * 2, sy * 2);
    badgeMenu->addChild(badge);
    badges.push_back(badge);

    std::vector<engine::FiniteTimeAction*> steps;
    if (step == 0) steps.push_back(engine::DelayTime::create(0.07f));
    // On a phone the badge ends at 2 - 1.0 = 1 times its resting scale, on a tablet at 2 - 1.1 =
    // 0.9 times.
    steps.push_back(engine::ScaleTo::create(0.12f, sx * (2 - landing), sy * (2 - landing)));
    // The next badge is created only once this one has landed, so a full row takes about 0.07 + 5
    // x 0.12 = 0.67 seconds.
    steps.push_back(engine::CallFunc::create([this, step] {
        if (step + 1 < BadgesTable::kBadgeCount) {
            addBagesUI();
        } else {
            dimUnearnedBadges();
        }
    }));
    badge->runAction(engine::Sequence::create(steps));
}

void SplashUI::dimUnearnedBadges() {
    // Once the row is complete the badges still to earn dim, all at once.
    for (engine::Node* badge : badges) {
        // The badge's number comes from its tag, not its place in the list, which is shorter when
        // a picture was missing. With two badges owned, tags 11 and 12 give 1 and 2 and stay
        // bright; 13 to 15 dim.
        if (badge->getTag() - FirstBadgeTag + 1 <= badgeCount) continue;
        badge->runAction(engine::Sequence::create({
            engine::DelayTime::create(0.1f),
            engine::FadeTo::create(0.1f, 100),
        }));
    }
}
