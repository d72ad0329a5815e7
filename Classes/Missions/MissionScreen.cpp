/*
 * Shows the current mission's three tasks as a popup layer, sells skips for coins and slides a
 * banner down when a task or mission is completed. The layout is built once in init; after that,
 * taps arrive through one callback keyed by tag, and completions arrive through a notification
 * observer that rewrites the same children for the next mission. The child pointers are shared by
 * all these paths and may be null when a picture or font is missing, so most uses test them first.
 * Closing has two steps: close() blocks further input and saves, then finishClosing() drops the
 * pointers and removes the layer.
 */
#include "Missions/MissionScreen.h"

#include <algorithm>
#include <string>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Economy/InfoPopUp.h"
#include "Missions/MissionBanner.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"

using engine::Vec2;

namespace {

// Equals MissionTable::kMissionCount. With this mission current and its tasks done there is no
// next one to show, so the screen takes its finished look.
constexpr int LastMission = 30;
constexpr uint8_t DoneOpacity = 128;
// This order counts among the banner's own children, while InfoPopUpZ counts among the layer's:
// above the rows at 2, below the banner at 9999.
constexpr int BannerLabelZ = 10;
constexpr int InfoPopUpZ = 1000;
// Seconds for each way. With the usual hold of 2.0 a banner lasts 0.4 + 2.0 + 0.4 = 2.8 seconds.
constexpr float BannerSlide = 0.4f;
constexpr float SkipButtonScale = 0.62f;
// How much of the banner's width its text may take.
constexpr float BannerTextRoom = 0.92f;

// The three task rows, top to bottom, as fractions of the screen height.
constexpr float IconY[] = {0.78f, 0.65f, 0.516f};
constexpr float TextY[] = {0.8f, 0.67f, 0.53f};
// The skip buttons stand in a block of their own below the texts: task 1 has its text at 0.8 of
// the height and its button at 0.4.
constexpr float SkipY[] = {0.4f, 0.323f, 0.245f};
// Where the prices would stand on a taller button; they are centred on theirs.
constexpr float PriceY[] = {0.42f, 0.343f, 0.265f};

bool ipad() { return FtmUtil::isDeviceIpad; }
float ipadOr(float ipadValue, float phoneValue) { return ipad() ? ipadValue : phoneValue; }

// Pictures and buttons on the large tablets are a little smaller.
void adjustForDevice(engine::Node* node) {
    // The factor multiplies the scale the node already has, so this must come after the base scale
    // is set. A skip button ends up at 0.62 * 0.92, about 0.57 of its starting width.
    if (!ipad()) return;
    node->setScale(node->getScaleX() * 0.92f, node->getScaleY() * 0.92f);
    FtmUtil::adjust_Y_Scale_Ipad(node);
}

// Changes the look only; whether a task can still be bought depends on its button being enabled.
void setDone(engine::Node* node, bool done) {
    if (node) node->setOpacity(done ? DoneOpacity : 255);
}

}  // namespace

const std::vector<std::string>& MissionScreen::phonePictures() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The names must match those the build methods use on a phone; tablet pictures and the
    // banner's bar are not in the list.
    static const std::vector<std::string> phone = {"missions-bg.png",  "close-button.png", "mission-1.png",
                                                   "mission-2.png",    "mission-3.png",    "buy-btn.png",
                                                   "buy-btn-press.png"};
    return phone;
}

MissionScreen* MissionScreen::create() { return autoreleasedAfterInit(new MissionScreen()); }

// The observer's lambda holds a bare this, so it must not outlive the screen. close() removes it
// too, but a screen can also be destroyed without being closed.
MissionScreen::~MissionScreen() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

bool MissionScreen::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    setKeypadEnabled(true);
    // Until buildBanner has run, banner is null and missionDoneListner returns at once, so a
    // completion reported during init never touches labels that are not built yet.
    engine::NotificationCenter::getInstance().addObserver(this, Notify::TaskCompleted,
                                                          [this](engine::Ref*) { missionDoneListner(); });
    // A mission whose tasks were all completed elsewhere moves on before it is shown.
    MissionsManager::getInstance()->checkAndCompleteMissions();

    // The order matters: placeTaskLabel measures the panel and fitPriceLabel measures the skip
    // buttons, so both exist before the rows. showCompletionState then dims and disables what the
    // earlier steps made.
    buildBackground();
    buildButtons();
    buildTaskRows();
    buildFooter();
    showCompletionState();
    buildBanner();

    // The missions popup pops further than the others on its way in.
    setScale(0.3f);
    // Grows from 0.3 past full size to 1.2, then settles at 1.0. Only the layer is scaled, so the
    // positions and boxes of its children, kept in its own coordinates, are not disturbed.
    runAction(engine::Sequence::create({
        engine::ScaleTo::create(MenuParts::PopStage, 1.2f),
        engine::ScaleTo::create(MenuParts::PopStage, 1.0f),
    }));
    return true;
}

// --- Building

void MissionScreen::buildBackground() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    engine::Sprite* background = MenuParts::picture(ipad() ? "missions-screen@2x.png" : "missions-bg.png");
    // Stored even when null: placeTaskLabel then takes 0.75 of the screen width as the limit for
    // the texts.
    panel = background;
    if (!background) return;
    background->setPosition(W * 0.508f, H * 0.5f);
    if (!ipad()) FtmUtil::adjust_X_Scale(background);
    FtmUtil::adjust_Y_Scale(background);
    adjustForDevice(background);
    addChild(background, 0);
}

void MissionScreen::buildButtons() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    auto pressed = [this](engine::Ref* sender) { menuCloseCallback(sender); };

    const char* closePicture = ipad() ? "close-btn@2x.png" : "close-button.png";
    engine::MenuItemSprite* close = MenuParts::pictureButton(
        closePicture, closePicture, CloseTag, Vec2(W * ipadOr(0.769f, 0.725f), H * 0.91f), pressed);
    if (close) {
        adjustForDevice(close);
    } else {
        engine::logLevel(engine::LogLevel::Error, "MISSIONS: no close button picture; the Back key closes");
    }
    closeButton = close;
    // A menu is made even without a button, so the calls below and getCloseMenu have an object to
    // work with.
    closeMenu = close ? engine::Menu::create({close}) : engine::Menu::create();
    closeMenu->setPosition(0, 0);
    addChild(closeMenu, 1);

    std::vector<engine::MenuItem*> items;
    // Tasks 1 to 3 get tags 2 to 4, and menuCloseCallback reverses this: tag 3 gives 3 - 2 + 1 =
    // task 2.
    for (int task = 1; task <= 3; ++task) {
        engine::MenuItemSprite* skip = MenuParts::pictureButton(
            ipad() ? "buy-btn@2x.png" : "buy-btn.png", ipad() ? "buy-btn-P@2x.png" : "buy-btn-press.png",
            FirstSkipTag + task - 1, Vec2(W * ipadOr(0.62f, 0.6f), H * SkipY[task - 1]), pressed);
        // The array keeps a null so that its index still matches the task; the menu receives only
        // buttons that exist.
        skipButtons[task - 1] = skip;
        if (!skip) continue;
        // The three skip rows stand closer than a buy button is tall elsewhere.
        skip->setScale(skip->getScaleX() * SkipButtonScale, skip->getScaleY() * SkipButtonScale);
        adjustForDevice(skip);
        items.push_back(skip);
    }
    // The skip buttons have a menu of their own, so that disabling it stops all three at once
    // while the close button keeps working.
    skipMenu = engine::Menu::createWithArray(items);
    skipMenu->setPosition(0, 0);
    addChild(skipMenu, 1);
}

void MissionScreen::buildTaskRows() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    MissionsManager* missions = MissionsManager::getInstance();
    static const char* const phoneIcons[] = {"mission-1.png", "mission-2.png", "mission-3.png"};
    static const char* const ipadIcons[] = {"mission-1@2x.png", "mission-2@2x.png", "mission-3@2x.png"};
    for (int task = 1; task <= 3; ++task) {
        // The height from PriceY lasts only when the button is missing; otherwise fitPriceLabel
        // moves the price to the button's middle.
        skipPriceLabels[task - 1] = MenuParts::addLabel(
            this, MenuParts::WhiteFont, std::to_string(missions->getRequiredAmountForTaskType(task)),
            ipadOr(0.6f, 0.48f), Vec2(W * ipadOr(0.64f, 0.62f), H * PriceY[task - 1]), 2);
        fitPriceLabel(task);

        float iconX = W * 0.324f;
        if (FtmUtil::isIphone_4) iconX *= 0.934f;
        if (ipad()) iconX = W * (task == 1 ? 0.282f : 0.283f);
        const float iconY = ipad() && task == 3 ? 0.519f : IconY[task - 1];
        engine::Sprite* icon = MenuParts::picture(ipad() ? ipadIcons[task - 1] : phoneIcons[task - 1]);
        if (icon) {
            icon->setPosition(iconX, H * iconY);
            FtmUtil::adjust_Y_Scale(icon);
            adjustForDevice(icon);
            addChild(icon, 2);
        }
        missionIcons[task - 1] = icon;

        // The x of 0 is a placeholder. placeTaskLabel works out the real one from the icon and the
        // measured text, so the icon must already be in its array.
        taskLabels[task - 1] =
            MenuParts::addLabel(this, MenuParts::WhiteFont, missions->getTextAmountForTaskType(task),
                                ipadOr(0.57f, 0.45f), Vec2(0, H * TextY[task - 1]), 2);
        placeTaskLabel(task);
    }
}

// Finds where the text may start, centres it from there at the normal scale, and shrinks it if its
// right end passes the limit. The content size ignores the label's scale, so a repeated call
// starts afresh instead of shrinking the text further.
void MissionScreen::placeTaskLabel(int task) {
    engine::Label* label = taskLabels[task - 1];
    if (!label) return;
    const float W = FtmUtil::screenWidth;
    engine::Sprite* icon = missionIcons[task - 1];
    const float iconX = icon ? icon->getPositionX() : W * 0.324f;
    const float iconWidth = icon ? icon->getBoundingBox().size.width : 0;
    const float width = label->getContentSize().width;
    const float start = iconX + iconWidth / 2.7f;
    float scale = ipadOr(0.57f, 0.45f);
    // The offset uses a slightly larger factor than the drawn scale, which leaves a small gap
    // after the start. On a phone a text 400 wide is centred 96 to the right of it and reaches 90
    // to each side, so the gap is 6.
    float x = start + width * ipadOr(0.6f, 0.48f) / 2;
    // The longest texts would run out of their slot: they shrink to the room left.
    const float limit = panel ? panel->getBoundingBox().getMaxX() - W * 0.05f : W * 0.75f;
    // With start 200, limit 380 and a phone text 500 wide, x is 320 and the right end 432.5. The
    // scale becomes 180 / 500 = 0.36 and x becomes 290, so the text spans exactly 200 to 380. With
    // no room left the scale stops at 0, since a negative one would mirror the text.
    if (width > 0 && x + width * scale / 2 > limit) {
        scale = std::max(0.0f, (limit - start) / width);
        x = start + width * scale / 2;
    }
    label->setScale(scale);
    label->setPosition(x, label->getPositionY());
}

void MissionScreen::fitPriceLabel(int task) {
    engine::Label* label = skipPriceLabels[task - 1];
    engine::MenuItem* skip = skipButtons[task - 1];
    // Without its button the price keeps the place and scale buildTaskRows gave it.
    if (!label || !skip) return;
    // The price sits on the button, right of its coin, as large as the button lets it be.
    const engine::Rect button = skip->getBoundingBox();
    const engine::Size size = label->getContentSize();
    // The room is measured from the price's centre to the button's right edge, less a margin, so
    // the text may be twice that wide. For a button from 100 to 200 and a price at 160 the room is
    // 200 - 160 - 8 = 32; a text 160 wide then gets 64 / 160 = 0.4.
    const float room = button.getMaxX() - label->getPositionX() - button.size.width * 0.08f;
    float scale = ipadOr(0.6f, 0.48f);
    if (size.width > 0) scale = std::min(scale, 2 * room / size.width);
    if (size.height > 0) scale = std::min(scale, button.size.height * 0.8f / size.height);
    label->setScale(std::max(0.0f, scale));
    label->setPositionY(button.getMidY());
}

void MissionScreen::buildFooter() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    const float scale = ipadOr(0.6f, 0.48f);
    footerLabel = MenuParts::addLabel(this, MenuParts::WhiteFont, "Complete All the missions to", scale,
                                      Vec2(W * 0.51f, H * 0.18f), 2);
    nextMultiplierLabel = MenuParts::addLabel(
        this, MenuParts::WhiteFont,
        MenuParts::numberText("upgrade multiplier to x%d", MissionsManager::current_Mission_ID + 1), scale,
        Vec2(W * 0.49f, H * 0.13f), 2);
    // The mission number doubles as the multiplier: mission 7 shows x7 and promises x8. After
    // mission 30 the number has nowhere to go, so the finished state adds the last step itself and
    // shows x31.
    const bool allDone = MissionsManager::current_Mission_ID == LastMission &&
                         MissionsManager::getInstance()->areAllTasksDone();
    const int multiplier = allDone ? LastMission + 1 : MissionsManager::current_Mission_ID;
    multiplierLabel =
        MenuParts::addLabel(this, MenuParts::NumbersFont, MenuParts::numberText("x%d", multiplier),
                            ipadOr(0.7f, 0.58f), Vec2(W * 0.55f, H * 0.92f), 2);
}

// Only hides, dims and disables, so it relies on freshly built children. Opening rows again is the
// work of updateMissionsLabels.
void MissionScreen::showCompletionState() {
    MissionsManager* missions = MissionsManager::getInstance();
    if (MissionsManager::current_Mission_ID == LastMission && missions->areAllTasksDone()) {
        // Every mission is done: nothing is left to skip or to upgrade.
        for (int task = 1; task <= 3; ++task) {
            if (missionIcons[task - 1]) missionIcons[task - 1]->setVisible(false);
            setDone(taskLabels[task - 1], true);
            setDone(skipPriceLabels[task - 1], true);
        }
        if (footerLabel) footerLabel->setVisible(false);
        if (nextMultiplierLabel) nextMultiplierLabel->setVisible(false);
        skipMenu->setEnabled(false);
        return;
    }
    for (int task = 1; task <= 3; ++task) {
        if (missions->checkIfTaskIsDone(task)) markTaskDone(task);
    }
}

// Changes only what is shown; the manager keeps the record of the task. Repeating it for the same
// task does no harm.
void MissionScreen::markTaskDone(int task) {
    if (skipButtons[task - 1]) skipButtons[task - 1]->setEnabled(false);
    setDone(skipPriceLabels[task - 1], true);
    setDone(taskLabels[task - 1], true);
    if (missionIcons[task - 1]) missionIcons[task - 1]->setVisible(false);
}

void MissionScreen::buildBanner() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    banner = MenuParts::picture("i_bar.png");
    if (!banner) return;
    banner->setScaleX(0.85f);
    // Parked out of sight: the centre is 1.2 bar heights above the top edge, which leaves the
    // bar's lower edge 0.7 of a height clear of the screen.
    banner->setPosition(W * 0.5f, H + banner->getContentSize().height * 1.2f);
    banner->setVisible(false);
    addChild(banner, 9999);
}

// --- Buttons

void MissionScreen::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (tag == CloseTag) {
        // The popup stays on screen while it animates away, so a second tap must not start another
        // close.
        if (closing) return;
        AudioManager::getInstance()->playEffect("btn2.mp3");
        if (closeButton) closeButton->setEnabled(false);
        close();
        return;
    }
    const int task = tag - FirstSkipTag + 1;
    // Turns away tags that belong to no task, and skips pressed while the popup is closing, when
    // progress is already being saved.
    if (task < 1 || task > 3 || closing) return;
    skipTask(task);
}

void MissionScreen::skipTask(int task) {
    if (FtmUtil::isInfoPopUp) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    MissionsManager* missions = MissionsManager::getInstance();
    if (missions->checkIfTaskIsDone(task)) return;
    const int coins = DatabaseManager::getDbValueForKey(Key::Coins).intValue();
    const int price = missions->getRequiredAmountForTaskType(task);
    // Having exactly the price is enough: 1500 coins pay for a skip of 1500 and leave 0.
    if (coins < price) {
        openNotEnoughCoins();
        return;
    }
    // Spending the coins may itself be a task of this mission: it is reported first.
    const int mission = MissionsManager::current_Mission_ID;
    // In mission 3 each skip costs 1500 and task 3 asks for 1000 coins spent. Skipping task 1
    // there can therefore complete task 3 as well, and skipping task 3 can complete it by the
    // payment alone, which the check below catches.
    missions->persistMission(price, TASK_SPEND_COINS);
    DatabaseManager::setDbValueWithkey(Key::Coins, std::to_string(coins - price));
    // The spending may have completed this very task, or the whole mission:
    // the price pays for this task only, never for one of the next mission.
    if (MissionsManager::current_Mission_ID != mission || missions->checkIfTaskIsDone(task)) return;
    // The row is dimmed before the skip is recorded. Recording it may finish the mission and
    // reopen the rows for the next one; dimming afterwards would then mark a task of the new
    // mission as done.
    markTaskDone(task);
    missions->persistTaskOnSkip(task);
}

void MissionScreen::openNotEnoughCoins() {
    InfoPopUp* popup = InfoPopUp::create();
    if (!popup) return;
    // Both flags are set only once the popup exists, so a failed creation does not leave the skip
    // buttons or the Back key waiting for it.
    popupOpen = true;
    FtmUtil::isInfoPopUp = true;
    popup->setMessageWithId(InfoPopUp::NotEnoughCoinsSkip);
    popup->setTag(InfoPopUpTag);
    addChild(popup, InfoPopUpZ);
}

// --- The banner

void MissionScreen::missionDoneListner() {
    if (!banner || closing) return;
    MissionsManager* missions = MissionsManager::getInstance();
    const int doneId = MissionsManager::done_Mission_Id;
    const std::string text = MissionBanner::textForLastCompletion();
    if (text.empty()) {
        engine::logLevel(engine::LogLevel::Error, "MISSIONS: no banner for the mission event %d", doneId);
        return;
    }
    float scaleX = 0.63f;
    float hold = 2.0f;
    if (doneId == MissionBanner::WholeMissionDone) {
        // The manager is asked only when the last mission is current. In every other case the
        // current mission has open tasks to show, and the rows are refilled from it.
        if (MissionsManager::current_Mission_ID == LastMission && missions->checkAndCompleteMissions()) {
            // The last mission is done: the multiplier is at its top.
            skipMenu->setEnabled(false);
            if (footerLabel) footerLabel->setVisible(false);
            if (nextMultiplierLabel) nextMultiplierLabel->setVisible(false);
            if (multiplierLabel)
                multiplierLabel->setString(
                    MenuParts::numberText("x%d", MissionsManager::current_Mission_ID + 1));
            scaleX = ipadOr(0.85f, 0.73f);
            hold = 1.0f;
        } else {
            updateMissionsLabels();
        }
    }
    showBanner(text, scaleX, hold);
}

void MissionScreen::showBanner(const std::string& text, float scaleX, float hold) {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    banner->setVisible(true);
    // A completion may arrive while an earlier banner is still moving. Without this stop the old
    // sequence would run to its end and its callback would remove the new text.
    banner->stopAllActions();
    if (bannerLabel) bannerLabel->removeFromParent();
    bannerLabel = engine::Label::createWithBMFont(MenuParts::NumbersFont, text);
    if (bannerLabel) {
        const engine::Size size = banner->getContentSize();
        // The longest task texts narrow to stay on the bar.
        const float width = bannerLabel->getContentSize().width;
        const float room = size.width * BannerTextRoom;
        // Both widths are in the bar's own coordinates, so its 0.85 scale does not enter. On a bar
        // 600 wide the room is 552; a text 1000 wide would take 630 at 0.63 and is narrowed to
        // 0.552. The height keeps its scale.
        if (width * scaleX > room) scaleX = room / width;
        bannerLabel->setScale(scaleX, ipadOr(0.6f, 0.48f));
        // With the bar scaled to 0.85 this is half its width, since 0.85 / 1.7 = 0.5: about 300 on
        // a bar 600 wide. The divisor depends on that scale, so changing one means changing the
        // other.
        const float x = float(int(size.width * banner->getScaleX() / 1.7f));
        bannerLabel->setPosition(x, bannerLabel->getContentSize().height * 0.5f);
        banner->addChild(bannerLabel, BannerLabelZ);
    }
    AudioManager::getInstance()->playEffect("mcomp.mp3");

    const float h = banner->getContentSize().height;
    const Vec2 hidden(W * 0.5f, H + h * 1.2f);
    // Each banner starts from the parking place, even when it interrupts one that was halfway
    // down.
    banner->setPosition(hidden);
    banner->runAction(engine::Sequence::create({
        engine::MoveTo::create(BannerSlide, Vec2(W * 0.5f, H - h * 0.7f)),
        engine::DelayTime::create(hold),
        engine::MoveTo::create(BannerSlide, hidden),
        engine::CallFunc::create([this] { doneLabelCallback(); }),
    }));
}

void MissionScreen::doneLabelCallback() {
    if (bannerLabel) bannerLabel->removeFromParent();
    // The bar does not own its text through this pointer. Left set, it would make the next
    // showBanner call removeFromParent on a label that may be gone.
    bannerLabel = nullptr;
}

// Reuses the existing children, so it has to undo everything markTaskDone did before it puts in
// the new mission's texts.
void MissionScreen::updateMissionsLabels() {
    MissionsManager* missions = MissionsManager::getInstance();
    for (int task = 1; task <= 3; ++task) {
        if (missionIcons[task - 1]) missionIcons[task - 1]->setVisible(true);
        setDone(taskLabels[task - 1], false);
        setDone(skipPriceLabels[task - 1], false);
        if (skipButtons[task - 1]) skipButtons[task - 1]->setEnabled(true);
        if (skipPriceLabels[task - 1])
            skipPriceLabels[task - 1]->setString(
                std::to_string(missions->getRequiredAmountForTaskType(task)));
        // Must follow the new price text, because the fit is measured from it; placeTaskLabel
        // below follows its own text for the same reason.
        fitPriceLabel(task);
        if (taskLabels[task - 1]) taskLabels[task - 1]->setString(missions->getTextAmountForTaskType(task));
        placeTaskLabel(task);
    }
    if (nextMultiplierLabel)
        nextMultiplierLabel->setString(
            MenuParts::numberText("upgrade multiplier to x%d", MissionsManager::current_Mission_ID + 1));
    if (multiplierLabel)
        multiplierLabel->setString(MenuParts::numberText("x%d", MissionsManager::current_Mission_ID));
}

// --- Closing

void MissionScreen::keyBackClicked() {
    // The flag stays set when the popup is closed by its own button, so the child's tag decides.
    // With the popup still up, this press is left to it and the next one closes the screen; with
    // it gone, this press goes on to close the screen.
    if (popupOpen) {
        popupOpen = false;
        // The not-enough-coins popup takes this press, unless its own button has already closed it.
        if (getChildByTag(InfoPopUpTag)) return;
    }
    if (closing) return;
    close();
}

void MissionScreen::close() {
    // Set first, because the buttons, the Back key and the completion listener all test it.
    // Nothing that happens during the save can then start a banner or a second close.
    closing = true;
    if (banner && banner->isVisible()) {
        banner->stopAllActions();
        banner->setVisible(false);
    }
    MissionsManager::getInstance()->saveMissionsAlltogether();
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    MenuParts::popClose(this, [this] { finishClosing(); });
}

void MissionScreen::finishClosing() {
    // Removing the layer from its parent may release the last reference to it; this one keeps the
    // object alive until the method returns.
    engine::RefPtr<MissionScreen> keep(this);
    engine::NotificationCenter::getInstance().postNotification(Notify::PopupClosed);
    // The pointers do not own the children, so they are cleared before the children go and the
    // getters return null instead of freed objects.
    missionIcons = {};
    taskLabels = {};
    skipButtons = {};
    skipPriceLabels = {};
    skipMenu = closeMenu = nullptr;
    closeButton = nullptr;
    footerLabel = nextMultiplierLabel = multiplierLabel = bannerLabel = nullptr;
    banner = panel = nullptr;
    removeAllChildren();
    removeFromParent();
}
