/*
 * Sells power-up levels and head starts from a vertical table and announces results on a banner
 * that slides in from the top. Each row's button carries the row index plus one as its tag;
 * menuCloseCallback turns the tag back into a purchase, which checks the coins, writes the store
 * and then redraws what changed. fillRow reads levels and counts from the store, so a row shows a
 * purchase only once it is rebuilt. Two notifications also drive the tab, one refreshing the coin
 * label and one showing a mission banner, and upgrade and mission messages share the single bar
 * held in banner.
 */
#include "Shop/UpgradeUI.h"

#include <algorithm>
#include <limits>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Economy/InfoPopUp.h"
#include "Economy/Prices.h"
#include "Missions/MissionBanner.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "Shop/ShopParts.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"

using engine::Vec2;

namespace {

constexpr float RowHeight = 120;
// Positions inside a row are fractions of this width, although the table's window is only 514
// wide. Before scaling, the price at 910 / 2.25 stands about 404 from the left, inside the window.
constexpr float RowWidth = 910;
constexpr float TableWidth = 514;
constexpr int BannerZ = 9999;

// One power-up row: what it is called in the log and the banner, where its
// icon and segments sit (x as a divisor of the row width, y a fraction of its
// height), its stored level and its two rules.
struct PowerUpRow {
    const char* levelKey;
    const char* logName;
    const char* bannerPattern;
    const char* icon;
    float iconX, iconY;
    float segmentsX, segmentsY;
    float (*duration)();
    int (*price)();
};
// An entry's index is its row in the table and, plus one, its button's tag, so the entries and the
// tags must keep the same order.
constexpr PowerUpRow PowerUps[] = {
    {Key::MagnetLevel, "Magnet", "Magnet Power Up duration upgraded by %d seconds.", "magnetV2.png", 5.1f,
     0.5f, 3.42f, 0.22f, &FtmUtil::getMagnetTime, &FtmUtil::getMagnetCost},
    {Key::RedCoinsLevel, "Red Coins", "Red Coin Power Up duration upgraded by %d seconds.", "red-coinsV2.png",
     4.2f, 0.5f, 3.32f, 0.2f, &FtmUtil::getRedCoinTime, &FtmUtil::getRedCoinCost},
    {Key::BoosterLevel, "Booosters", "Booster Power Up duration upgraded by %d seconds.", "boosterV2.png",
     5.3f, 0.5f, 3.0f, 0.21f, &FtmUtil::getBoosterTime, &FtmUtil::getBoosterCost},
    {Key::MultiplierLevel, "Multipliers", "Multiplier Power Up duration upgraded by %d seconds.",
     "multiplierV2.png", 4.3f, 0.5f, 3.35f, 0.18f, &FtmUtil::getMultiplierTime, &FtmUtil::getMultiplierCost},
};
// The row right after the power-ups. It also bounds the index into PowerUps, so it must equal the
// number of entries there.
constexpr int HeadStartRow = 4;

float rowWidth() { return FtmUtil::get_X_Scale(RowWidth); }

}  // namespace

UpgradeUI* UpgradeUI::create() { return autoreleasedAfterInit(new UpgradeUI()); }

// Both observers capture this layer and must not outlive it.
UpgradeUI::~UpgradeUI() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

int UpgradeUI::levelOf(int row) {
    // The head start row has no level. For the others, storedCount turns a stored value outside 0
    // to TopLevel into 0.
    if (row < 0 || row >= HeadStartRow) return 0;
    return ShopParts::storedCount(PowerUps[row].levelKey, TopLevel);
}

bool UpgradeUI::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    center.addObserver(this, Notify::TaskCompleted, [this](engine::Ref*) { missionDoneListner(); });
    center.addObserver(this, Notify::RewardsChanged, [this](engine::Ref*) { refreshCoins(); });
    // The frame comes first so that the marker exists by the time the table reports a scroll.
    // upgradeTable is not yet set while addTable loads the rows, so building a row must rely on
    // the table passed in.
    buildFrame();
    upgradeTable = ShopParts::addTable(this, this, this, FtmUtil::get_X_Scale(TableWidth));
    return true;
}

void UpgradeUI::buildFrame() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    const float x = FtmUtil::isIphone_4 ? 0.801f : 0.774f;
    const float y = FtmUtil::isIphone_4 ? 0.48f : 0.462f;
    // The marker starts at 0.72 H, the upper limit in followScroll, and is drawn above its track.
    scrollMarker = ShopParts::addPicture(this, "scroll-bar.png", Vec2(W * x, H * 0.72f), 2);
    ShopParts::addPicture(this, "scoler.png", Vec2(W * x, H * y), 1);
    coinsLabel = ShopParts::addBalance(this, ShopParts::coinsText(), 0.934f);
    ShopParts::addPicture(this, "divider-up.png", Vec2(W * 0.56f, H * 0.84f));
    ShopParts::addPicture(this, "upgrade_titleV2.png", Vec2(W * 0.56f, H * 0.915f));
    ShopParts::addPicture(this, "divider-down.png", Vec2(W * 0.56f, H * 0.09f));
}

engine::Size UpgradeUI::cellSizeForTable(engine::TableView*) { return engine::Size(rowWidth(), RowHeight); }

engine::TableViewCell* UpgradeUI::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        // A reused cell may come from another row, so its old contents go before fillRow adds new
        // ones.
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    fillRow(cell, idx);
    return cell;
}

void UpgradeUI::fillRow(engine::TableViewCell* cell, int idx) {
    const float w = rowWidth(), h = RowHeight;
    ShopParts::addPicture(cell, "scroll-bar.png", Vec2(w * 0.9f, h * 0.5f));
    engine::Sprite* divider = ShopParts::addPicture(cell, "divider.png", Vec2(w * 0.25f, 0));

    const bool headStart = idx == HeadStartRow;
    // row is null only for the head start, and each use below is behind that test. The clamp keeps
    // a stray index inside the array: 7 would read entry 3.
    const PowerUpRow* row = headStart ? nullptr : &PowerUps[std::clamp(idx, 0, HeadStartRow - 1)];
    const int level = headStart ? 0 : levelOf(idx);
    const bool full = !headStart && level >= TopLevel;

    if (headStart) {
        ShopParts::addPicture(cell, "sonicV2.png", Vec2(w / 5.0f, h * 0.45f));
    } else {
        ShopParts::addPicture(cell, row->icon, Vec2(w / row->iconX, h * row->iconY));
    }
    const std::string price =
        headStart ? std::to_string(Prices::HeadStartPrice) : std::to_string(row->price());
    // Placed at 4, above the menu at 3, so that the price is drawn on top of the button.
    engine::Label* priceLabel =
        MenuParts::addLabel(cell, MenuParts::WhiteFont, price, 0.47f, Vec2(w / 2.25f, h * 0.77f), 4);
    if (priceLabel) priceLabel->setTag(PriceLabelTag);

    if (headStart) {
        if (divider) divider->setVisible(false);
        const int owned = ShopParts::storedCount(Key::HeadStarts, std::numeric_limits<int>::max());
        // From its left end, so that a long count grows into the row rather than out of it.
        engine::Label* count = MenuParts::addLabel(cell, MenuParts::NumbersFont, std::to_string(owned), 0.47f,
                                                   Vec2(w / 38.25f, h * 0.15f), 2, Vec2(0, 0.5f));
        if (count) count->setTag(HeadStartCountTag);
    } else {
        const Vec2 point(w / row->segmentsX, h * row->segmentsY);
        // One segment for each level reached, numbered from 1; level 0 draws none.
        for (int i = 1; i <= level; ++i) setProgressBarForIndex(cell, i, point);
    }

    const char* normal = full ? "button-full.png" : "buy-btn.png";
    const char* pressed = full ? "button-full.png" : "buy-btn-press.png";
    engine::MenuItemSprite* buy =
        MenuParts::pictureButton(normal, pressed, idx + 1, Vec2(w / 2.37f, h * 0.7f),
                                 [this](engine::Ref* sender) { menuCloseCallback(sender); });
    // At the top level the button only serves as a sign: it cannot be pressed, and the price under
    // the same tag is hidden rather than left out.
    if (full) {
        if (priceLabel) priceLabel->setVisible(false);
        if (buy) buy->setEnabled(false);
    }
    engine::Menu* menu = buy ? engine::Menu::create({buy}) : engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTag(RowMenuTag);
    cell->addChild(menu, 3);
}

// Adds one filled segment, counted from 1, to the row. The first stands at point.x * c: for the
// magnet row, before scaling, 910 / 3.42 * 0.418 is about 111.
void UpgradeUI::setProgressBarForIndex(engine::TableViewCell* cell, int index, Vec2 point) {
    if (!cell || index < 1) return;
    engine::Sprite* segment = MenuParts::picture("fill-bar.png");
    if (!segment) return;
    float c = 0.418f, b = 1.06f;
    segment->setScale(0.95f);
    if (FtmUtil::isIphone_4) {
        c = 0.408f;
        b = 1.18f;
        segment->setScale(1.0f);
    }
    FtmUtil::adjust_Y_Scale(segment);
    // The step uses the width as drawn, so the scale must be set before this line. A picture 40
    // wide at 0.95 with b at 1.06 gives a step of 40.28, and the third segment stands 80.56 right
    // of the first.
    const float step = b * segment->getContentSize().width * segment->getScaleX();
    segment->setPosition(point.x * c + float(index - 1) * step, point.y);
    segment->setTag(SegmentTag);
    cell->addChild(segment, 1);
    AudioManager::getInstance()->playEffect("btntik.mp3");
}

void UpgradeUI::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || FtmUtil::isInfoPopUp) return;
    const int tag = item->getTag();
    // The range test relies on the power-up tags being consecutive, and buyLevel uses the result
    // as an index without checking it again.
    if (tag >= MagnetTag && tag <= MultiplierTag) {
        buyLevel(tag - 1);
    } else if (tag == HeadStartTag) {
        buyHeadStart();
    }
}

// Nothing is written until both the coins and the level have been checked. Too few coins open the
// popup, while a row already at the top returns quietly. A price equal to the balance can still be
// paid.
void UpgradeUI::buyLevel(int rowIndex) {
    const PowerUpRow& row = PowerUps[rowIndex];
    AudioManager::getInstance()->playEffect("btn2.mp3");
    engine::log("%s", row.logName);
    const int coins = ShopParts::storedInt(Key::Coins);
    const int price = row.price();
    if (coins < price) {
        openNotEnoughCoins();
        return;
    }
    const int level = levelOf(rowIndex);
    if (level >= TopLevel) return;

    AudioManager::getInstance()->playEffect("btntik.mp3");
    MissionsManager::getInstance()->persistMission(price, TASK_SPEND_COINS);
    // The duration has to be read once before the new level is stored and once after, since the
    // banner shows the difference. The cast drops any fraction: a gain of 2.5 seconds reads as 2.
    const float before = row.duration();
    DatabaseManager::setDbValuesWithKeys(
        {{Key::Coins, std::to_string(coins - price)}, {row.levelKey, std::to_string(level + 1)}});
    // Rebuilds the rows from the store, which brings in the new segment and, at the top level, the
    // full button.
    upgradeTable->reloadData();
    const float after = row.duration();
    showMessageOnUpgrade(MenuParts::numberText(row.bannerPattern, int(after - before)));
    refreshCoins();
    engine::log("%s Purchase Done!", row.logName);
}

void UpgradeUI::buyHeadStart() {
    AudioManager::getInstance()->playEffect("btn2.mp3");
    const int coins = ShopParts::storedInt(Key::Coins);
    if (coins < Prices::HeadStartPrice) {
        openNotEnoughCoins();
        return;
    }
    const int owned = ShopParts::storedCount(Key::HeadStarts, std::numeric_limits<int>::max());
    // As many as an int holds: one more would wrap, so none is sold.
    if (owned == std::numeric_limits<int>::max()) return;
    AudioManager::getInstance()->playEffect("r_collect.mp3");
    MissionsManager::getInstance()->persistMission(Prices::HeadStartPrice, TASK_SPEND_COINS);
    // The new count and the reduced balance are handed over in one call; the label and the row are
    // refreshed afterwards because both read the store.
    DatabaseManager::setDbValuesWithKeys({{Key::HeadStarts, std::to_string(owned + 1)},
                                          {Key::Coins, std::to_string(coins - Prices::HeadStartPrice)}});
    refreshCoins();
    // The count appears in this row alone, so the other rows need no rebuilding.
    upgradeTable->updateCellAtIndex(HeadStartRow);
}

// The flag makes the buttons of this tab and of the shop ignore presses while the popup stands. It
// is set only once a popup exists; set without one, it would leave those buttons dead with nothing
// on screen to answer.
void UpgradeUI::openNotEnoughCoins() {
    InfoPopUp* popup = InfoPopUp::create();
    if (!popup) return;
    popup->setMessageWithId(InfoPopUp::NotEnoughCoinsUpgrade);
    popup->setTag(InfoPopUp::PopUpTag);
    FtmUtil::isInfoPopUp = true;
    addChild(popup, 1000);
}

void UpgradeUI::refreshCoins() { ShopParts::setBalance(coinsLabel, ShopParts::coinsText()); }

void UpgradeUI::scrollViewDidScroll(engine::ScrollView* view) {
    // lastScrollOffset is passed by reference and updated there, so each call measures the
    // movement since the one before.
    ShopParts::followScroll(scrollMarker, view, lastScrollOffset);
}

// --- Banner

void UpgradeUI::showMessageOnUpgrade(const std::string& text) { showBanner(text, 0.6f, 0.45f, 2.0f); }

void UpgradeUI::missionDoneListner() {
    const std::string text = MissionBanner::textForLastCompletion();
    if (text.empty()) {
        engine::logLevel(engine::LogLevel::Error, "UPGRADES: no banner for the mission event %d",
                         MissionsManager::done_Mission_Id);
        return;
    }
    AudioManager::getInstance()->playEffect("mcomp.mp3");
    // With 0.4 seconds for each slide, this banner lasts 1.4 seconds in all, against 2.8 for the
    // upgrade message.
    showBanner(text, 0.63f, 0.48f, 0.6f);
}

std::string UpgradeUI::getBannerText() const {
    return bannerShowing && bannerLabel ? bannerLabel->getString() : std::string();
}

// Shows one message at a time: a new one replaces the bar on screen instead of waiting for it. The
// old bar has to go first, because the callback at the end of its sequence clears the same members
// that are set here.
void UpgradeUI::showBanner(const std::string& text, float labelScaleX, float labelScaleY, float hold) {
    if (banner) banner->removeFromParent();
    banner = nullptr;
    bannerLabel = nullptr;
    bannerShowing = false;
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    banner = ShopParts::addPicture(this, "i_bar.png", Vec2(), BannerZ);
    // Without the bar's picture the members stay cleared, and getBannerText returns an empty text.
    if (!banner) return;
    banner->setScaleX(0.85f);
    const float barHeight = banner->getContentSize().height;
    // The resting place above the top edge, used both as start and as end. A bar 50 high starts at
    // H + 60, comes down to H - 35 and goes back up.
    const Vec2 hidden(W * 0.5f, H + barHeight * 1.2f);
    banner->setPosition(hidden);
    bannerShowing = true;
    bannerLabel = engine::Label::createWithBMFont(MenuParts::NumbersFont, text);
    if (bannerLabel) {
        bannerLabel->setScale(labelScaleX, labelScaleY);
        // The bar is drawn narrower than its picture: the text keeps inside what is drawn.
        MenuParts::shrinkToWidth(bannerLabel, banner->getContentSize().width * 0.9f);
        // 0.85 / 1.7 is one half, so this is the middle of the bar in its own unscaled
        // coordinates, cut to a whole number: a width of 801 gives 400.
        bannerLabel->setPosition(float(int(banner->getContentSize().width * 0.85f / 1.7f)), barHeight * 0.5f);
        banner->addChild(bannerLabel, 10);
    }
    banner->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.4f, Vec2(W * 0.5f, H - barHeight * 0.7f)),
        engine::DelayTime::create(hold),
        engine::MoveTo::create(0.4f, hidden),
        engine::CallFunc::create([this] {
            bannerShowing = false;
            bannerLabel = nullptr;
            banner = nullptr;
        }),
        engine::RemoveSelf::create(),
    }));
}
