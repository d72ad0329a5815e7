/*
 * Builds the badges popup and closes it again. Opening lays out every row as locked, reads the
 * stored best score, lets BadgesTable work out how many badges that earns, and then restyles that
 * many rows from the top. The row vectors are shared by these two steps and are indexed by badge
 * number minus one, so the rows must exist before any is stamped. The close button and the Back
 * key meet in one closing path, where a flag stops a second close while the shrink animation runs,
 * and the end of the animation tells the menu and removes the popup.
 */
#include "Menus/BadgesInfo.h"

#include <algorithm>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Menus/SplashUIParts.h"
#include "Missions/BadgesTable.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"

using engine::Vec2;

namespace {

// The five slots of the panel picture, top to bottom.
constexpr float RowHeights[BadgesTable::kBadgeCount] = {0.778f, 0.633f, 0.4875f, 0.342f, 0.197f};
// Used for the panel and for the lock masks alike, so the masks keep their size relative to the
// slots drawn in the panel picture.
constexpr float PanelScale = 0.91f;
// Inside a row: the badge's title on the left, the score it needs on the
// right, clear of the mask's lock. An earned row has the stamp on the left and
// the title where the score was.
constexpr float TitleX = 0.33f;
constexpr float RequirementX = 0.57f;
constexpr float StampX = 0.34f;
constexpr float WordsScale = 0.85f;

// Returns null when the picture is missing, so callers must check before adding the sprite.
engine::Sprite* placed(const char* name, Vec2 at, float scale) {
    engine::Sprite* sprite = MenuParts::picture(name);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    sprite->setScale(scale);
    FtmUtil::adjust_Y_Scale(sprite);
    return sprite;
}

}  // namespace

const std::vector<std::string>& BadgesInfo::phonePictures() {
    static const std::vector<std::string> phone = {
        "badge-bg.png",     "locked-mask.png",    "passed-stamp.png",  "bronze-title.png",
        "bronze-text.png",  "silver-title.png",   "silver-text.png",   "gold-title.png",
        "gold-text.png",    "platinum-title.png", "platinum-text.png", "ultimate-title.png",
        "ultimate-text.png"};
    return phone;
}

BadgesInfo* BadgesInfo::create() { return autoreleasedAfterInit(new BadgesInfo()); }

int BadgesInfo::getTargetScore(int n) { return BadgesTable::getTargetScore(n, 0); }

// Badge 1 gives 0.778 and badge 5 gives 0.197, while 0 or 6 gives 0. On a screen 1000 high, badge
// 3 sits at 487.5.
float BadgesInfo::rowY(int n) { return n >= 1 && n <= BadgesTable::kBadgeCount ? RowHeights[n - 1] : 0; }

bool BadgesInfo::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    setKeypadEnabled(true);
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;

    // Everything visible hangs from this layer, so the opening and closing animations act on it
    // and leave the popup itself alone.
    content = engine::Layer::create();
    addChild(content);
    if (engine::Sprite* panel = placed("badge-bg.png", Vec2(W * 0.5f, H * 0.5f), PanelScale))
        content->addChild(panel, 0);

    const Vec2 closeAt(W * (FtmUtil::isDeviceIpad ? 0.86f : 0.785f),
                       H * (FtmUtil::isNexus_9 ? 0.91f : 0.93f));
    const char* closePicture = FtmUtil::isDeviceIpad ? "close-btn@2x.png" : "close-button.png";
    engine::MenuItemSprite* close =
        SplashUIParts::pictureButton(closePicture, closePicture, CloseTag, closeAt,
                                     [this](engine::Ref* sender) { menuCloseCallback(sender); });
    // An empty menu is made when the button is missing, because close() disables the menu without
    // a null check.
    closeMenu = close ? engine::Menu::create({close}) : engine::Menu::create();
    if (!close)
        engine::logLevel(engine::LogLevel::Error,
                         "BADGES: no close button picture; the Back key closes the popup");
    closeMenu->setPosition(0, 0);
    content->addChild(closeMenu, 1);

    addRows();
    const int best = DatabaseManager::getDbValueForKey(Key::BestScore).intValue();
    // The cap keeps stampEarnedBadges inside the row vectors: a result of 6 would become 5, whose
    // last index is 4. A result of 0 stamps nothing.
    stampEarnedBadges(std::min(BadgesTable::earnBadges(best, 1), BadgesTable::kBadgeCount));

    MenuParts::popOpen(content);
    return true;
}

void BadgesInfo::addRows() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    for (int n = 1; n <= BadgesTable::kBadgeCount; ++n) {
        const BadgeTier* tier = BadgesTable::getTier(n);
        const float y = H * rowY(n);
        engine::Sprite* mask = placed("locked-mask.png", Vec2(W * 0.5f, y), PanelScale);
        if (mask) {
            mask->setOpacity(200);
            content->addChild(mask, 1);
        }
        engine::Sprite* title = placed(tier->titlePicture, Vec2(W * TitleX, y), WordsScale);
        if (title) content->addChild(title, 1);
        engine::Sprite* requirement = placed(tier->textPicture, Vec2(W * RequirementX, y), WordsScale);
        if (requirement) content->addChild(requirement, 1);
        // Null pointers are pushed as well. Skipping a missing picture would shift later rows, and
        // badge 4 would no longer be at index 3.
        lockMasks.push_back(mask);
        titles.push_back(title);
        requirements.push_back(requirement);
    }
}

// Needs addRows() to have run and `earned` to be at most the number of rows. With 2 earned, rows 1
// and 2 lose their mask and score, and rows 3 to 5 stay locked.
void BadgesInfo::stampEarnedBadges(int earned) {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    for (int n = 1; n <= earned; ++n) {
        if (lockMasks[n - 1]) lockMasks[n - 1]->setVisible(false);
        if (requirements[n - 1]) requirements[n - 1]->setVisible(false);
        if (titles[n - 1]) titles[n - 1]->setPositionX(W * RequirementX);
        engine::Sprite* stamp =
            placed("passed-stamp.png", Vec2(W * (FtmUtil::isDeviceIpad ? 0.3f : StampX), H * rowY(n)), 1.0f);
        // Without the stamp picture the row still looks unlocked, with its title moved. Nothing is
        // pushed, so `stamps` holds just the sprites that were made.
        if (!stamp) continue;
        content->addChild(stamp, 2);
        stamps.push_back(stamp);
    }
}

void BadgesInfo::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // Ignores senders that are not nodes, other tags, and presses that arrive while the popup is
    // already shrinking.
    if (!item || item->getTag() != CloseTag || closing) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    close();
}

void BadgesInfo::keyBackClicked() {
    if (closing) return;
    engine::log("Back Key Pressed....");
    close();
}

// The flag is set before the animation starts, so neither a second press nor the Back key can
// start another close. Removal waits for finishClosing().
void BadgesInfo::close() {
    closing = true;
    closeMenu->setEnabled(false);
    MenuParts::popClose(content, [this] { finishClosing(); });
}

void BadgesInfo::finishClosing() {
    // Removal from the parent may release the last reference to the popup, and the notification's
    // observers run before that. This extra reference keeps the object alive until the method
    // returns.
    engine::RefPtr<BadgesInfo> keep(this);
    engine::NotificationCenter::getInstance().postNotification(Notify::PopupClosed);
    lockMasks.clear();
    requirements.clear();
    titles.clear();
    stamps.clear();
    // The sprites and the menu belong to `content`, so the pointers are cleared before the
    // children go and none is left dangling.
    content = nullptr;
    closeMenu = nullptr;
    removeAllChildren();
    removeFromParent();
}
