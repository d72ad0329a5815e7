#include "Autopilot/Autopilot.h"

#include <cmath>

#include "Common/FtmUtil.h"
#include "Common/SpeedSchedule.h"
#include "Common/StoredKeys.h"
#include "Designs/CommonDesign.h"
#include "Designs/MovingObject.h"
#include "Designs/ObjectInfo.h"
#include "Designs/ObjectKinds.h"
#include "Economy/DailyBonus.h"
#include "Economy/InfoPopUp.h"
#include "Flight/GameLayer.h"
#include "Menus/BadgesInfo.h"
#include "Menus/SettingsScreen.h"
#include "Menus/SplashUI.h"
#include "Menus/UpdateAvailable.h"
#include "Missions/MissionScreen.h"
#include "Persistence/DatabaseManager.h"
#include "RunInterface/GameOverScreen.h"
#include "RunInterface/HUD.h"
#include "RunInterface/PauseScreen.h"
#include "Shop/ShopUI.h"
#include "Social/FriendsScreen.h"
#include "engine/array.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace {

// Points a design scrolls per frame: it counts whole points.
float scrollPerFrame(const CommonDesign& design) {
    const double speed = FtmUtil::scrollSpeed;
    return float(std::floor(design.getDesignType() == CommonDesign::BoosterDesignType ? speed * 1.3 : speed));
}

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

// A player looks at a new screen for half a second before tapping it.
constexpr int ReactionFrames = 30;
// And at the main menu for a little longer than the two seconds after which
// its timed popups (the daily bonus, the update notice, the rating) come.
constexpr int MenuLookFrames = 150;
// A popup of the tour whose button is not there by then is left out.
constexpr int TourPatienceFrames = 600;

// The first node of type T at or under `node`, depth first; only visible ones.
template <class T>
T* findVisible(engine::Node* node) {
    if (!node || !node->isVisible()) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findVisible<T>(child)) return found;
    }
    return nullptr;
}

// The enabled item tagged `tag` of an enabled menu under `node`; any tag when `tag` is none.
engine::MenuItem* findButton(engine::Node* node, std::optional<int> tag = std::nullopt) {
    if (!node || !node->isVisible()) return nullptr;
    if (auto* menu = dynamic_cast<engine::Menu*>(node); menu && !menu->isEnabled()) return nullptr;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (item->isEnabled() && (!tag || item->getTag() == *tag)) return item;
    }
    for (engine::Node* child : node->getChildren()) {
        if (engine::MenuItem* item = findButton(child, tag)) return item;
    }
    return nullptr;
}

// The main menu of the running scene, or null.
SplashUI* findMenu(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* menu = dynamic_cast<SplashUI*>(child)) return menu;
    }
    return nullptr;
}

// The popups of the tour, by the main-menu button that opens them; the badges
// popup opens from the first badge of the row.
const std::vector<int>& tourButtons() {
    static const std::vector<int> buttons = {SplashUI::SettingsTag,   SplashUI::ShopTag,
                                             SplashUI::MissionsTag,   SplashUI::FriendsTag,
                                             SplashUI::DailyBonusTag, SplashUI::FirstBadgeTag};
    return buttons;
}

}  // namespace

Autopilot::Autopilot(std::uint32_t seed) : random(seed) {}

Autopilot::~Autopilot() { letGo(); }

void Autopilot::letGo() {
    if (fingerDown) liftFinger();
}

GameLayer* Autopilot::findRun() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* run = dynamic_cast<GameLayer*>(child)) return run;
    }
    return nullptr;
}

std::vector<LanePlanner::Item> Autopilot::readWorld(GameLayer* run) {
    std::vector<LanePlanner::Item> items;
    readWorld(run, items);
    return items;
}

void Autopilot::readWorld(GameLayer* run, std::vector<LanePlanner::Item>& items) {
    items.clear();
    if (!run) return;
    const float width = FtmUtil::screenWidth;
    const float flySpeed = width * 1.7f / (80 / SpeedSchedule::speedForTimings()) / 60;
    int objectId = 0;
    thread_local std::vector<engine::Rect> boxes;  // one list for every object's boxes
    for (engine::Node* child : run->getChildren()) {
        auto* design = dynamic_cast<CommonDesign*>(child);
        if (!design || design->isRemoved() || design->isGoingToSky() || !design->getContentNode() ||
            !design->getLiveObjects())
            continue;
        const float scroll = scrollPerFrame(*design);
        // Every object of a design moves with its content node: one transform for all of them.
        const engine::AffineTransform toWorld = design->getContentNode()->getNodeToWorldTransform();
        for (engine::Ref* ref : *design->getLiveObjects()) {
            auto* object = static_cast<MovingObject*>(ref);
            const ObjectInfo* info = object->getObjectInfo();
            if (!info) continue;
            // Scenery and numbers that are no kind never collide: nothing to steer around.
            const ObjectKind* kind = findObjectKind(info->kind);
            if (!kind || kind->category == KindCategory::Scenery) continue;
            // Pick-ups vanish unused while a power-up runs or early in a run.
            const bool pickUp = kind->category == KindCategory::PickUp;
            if (pickUp && (FtmUtil::isPowerUpActive || FtmUtil::isPowerUpDisabled)) continue;
            const engine::Vec2 p = toWorld.apply(object->getPosition());
            LanePlanner::Item item;
            item.type = kind->category == KindCategory::Coin ? LanePlanner::ItemType::Coin
                        : pickUp                             ? LanePlanner::ItemType::PickUp
                                                             : LanePlanner::ItemType::Obstacle;
            item.scroll = scroll;
            item.objectId = ++objectId;
            if (kind->flies) {
                item.ownSpeed = flySpeed;
                // Not yet on its way: it sets off on the frame its design first
                // sees it near, the first j (at most 1000) on which it stands
                // closer than 1.6 widths; the scroll only brings that nearer.
                item.ownStart = 0;
                if (!info->auxFlag) {
                    auto far = [&](int j) { return p.x - scroll * float(j + 1) >= width * 1.6f; };
                    int lo = 0, hi = 1000;
                    if (scroll < 0) {
                        while (lo < hi && far(lo)) ++lo;
                        hi = lo;
                    }
                    while (lo < hi) {
                        const int mid = lo + (hi - lo) / 2;
                        if (far(mid))
                            lo = mid + 1;
                        else
                            hi = mid;
                    }
                    item.ownStart = lo;
                }
            }
            CommonDesign::hitBoxes(*info, p, object->getContentSize(), boxes);
            for (const engine::Rect& box : boxes) {
                item.box = box;
                items.push_back(item);
            }
        }
    }
}

LanePlanner::Plane Autopilot::readPlane(GameLayer* run, float previousY) {
    LanePlanner::Plane plane;
    plane.hitLeft = FtmUtil::screenWidth * 0.203125f;
    for (int lane = 1; lane <= 3; ++lane) plane.laneY[std::size_t(lane)] = float(GameLayer::laneY(lane));
    plane.lane = run->getLane();
    plane.moveFrames = run->getMoveTime() * 60;
    engine::Sprite* sprite = run->getPlane();
    plane.y = sprite ? sprite->getPositionY() : plane.laneY[2];
    plane.previousY = float(FtmUtil::pY);
    // A lane change moves the plane evenly: what it moved last frame it moves again.
    const float target = plane.laneY[std::size_t(plane.lane)];
    const float toGo = target - plane.y;
    float velocity = plane.y - previousY;
    if (std::abs(toGo) < 0.5f) {
        velocity = 0;
    } else if (std::abs(velocity) < 0.01f || (velocity > 0) != (toGo > 0)) {
        velocity = toGo / std::max(1.0f, plane.moveFrames);
    }
    plane.velocity = velocity;
    return plane;
}

void Autopilot::step() {
    ++frames;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    GameLayer* run = findRun();
    // The plane's height is followed on every frame, so that its speed is known.
    if (run && run->getPlane()) {
        const float planeY = run->getPlane()->getPositionY();
        if (run != lastRun) {
            lastRun = run;
            lastPlaneY = planeY;
            flightFrames = 0;
            ++runs;
        }
        previousPlaneY = lastPlaneY;
        lastPlaneY = planeY;
    } else {
        lastRun = nullptr;
    }
    SplashUI* menu = menus ? findMenu(scene) : nullptr;
    if (menu && !lastMenu) {
        ++menusEntered;
        menuFrames = 0;
        tour.clear();
        if (menusEntered % 10 == 1) tour = tourButtons();
    }
    lastMenu = menu;
    if (menu) ++menuFrames;
    if (fingerDown) {
        liftFinger();
        return;
    }
    // Through the menus, a run paused behind its pause screen (the game went to
    // the background) is resumed by its button, as a player back in the game would.
    if (menus && run && run->getHud() && run->getHud()->isPaused()) {
        if (auto* pause = findVisible<PauseScreen>(run->getHud())) {
            if (++waited < ReactionFrames || touches()->isTouchDown() || pause->isClosing()) return;
            if (engine::MenuItem* resume = findButton(pause->getMenu(), PauseScreen::ResumeTag))
                press(resume);
            return;
        }
    }
    if (run && run->getPlane() && !run->isStopped() && !FtmUtil::isInfoPopUp) {
        waited = 0;
        relicsSeen.reset();
        fly(run);
        return;
    }
    // Between flights: react to what is on screen after a moment; the next
    // flight (a respawn) gets its own steering budget.
    flightFrames = 0;
    if (++waited < ReactionFrames || touches()->isTouchDown()) return;
    if (InfoPopUp* popup = findVisible<InfoPopUp>(scene)) {
        if (engine::MenuItem* close = findButton(popup->getCloseMenu(), InfoPopUp::CloseButtonTag))
            press(close);
        return;
    }
    if (run) {
        afterCrash(run);
        return;
    }
    if (auto* screen = findVisible<GameOverScreen>(scene)) {
        onGameOver(screen);
        return;
    }
    if (menu) onMenu(menu);
}

void Autopilot::fly(GameLayer* run) {
    ++flightFrames;
    if (flightBudget > 0 && flightFrames > flightBudget) return;

    // The game refuses swipes now; a finger would wait too.
    if (run->isPlaneEntering() || run->isMoveBlocked() || FtmUtil::gameState == 1 ||
        (run->getHud() && run->getHud()->isPaused()) || touches()->isTouchDown())
        return;

    readWorld(run, world);
    decision = planner.plan(readPlane(run, previousPlaneY), world);
    if (!decision.safe) ++unsafe;
    if (decision.swipe != 0) swipe(decision.swipe);
}

void Autopilot::afterCrash(GameLayer* run) {
    engine::Layer* offer = run->getRespawnLayer();
    if (!offer || !offer->getParent()) return;
    // The relic tutorial waits for the button; otherwise buy only what the relics pay for.
    if (!FtmUtil::isRelicTutorial) {
        if (!respawns) return;
        // The relic balance is read once per stop, not every frame; relics
        // the host adds while the offer waits count from the next stop.
        if (!relicsSeen) relicsSeen = DatabaseManager::getDbValueForKey(Key::Relics).intValue();
        if (*relicsSeen < run->getRespawnPrice()) return;
    }
    if (engine::MenuItem* button = findButton(offer)) press(button);
}

void Autopilot::onGameOver(GameOverScreen* screen) {
    // The new-high-score screen and the badges' stamps go with a tap anywhere.
    if (screen->isHighScoreShown() || screen->isStamped()) {
        press(screen);
        return;
    }
    if ((!retries && !menus) || !screen->isSummaryShown() || screen->isBusy() ||
        screen->getBadgesThisRun() > 0 || screen->isLeaving())
        return;
    const int tag = menus ? GameOverScreen::HomeTag : GameOverScreen::RetryTag;
    if (engine::MenuItem* button = findButton(screen->getMenu(), tag)) press(button);
}

bool Autopilot::closeOverMenu(SplashUI* menu) {
    bool standing = false;
    engine::MenuItem* close = nullptr;
    // A popup that is going already is waited for, not pressed again.
    auto consider = [&](bool closing, engine::Node* buttons, int tag) {
        standing = true;
        if (!closing && !close) close = findButton(buttons, tag);
    };
    if (engine::Node* intro = menu->getChildByTag(SplashUI::BadgesIntroTag)) consider(false, intro, 1);
    if (menu->getRatingPopup()) consider(false, menu->getRatingMenu(), SplashUI::CloseRatingTag);
    for (engine::Node* child : menu->getChildren()) {
        if (auto* notice = dynamic_cast<UpdateAvailable*>(child))
            consider(notice->isClosing(), notice->getMenu(), UpdateAvailable::CloseTag);
        else if (auto* bonus = dynamic_cast<DailyBonus*>(child))
            consider(bonus->isClosing(), bonus->getCloseMenu(), DailyBonus::CloseTag);
        else if (auto* badges = dynamic_cast<BadgesInfo*>(child))
            consider(badges->isClosing(), badges->getCloseMenu(), BadgesInfo::CloseTag);
        else if (auto* settings = dynamic_cast<SettingsScreen*>(child))
            consider(settings->isClosing(), settings->getMenu(), SettingsScreen::CloseTag);
        else if (auto* shop = dynamic_cast<ShopUI*>(child))
            consider(shop->isClosing(), shop->getButtonMenu(), ShopUI::CloseTag);
        else if (auto* missions = dynamic_cast<MissionScreen*>(child))
            consider(missions->isClosing(), missions->getCloseMenu(), MissionScreen::CloseTag);
        else if (auto* friends = dynamic_cast<FriendsScreen*>(child))
            consider(friends->isClosing(), friends->getMenu(), FriendsScreen::CloseTag);
    }
    if (close) press(close);
    return standing;
}

void Autopilot::onMenu(SplashUI* menu) {
    if (menu->isLeaving() || menuFrames < MenuLookFrames) return;
    if (closeOverMenu(menu)) return;
    // Whatever was opened or closed last has not finished yet.
    engine::Menu* buttons = menu->getMainMenu();
    if (!buttons || !buttons->isEnabled() || menu->isPopupOpen() || FtmUtil::isInfoPopUp) return;
    while (!tour.empty()) {
        const int tag = tour.front();
        engine::MenuItem* button =
            tag == SplashUI::FirstBadgeTag ? findButton(menu->getBadgeMenu(), tag) : findButton(buttons, tag);
        if (!button && menuFrames < TourPatienceFrames) return;
        tour.erase(tour.begin());
        if (!button) continue;
        ++opened;
        press(button);
        return;
    }
    if (engine::MenuItem* play = findButton(buttons, SplashUI::PlayTag)) press(play);
}

void Autopilot::press(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    fingerAt = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    touches()->touchBegan(0, fingerAt);
    fingerDown = true;
    waited = 0;
}

void Autopilot::swipe(int direction) {
    // Where the finger lands and how far it slides: somewhere in the middle of
    // the screen, well past the swipe distance.
    std::uniform_real_distribution<float> across(-60, 60), length(70, 110);
    const engine::Vec2 centre(FtmUtil::screenWidth * 0.55f, FtmUtil::screenHeight * 0.5f);
    const engine::Vec2 from = centre + engine::Vec2(across(random), across(random) * 0.5f);
    fingerAt = from + engine::Vec2(across(random) * 0.2f, float(direction) * length(random));
    touches()->touchBegan(0, from);
    touches()->touchMoved(0, fingerAt);
    fingerDown = true;
    ++swipes;
}

void Autopilot::liftFinger() {
    touches()->touchEnded(0, fingerAt);
    fingerDown = false;
}
