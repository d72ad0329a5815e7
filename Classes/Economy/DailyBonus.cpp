/*
 * Shows the daily bonus popup, where the rewards of a five-day ladder are claimed while a clock
 * counts down to the next unlock. Setting up refreshes the calendar, takes a snapshot of the day
 * codes and builds the rows, claim buttons and lock masks from it. Taps on the close and claim
 * buttons share one callback; a claim checks the calendar again before it pays and redraws the
 * row. The close button, the Back key and the end of the count-down all finish in the same closing
 * step, and the closing flag keeps later taps and ticks out.
 */
#include "Economy/DailyBonus.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Economy/DailyBonusCalendar.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

constexpr const char* Atlas = "shop_ui.plist";
constexpr const char* AtlasTexture = "shop_ui.png";
// The name the one-second tick is scheduled under; close needs the same name to stop it.
constexpr const char* TimerKey = "updateTimer";
// The width of the plate the coin balance stands on, a fraction of the screen.
constexpr float CoinsBoxWidth = 0.1f;
// The tables below hold five entries each and are indexed by day - 1, so a change in the
// calendar's day count means changing them too.
constexpr int Days = DailyBonusCalendar::DayCount;
// Coins paid for days 1 to 5. The amounts are also drawn as pictures, so amountPicture must name
// matching ones.
constexpr int Rewards[Days] = {250, 500, 750, 1250, 2000};

// Each day's row, top to bottom, as fractions of the screen height.
struct Row {
    // amountY places both the amount and the coin pile, boxY the tick box, labelY the day's name
    // and claimY the claim button.
    float amountY, boxY, labelY, claimY;
};
constexpr Row Rows[Days] = {
    {0.77f, 0.75f, 0.81f, 0.748f}, {0.625f, 0.605f, 0.665f, 0.603f}, {0.48f, 0.46f, 0.52f, 0.458f},
    {0.33f, 0.31f, 0.37f, 0.308f}, {0.18f, 0.16f, 0.22f, 0.158f},
};
// The lock mask over days 2 to 5.
constexpr float MaskY[Days] = {0, 0.629f, 0.48f, 0.334f, 0.186f};

bool ipad() { return FtmUtil::isDeviceIpad; }

// The day is not checked here: it must be 1 to 5, as setBonusCell makes sure.
const char* amountPicture(int day) {
    static const char* const phone[Days] = {"250-coins.png", "500-coins.png", "750-coins.png",
                                            "1250-coins.png", "2000-coins.png"};
    static const char* const tablet[Days] = {"250@2x.png", "500@2x.png", "750@2x.png", "1250@2x.png",
                                             "2000@2x.png"};
    return ipad() ? tablet[day - 1] : phone[day - 1];
}

const char* dayNamePicture(int day) {
    static const char* const phone[Days] = {"day-1.png", "day-2.png", "day3.png", "day-4.png", "day-5.png"};
    static const char* const tablet[Days] = {"d-1@2x.png", "d-2@2x.png", "d-3@2x.png", "d-4@2x.png",
                                             "d-5@2x.png"};
    return ipad() ? tablet[day - 1] : phone[day - 1];
}

// A picture of the popup: from the shop atlas while it is loaded (one texture
// for the whole popup), else as a loose file or any atlas's frame.
engine::Sprite* shopPicture(const char* name) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (frames.isSpriteFramesWithFileLoaded(Atlas)) {
        // A name the atlas does not have falls through to the ordinary lookup below.
        if (engine::SpriteFrame* frame = frames.getSpriteFrameByName(name))
            return engine::Sprite::createWithSpriteFrame(frame);
    }
    return MenuParts::picture(name);
}

// A picture of a row, placed and added to `parent`; null when it is missing.
engine::Sprite* addRowPicture(engine::Node* parent, const char* name, Vec2 at, int z, int tag = -1) {
    engine::Sprite* sprite = shopPicture(name);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    if (ipad()) sprite->setScale(0.93f);
    FtmUtil::adjust_Y_Scale(sprite);
    // The default tag of -1 leaves the sprite untagged; only pictures that must be found again
    // later get one.
    if (tag >= 0) sprite->setTag(tag);
    parent->addChild(sprite, z);
    return sprite;
}

// Hours wrap at 24: 3661 seconds give 01:01:01, and 90000 seconds (25 hours) give 01:00:00.
// Callers pass no negative number, so each field has two digits and the text fits the buffer.
std::string clockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

DailyBonus* DailyBonus::create() { return autoreleasedAfterInit(new DailyBonus()); }

DailyBonus::~DailyBonus() {
    // Only the popup that loaded the atlas unloads it; if it was loaded before, other screens may
    // still be drawing from it.
    if (!loadedAtlas) return;
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Atlas);
    engine::TextureCache::getInstance().removeTextureForKey(AtlasTexture);
}

// Any day outside 1 to 5 is worth 0 coins, so the table is never read out of its bounds.
int DailyBonus::reward(int day) { return day >= 1 && day <= Days ? Rewards[day - 1] : 0; }

bool DailyBonus::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(Atlas)) loadedAtlas = frames.addSpriteFramesWithFile(Atlas) > 0;
    // Brings the calendar up to date before anything below reads the unlock time, the claimed
    // count or the day codes; false keeps the popup open.
    updateDates(false);
    setKeypadEnabled(true);

    if (engine::Sprite* background = shopPicture(ipad() ? "daily-bonus-bg@2x.png" : "daily-bonus-bg.png")) {
        background->setPosition(W * 0.5f, H * 0.5f);
        if (ipad()) background->setScale(0.92f);
        FtmUtil::adjust_Y_Scale(background);
        addChild(background, 0);
    }

    const char* closePicture = ipad() ? "close-btn@2x.png" : "close-button.png";
    engine::MenuItemSprite* close = MenuParts::pictureButton(
        closePicture, closePicture, CloseTag, Vec2(W * (ipad() ? 0.769f : 0.74f), H * 0.91f),
        [this](engine::Ref* sender) { menuCloseCallback(sender); });
    // Multiplies the scale the button already has instead of replacing it.
    if (close && ipad()) close->setScale(close->getScaleX() * 0.93f, close->getScaleY() * 0.93f);
    if (!close)
        engine::logLevel(engine::LogLevel::Error,
                         "DAILY BONUS: no close button picture; the Back key closes");
    // Without a button picture the menu is empty but still exists, so the calls below need no null
    // check.
    closeMenu = close ? engine::Menu::create({close}) : engine::Menu::create();
    closeMenu->setPosition(0, 0);
    addChild(closeMenu, 1);

    coinsLabel = MenuParts::addLabel(this, MenuParts::NumbersFont, "", ipad() ? 0.55f : 0.43f,
                                     Vec2(W * 0.65f, H * 0.925f), 10);
    showCoins(DatabaseManager::getDbValueForKey(Key::Coins).getString());

    const DailyBonusCalendar::Reading calendar = DailyBonusCalendar::read();
    // Both times come from one reading, so the difference cannot shift between two looks at the
    // clock. From here on the ticks count it down.
    secondsLeft = int(calendar.unlockTime - calendar.now);
    engine::Label* caption = MenuParts::addLabel(this, MenuParts::NumbersFont, "Bonus ready in", 0.53f,
                                                 Vec2(W * (ipad() ? 0.441f : 0.447f), H * 0.1f), 2);
    timerLabel = MenuParts::addLabel(this, MenuParts::NumbersFont, "", 0.53f,
                                     Vec2(W * (ipad() ? 0.626f : 0.62f), H * 0.1f), 2);
    // Runs once both labels are in place, because it measures the gap between their positions.
    fitCountDown(caption);

    // The calendar as it stands now, read once: a stored value it cannot use is logged once.
    claimedCount = DailyBonusCalendar::claimedDays();
    // All the codes are filled in before the first row is built: isReady answers from them, and a
    // row asks about its own day and the day before.
    for (int day = 1; day <= Days; ++day) dayCodes[day - 1] = DailyBonusCalendar::dayCode(day);
    for (int day = 1; day <= Days; ++day) setBonusCell(day, claimedCount);
    buildLockMasks();
    startTimer();

    MenuParts::popOpen(this);
    return true;
}

// --- The calendar and the count-down

void DailyBonus::showCoins(const std::string& text) {
    if (!coinsLabel) return;
    coinsLabel->setString(text);
    // The balance keeps to the plate right of the title, ten digits included.
    const float scale = ipad() ? 0.55f : 0.43f;
    // The content width is unscaled. On a phone screen 800 wide the room is 80: a text 250 wide
    // would take 250 x 0.43 = 107.5, so its scale drops to 80 / 250 = 0.32. An empty text never
    // reaches the division.
    const float width = coinsLabel->getContentSize().width;
    const float room = FtmUtil::screenWidth * CoinsBoxWidth;
    coinsLabel->setScale(width * scale > room ? room / width : scale);
}

void DailyBonus::fitCountDown(engine::Label* caption) {
    if (!caption || !timerLabel) return;
    // The caption and the longest count-down stand side by side, one scale for both.
    engine::Label* widest = engine::Label::createWithBMFont(MenuParts::NumbersFont, "00:00:00");
    // Measured on a label of its own, since timerLabel is still empty at this point.
    const float timerWidth = widest ? widest->getContentSize().width : 0;
    // Centred labels touch when half their joint width fills the distance between their centres.
    // On a phone screen 800 wide that distance is 138.4, less a gap of 8, so 130.4: widths of 300
    // and 200 give a half of 250, which at 0.53 needs 132.5, and both scales become 130.4 / 250,
    // about 0.52.
    const float half = (caption->getContentSize().width + timerWidth) / 2;
    const float room = timerLabel->getPositionX() - caption->getPositionX() - FtmUtil::screenWidth * 0.01f;
    if (half <= 0 || half * caption->getScaleX() <= room) return;
    caption->setScale(room / half);
    timerLabel->setScale(room / half);
}

// With closeAfter set, the popup goes at once, without the closing animation that close plays. Its
// callbacks are cancelled first so that no tick follows.
void DailyBonus::updateDates(bool closeAfter) {
    DailyBonusCalendar::update();
    if (!closeAfter) return;
    unscheduleAllCallbacks();
    finishClosing();
}

void DailyBonus::startTimer() {
    // Nothing is left to wait for: the clock shows zero and no tick is scheduled, so the popup
    // stays open until the player closes it.
    if (secondsLeft < 1) {
        if (timerLabel) timerLabel->setString("00:00:00");
        return;
    }
    // The first tick is made at once rather than a second later, so a wait of 10 seconds opens
    // showing 00:00:09.
    updateTimer();
    schedule([this](float) { updateTimer(); }, TimerKey, 1.0f);
}

void DailyBonus::updateTimer() {
    if (closing) return;
    --secondsLeft;
    if (timerLabel) timerLabel->setString(clockText(std::max(0, secondsLeft)));
    // The end is the unlock itself, not a shown 00:00:00: a wait longer than a
    // day (a clock set backwards) shows its hours modulo a day.
    if (secondsLeft > 0) return;
    // An unlock due within the first second comes on the tick made while the
    // popup is built, before the menu has put it up: it closes on the next
    // frame instead, once it stands over the menu, so that the menu hears it
    // close and takes its dark layer away.
    if (!getParent()) {
        // A delay of 0 puts the call on the next frame, when the popup should have its parent.
        scheduleOnce([this](float) { updateDates(true); }, 0, "unlockOnOpening");
        return;
    }
    updateDates(true);
}

// --- The rows

void DailyBonus::setBonusCell(int day, int) {
    if (day < 1 || day > Days) return;
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    const Row& row = Rows[day - 1];
    // Ready and claimed are two different codes of the same day; a day with neither shows an empty
    // box and its name.
    const bool ready = isReady(day);
    const bool claimed = dayCodes[day - 1] == DailyBonusCalendar::claimedCode(day);

    addRowPicture(this, amountPicture(day), Vec2(W * 0.65f, H * row.amountY), 1);
    addRowPicture(this, ipad() ? "pile@2x.png" : "coins-pile.png", Vec2(W * 0.51f, H * row.amountY), 1);
    const char* boxName =
        claimed ? (ipad() ? "cbox@2x.png" : "checkbox.png") : (ipad() ? "box@2x.png" : "box.png");
    engine::Sprite* box = addRowPicture(this, boxName, Vec2(W * 0.34f, H * row.boxY), 1);

    const Vec2 labelAt(W * 0.34f, H * row.labelY);
    // With day 2 ready, row 3 is marked as tomorrow, row 2 loses its box to the claim button and
    // is marked as today, and the other rows keep their day names.
    if (day > 1 && isReady(day - 1)) {
        addRowPicture(this, ipad() ? "tmrow@2x.png" : "tomorrow.png", Vec2(W * 0.36f, labelAt.y), 1);
    } else if (ready) {
        if (box) box->removeFromParent();
        addRowPicture(this, ipad() ? "today@2x.png" : "today.png", labelAt, 1, TodayTag);
    } else {
        addRowPicture(this, dayNamePicture(day), labelAt, 1);
    }
    if (!ready) return;

    // The button's tag is its day number: menuCloseCallback reads it to know what to claim, and
    // getClaimButton searches by it.
    engine::MenuItemSprite* claimButton = MenuParts::pictureButton(
        ipad() ? "cb@2x.png" : "claim-button.png", ipad() ? "cb@2x.png" : "claim-button.png", day,
        Vec2(W * 0.36f, H * row.claimY), [this](engine::Ref* sender) { menuCloseCallback(sender); });
    if (!claimButton) {
        engine::logLevel(engine::LogLevel::Error, "DAILY BONUS: no claim button picture; day %d waits", day);
        return;
    }
    if (ipad()) claimButton->setScale(claimButton->getScaleX() * 0.85f, claimButton->getScaleY() * 0.85f);
    engine::Menu* menu = engine::Menu::create({claimButton});
    menu->setPosition(0, 0);
    // Marks the menu so that claim can hide it and getClaimButton can find it.
    menu->setTag(ClaimMenuTag);
    addChild(menu, 1);
}

void DailyBonus::buildLockMasks() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // Starts at the first day not yet claimed, but never at day 1, which has no mask. With 2 days
    // claimed the loop covers days 3 to 5; if day 3 is ready, only 4 and 5 are masked.
    for (int i = std::max(claimedCount, 1); i <= Days - 1; ++i) {
        const int day = i + 1;
        if (isReady(day)) continue;
        engine::Sprite* mask = shopPicture(ipad() ? "bm@2x.png" : "bar-mask.png");
        if (!mask) continue;
        mask->setPosition(W * 0.515f, H * MaskY[day - 1]);
        if (ipad()) mask->setScale(0.85f);
        FtmUtil::adjust_Y_Scale(mask);
        mask->setOpacity(128);
        // Drawn at 3, above the row pictures at 1, and half transparent so that they show through.
        addChild(mask, 3);
        lockMasks[day - 1] = mask;
    }
}

// Answers from the codes read in init, which a claim does not refresh; claim therefore asks the
// calendar itself.
bool DailyBonus::isReady(int day) const {
    return day >= 1 && day <= Days && dayCodes[day - 1] == DailyBonusCalendar::readyCode(day);
}

engine::Node* DailyBonus::getClaimButton(int day) const {
    for (engine::Node* child : getChildren()) {
        // claim hides the menus instead of removing them, so a hidden one counts as no button.
        if (child->getTag() != ClaimMenuTag || !child->isVisible()) continue;
        if (engine::Node* button = child->getChildByTag(day)) return button;
    }
    return nullptr;
}

// Null for a day without a mask, for a number that is no day, and after the popup has closed.
engine::Node* DailyBonus::getLockMask(int day) const {
    return day >= 1 && day <= Days ? lockMasks[day - 1] : nullptr;
}

// --- Buttons

void DailyBonus::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item || closing) return;
    const int tag = item->getTag();
    // CloseTag is tested before the day range, so it must not be one of the numbers 1 to 5.
    if (tag == CloseTag) {
        AudioManager::getInstance()->playEffect("btn2.mp3");
        close();
        return;
    }
    if (tag < 1 || tag > Days) return;
    // Disabled before the claim starts, so a second tap cannot begin another.
    item->setEnabled(false);
    AudioManager::getInstance()->playEffect("btn2.mp3");
    claim(tag);
}

void DailyBonus::claim(int day) {
    // Only a day the store still holds as ready pays: never twice.
    if (!DailyBonusCalendar::isReady(day)) {
        engine::logLevel(engine::LogLevel::Error, "DAILY BONUS: day %d is not ready to claim", day);
        return;
    }
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    const Row& row = Rows[day - 1];
    const int count = DailyBonusCalendar::claimedDays();
    // Worked out first, because the same text is both stored below and shown on the plate at the
    // end.
    const std::string coins = DatabaseManager::valueAfterAdding(Key::Coins, reward(day));
    // The claim, the coins it pays and the ladder's count go to the store together.
    DatabaseManager::setDbValuesWithKeys({
        {DailyBonusCalendar::dayKey(day), std::to_string(DailyBonusCalendar::claimedCode(day))},
        {Key::Coins, coins},
        {Key::DailyCount, std::to_string(count < Days ? count + 1 : 1)},
    });

    // The row is redrawn in place: a ready row had no box, so the ticked one goes where the claim
    // button was, and the day's name takes the place of the today label removed below.
    addRowPicture(this, ipad() ? "cbox@2x.png" : "checkbox.png", Vec2(W * 0.34f, H * row.boxY), 1);
    addRowPicture(this, dayNamePicture(day), Vec2(W * 0.34f, H * row.labelY), 1);
    FtmUtil::sendReport(66, 1);
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != ClaimMenuTag) continue;
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) menu->setEnabled(false);
        child->setVisible(false);
    }
    while (engine::Node* today = getChildByTag(TodayTag)) today->removeFromParent();
    showCoins(coins);
}

// --- Closing

void DailyBonus::keyBackClicked() {
    if (closing) return;
    close();
}

void DailyBonus::close() {
    closing = true;
    // Stops the tick, so that the count-down cannot end and close the popup a second time during
    // the animation.
    unschedule(TimerKey);
    if (closeMenu) closeMenu->setEnabled(false);
    MenuParts::popClose(this, [this] { finishClosing(); });
}

void DailyBonus::finishClosing() {
    // Leaving the parent may drop the last reference, so this one keeps the object alive until the
    // function returns.
    engine::RefPtr<DailyBonus> keep(this);
    closing = true;
    // Sent while the popup still has its parent and children, so listeners hear it before anything
    // is taken down.
    engine::NotificationCenter::getInstance().postNotification(Notify::PopupClosed);
    // These pointers do not keep the children alive; they are cleared before the children go, so
    // the getters and showCoins find null instead of a removed node.
    coinsLabel = timerLabel = nullptr;
    closeMenu = nullptr;
    std::fill(std::begin(lockMasks), std::end(lockMasks), nullptr);
    removeAllChildren();
    removeFromParent();
}
