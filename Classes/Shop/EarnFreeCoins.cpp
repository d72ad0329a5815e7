/*
 * Draws the offers as table rows beside the coin and relic balances, and turns a touch into a
 * request to the host. Touch and payment are separate steps joined by touchedRow: the touch stores
 * it, and the later Notify::RewardsChanged handler uses it to choose which paid flag to write to
 * the database. Rows are drawn from the cached flags array, not from the database, so the cache
 * has to be reread after a write and the table reloaded after that.
 */
#include "Shop/EarnFreeCoins.h"

#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Persistence/DatabaseManager.h"
#include "Shop/ShopParts.h"
#include "engine/label.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"

using engine::Vec2;

namespace {

// Design sizes. RowWidth and TableWidth go through get_X_Scale, giving 819 and about 462.6;
// RowHeight is used unscaled.
constexpr float RowWidth = 910;
constexpr float RowHeight = 117;
constexpr float TableWidth = 514;

// Each row: its icon, the key of its paid flag (none for the video, which
// pays every time) and what it asks of the host.
struct OfferRow {
    const char* icon;
    const char* flagKey;
    // Called with the row's flag, 0 or 1. Null for the video row, which tableCellTouched handles
    // before reaching this pointer.
    void (JavaCPPWrapper::*show)(int flag);
};
// Indexed by EarnFreeCoins::Row, so the order here must match that enum.
const OfferRow Offers[EarnFreeCoins::RowCount] = {
    {"video_relic.png", nullptr, nullptr},
    {"facebook-like.png", Key::FacebookRewarded, &JavaCPPWrapper::showFbFanPage},
    {"twitter-follow.png", Key::TwitterRewarded, &JavaCPPWrapper::showTwFanPage},
    {"google-plus.png", Key::GooglePlusRewarded, &JavaCPPWrapper::showGPlusFanPage},
    {"youtube.png", Key::YouTubeRewarded, &JavaCPPWrapper::showYtFanPage},
};

// The balances' corner: an icon, then the number from its left end.
constexpr float BalanceIconX = 0.235f;
constexpr float BalanceLabelX = 0.255f;
constexpr float BalanceRight = 0.385f;
constexpr float RelicsY = 0.955f;
constexpr float CoinsY = 0.9f;

float rowWidth() { return FtmUtil::get_X_Scale(RowWidth); }

engine::Label* balanceLabel(engine::Node* parent, float y) {
    return MenuParts::addLabel(parent, MenuParts::NumbersFont, "0", 0.48f,
                               Vec2(FtmUtil::screenWidth * BalanceLabelX, FtmUtil::screenHeight * y), 10,
                               Vec2(0, 0.5f));
}

void showNumber(engine::Label* label, int value, float scale) {
    if (!label) return;
    // The scale is set anew each time because an earlier, longer number may have left the label
    // shrunk. The width allowed is 0.13 of the screen, from 0.255 to 0.385.
    label->setScale(scale);
    label->setString(std::to_string(value));
    MenuParts::shrinkToWidth(label, FtmUtil::screenWidth * (BalanceRight - BalanceLabelX));
}

}  // namespace

EarnFreeCoins* EarnFreeCoins::create() { return autoreleasedAfterInit(new EarnFreeCoins()); }

// The observer added in init captures this; left registered, a later reward would call into a
// destroyed object.
EarnFreeCoins::~EarnFreeCoins() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

// Steps down as digits are added: 999 gives 0.48, 1000 gives 0.38 and 10000 gives 0.28. On an iPad
// the balance makes no difference.
float EarnFreeCoins::relicScale(int relics) {
    if (FtmUtil::isDeviceIpad) return 0.6f;
    return relics < 1000 ? 0.48f : relics < 10000 ? 0.38f : 0.28f;
}

bool EarnFreeCoins::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    FtmUtil::isInfoPopUp = false;
    engine::NotificationCenter::getInstance().addObserver(this, Notify::RewardsChanged,
                                                          [this](engine::Ref*) { updateCurrencyOnInApp(); });
    buildFrame();
    // Comes before the table is made, since its cells take their fading and free badge from the
    // flags.
    readFlags();
    table = ShopParts::addTable(this, this, this, FtmUtil::get_X_Scale(TableWidth));
    return true;
}

void EarnFreeCoins::buildFrame() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    for (auto [icon, y] : {std::pair{"video_relic.png", RelicsY}, std::pair{"coins-pile.png", CoinsY}}) {
        if (engine::Sprite* picture = ShopParts::addPicture(this, icon, Vec2(W * BalanceIconX, H * y), 10)) {
            // setScale overwrites both axes, so it must precede adjust_Y_Scale, which multiplies:
            // 0.3 becomes 0.285 across and 0.33 up, or 0.294 up when isNexus_9 is set.
            picture->setScale(0.3f);
            FtmUtil::adjust_Y_Scale(picture);
        }
    }
    relicsLabel = balanceLabel(this, RelicsY);
    coinsLabel = balanceLabel(this, CoinsY);
    showBalances();
    scrollIndicator = ShopParts::addPicture(this, "scroll-bar.png", Vec2(W * 0.774f, H * 0.72f), 2);
    ShopParts::addPicture(this, "scoler.png", Vec2(W * 0.774f, H * 0.462f), 1);
    ShopParts::addPicture(this, "divider-up.png", Vec2(W * 0.56f, H * 0.84f));
    ShopParts::addPicture(this, "earn-coins-title.png", Vec2(W * 0.56f, H * 0.915f));
    ShopParts::addPicture(this, "divider-down.png", Vec2(W * 0.56f, H * 0.09f));
}

// Only a stored 1 counts as paid. The key is tested first, so the video row's null key is never
// looked up.
void EarnFreeCoins::readFlags() {
    for (int row = 0; row < RowCount; ++row)
        flags[row] = Offers[row].flagKey && ShopParts::storedInt(Offers[row].flagKey) == 1 ? 1 : 0;
}

int EarnFreeCoins::flagOf(int row) const { return row >= 0 && row < RowCount ? flags[row] : 0; }

void EarnFreeCoins::showBalances() {
    showNumber(coinsLabel, ShopParts::storedInt(Key::Coins), 0.48f);
    const int relics = ShopParts::storedInt(Key::Relics);
    showNumber(relicsLabel, relics, relicScale(relics));
}

engine::Size EarnFreeCoins::cellSizeForTable(engine::TableView*) {
    return engine::Size(rowWidth(), RowHeight);
}

engine::TableViewCell* EarnFreeCoins::tableCellAtIndex(engine::TableView* view, int idx) {
    engine::TableViewCell* cell = view->dequeueCell();
    if (cell) {
        // A reused cell may still hold another row's bar, icon and badge, which would show under
        // the new ones.
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    // Keeps Offers[idx] within bounds; the caller gets an empty cell instead of null.
    if (idx < 0 || idx >= RowCount) return cell;
    const float w = rowWidth(), h = RowHeight;
    const bool paid = flagOf(idx) == 1;
    const char* barPicture = FtmUtil::isDeviceIpad ? "i-bar@2x.png" : "info-bar.png";
    if (engine::Sprite* bar = ShopParts::addPicture(cell, barPicture, Vec2(w / 4.03f, h * 0.5f))) {
        bar->setTag(BackgroundTag);
        if (paid) bar->setOpacity(FadedOpacity);
    }
    ShopParts::addPicture(cell, "scroll-bar.png", Vec2(w * 0.9f, h * 0.5f));
    const float iconX = idx == VideoRow ? w / 4.6f : w / 3.8f;
    engine::Sprite* icon = ShopParts::addPicture(cell, Offers[idx].icon, Vec2(iconX, h * 0.47f), 1);
    if (icon && idx != VideoRow && !paid) {
        if (engine::Sprite* badge = MenuParts::picture("free-tag.png")) {
            const engine::Size size = badge->getContentSize();
            // The position is worked out from the badge's own size but lies in the icon's
            // coordinates, because the badge becomes the icon's child and moves with it.
            badge->setPosition(size.width * 0.48f, size.height * 0.81f);
            badge->setTag(FreeBadgeTag);
            icon->addChild(badge, 1);
        }
    }
    return cell;
}

void EarnFreeCoins::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!cell) return;
    const int idx = cell->getIdx();
    if (idx < 0 || idx >= RowCount) return;
    // Stored before the host is called, so a reward announced during that call already finds the
    // right row.
    touchedRow = idx + 1;
    JavaCPPWrapper* host = JavaCPPWrapper::sharedUtil();
    // Must return here: the video row's show pointer is null and calling through it is undefined.
    if (idx == VideoRow) {
        host->showVideoInterstitial();
        return;
    }
    (host->*Offers[idx].show)(flagOf(idx));
}

void EarnFreeCoins::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (engine::Node* bar = cell ? cell->getChildByTag(BackgroundTag) : nullptr)
        bar->setOpacity(FadedOpacity);
}

void EarnFreeCoins::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    engine::Node* bar = cell ? cell->getChildByTag(BackgroundTag) : nullptr;
    if (!bar) return;
    // A paid row goes back to its faded look, so ending a touch does not make it appear unpaid.
    bar->setOpacity(flagOf(cell->getIdx()) == 1 ? FadedOpacity : 255);
}

void EarnFreeCoins::updateCurrencyOnInApp() {
    const int row = touchedRow - 1;
    // Before any touch row is -1, and after the video it is 0; both fail this test, so no flag is
    // written and only the cached flags and balances are refreshed. Touching the second social
    // page gives touchedRow 3, row 2, and marks that row's key.
    const bool social = row > VideoRow && row < RowCount;
    if (social) DatabaseManager::setDbValueWithkey(Offers[row].flagKey, "1");
    // Follows the write above so that the cache includes the new flag, and precedes reloadData,
    // which rebuilds the rows from it.
    readFlags();
    showBalances();
    if (social && table) table->reloadData();
}

void EarnFreeCoins::scrollViewDidScroll(engine::ScrollView* view) {
    ShopParts::followScroll(scrollIndicator, view, lastScrollOffset);
}
