/*
 * Lets the player look through the planes, buy them with coins and pick the one to fly. A tap on a
 * strip cell or the end of a drag leads to addPlaneSelection, which throws the old panel away and
 * builds a new one whose button carries the plane's number as its tag. A press on that button goes
 * through menuCloseCallback to buyOrSelect, which writes a purchase or hands over to choose.
 * Ownership, coins and the chosen plane are looked up again whenever they are needed, so the panel
 * has to be rebuilt after a write to show it.
 */
#include "Shop/PlanesUI.h"

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/PlaneChoice.h"
#include "Common/StoredKeys.h"
#include "Economy/Prices.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "Shop/ShopParts.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

// Each plane: its pictures, the id stored as chosen and as owned, and the
// key that marks it owned (none: always owned).
struct PlaneRow {
    const char* stripPicture;
    const char* namePicture;
    int id;
    const char* ownedKey;
    int price() const { return Prices::planePrice(id); }
};
// The rows must stay in the order of PlanesUI::Plane, since planeRow finds them by n - 1: RedPlane
// is 2 and so reads Planes[1].
constexpr PlaneRow Planes[] = {
    {"shop_green_plane.png", "navi_planeV2.png", PlaneChoice::GreenPlane, Key::SecondPlaneOwned},
    {"shop_red_plane.png", "sr_planeV2.png", PlaneChoice::RedPlane, nullptr},
    {"shop_blue_plane.png", "bb_planeV2.png", PlaneChoice::BluePlane, Key::ThirdPlaneOwned},
};

constexpr float CellWidth = 250;
constexpr float CellHeight = 90;
constexpr float StripWidth = 514;

// Null for numbers outside 1 to 3, which is how callers recognise the blank strip cells 0 and 4.
const PlaneRow* planeRow(int n) { return n >= 1 && n <= 3 ? &Planes[n - 1] : nullptr; }

// The plane in use (the red one for a stored value that names none).
const PlaneRow* chosenPlane() {
    const int id = PlaneChoice::planeInUse();
    for (const PlaneRow& plane : Planes)
        if (plane.id == id) return &plane;
    // Callers only compare the result with a row's address, so null just means that no row counts
    // as chosen.
    return nullptr;
}

// The stored value has to equal the plane's own id, which is what buyOrSelect writes; another
// number under the key does not count.
bool owned(const PlaneRow& plane) {
    return !plane.ownedKey || ShopParts::storedInt(plane.ownedKey) == plane.id;
}

}  // namespace

PlanesUI* PlanesUI::create() { return autoreleasedAfterInit(new PlanesUI()); }

// The observer captures this layer, so it has to go when the layer does.
PlanesUI::~PlanesUI() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

bool PlanesUI::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    engine::NotificationCenter::getInstance().addObserver(this, Notify::RewardsChanged,
                                                          [this](engine::Ref*) { updateCurrencyOnInApp(); });
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    coinsLabel = ShopParts::addBalance(this, ShopParts::coinsText(), 0.934f);
    ShopParts::addPicture(this, "plane_bgV2.png", Vec2(W * 0.56f, H * 0.46f));
    ShopParts::addPicture(this, "plane_titleV2.png", Vec2(W * 0.56f, H * 0.915f));

    strip = engine::TableView::create(this, engine::Size(FtmUtil::get_X_Scale(StripWidth), CellHeight));
    strip->setDirection(engine::ScrollViewDirection::Horizontal);
    strip->setPosition(W * 0.335f, H * 0.1f);
    strip->setDelegate(this);
    addChild(strip, 1);
    strip->reloadData();
    PlaneChoice::planeInUseLogged("PLANES");
    // The strip opens on the red plane, whichever plane is chosen.
    strip->setContentOffset(Vec2(offsetOfPlane(RedPlane), 0));
    // Only touches reach addPlaneSelection through the strip, so the first panel is built here
    // directly.
    addPlaneSelection(RedPlane);
    return true;
}

// Each offset must lie inside the range that planeAtOffset gives its plane, so the two functions
// change together. On a phone -351.28 falls between -458 and -248 and maps back to red; on a
// tablet -422 falls between -559 and -248.
float PlanesUI::offsetOfPlane(int n) {
    const bool tablet = FtmUtil::isDeviceIpad;
    switch (n) {
        case GreenPlane:
            return -145;
        case BluePlane:
            return tablet ? -695 : -565;
        default:
            return tablet ? -422 : -351.28f;
    }
}

// Offsets fall from green to blue as the strip's content moves left. On a phone -300 gives red and
// -500 gives blue; a value exactly on a bound, such as -248, gives 0.
int PlanesUI::planeAtOffset(float x) {
    const float lastBound = FtmUtil::isDeviceIpad ? -559 : -458;
    if (x > -248) return GreenPlane;
    if (x < -248 && x > lastBound) return RedPlane;
    if (x < lastBound) return BluePlane;
    return 0;
}

engine::Size PlanesUI::cellSizeForTable(engine::TableView*) {
    return engine::Size(FtmUtil::get_X_Scale(CellWidth), CellHeight);
}

engine::TableViewCell* PlanesUI::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        // A reused cell may still hold the picture of its former index.
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    const PlaneRow* plane = planeRow(idx);
    if (!plane) return cell;  // the empty cells at both ends let the end planes be centred
    const engine::Size size = cellSizeForTable(table);
    if (engine::Sprite* picture = MenuParts::picture(plane->stripPicture)) {
        picture->setScale(0.8f);
        picture->setPosition(size.width * 0.5f, size.height * 0.5f);
        cell->addChild(picture);
    }
    return cell;
}

void PlanesUI::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // The cell's index is the plane's number, because cell 0 is blank. This replaces the panel
    // without moving the strip.
    if (cell && planeRow(cell->getIdx())) addPlaneSelection(cell->getIdx());
}

void PlanesUI::scrollViewTouchEnded(engine::ScrollView* view) {
    const int n = planeAtOffset(view->getContentOffset().x);
    if (n == 0) return;
    // The panel does not wait for the strip to come to rest; it is replaced as the 0.1 second
    // glide begins.
    view->setContentOffsetInDuration(Vec2(offsetOfPlane(n), 0), 0.1f);
    addPlaneSelection(n);
}

void PlanesUI::addPlaneSelection(int n) {
    const PlaneRow* plane = planeRow(n);
    if (!plane) return;
    // An invalid number has returned by now, so the old panel is removed only when a new one
    // follows. centredPlane changes along with it because getPanelButton looks the button up by
    // that tag.
    if (panel) panel->removeFromParent();
    centredPlane = n;
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    panel = engine::Node::create();
    addChild(panel, 3);
    if (engine::Sprite* picture =
            ShopParts::addPicture(panel, plane->stripPicture, Vec2(W * 0.45f, H * 0.6f))) {
        // setScale overwrites the height adjustment made in addPicture, so it is applied once
        // more.
        picture->setScale(1.3f);
        FtmUtil::adjust_Y_Scale(picture);
    }
    ShopParts::addPicture(panel, plane->namePicture, Vec2(W * 0.56f, H * 0.77f));

    const PlaneRow* chosen = chosenPlane();
    const bool isOwned = owned(*plane);
    // Not owned gives buy, owned and in use gives selected, owned but not in use gives select. The
    // pointers can be compared because both point into Planes.
    panelButtonPicture = !isOwned          ? "buy-btn.png"
                         : chosen == plane ? "selected-btnV2.png"
                                           : "select-btnV2.png";
    const char* pressed = isOwned ? panelButtonPicture : "buy-btn-press.png";
    engine::MenuItemSprite* button =
        MenuParts::pictureButton(panelButtonPicture, pressed, n, Vec2(W * 0.56f, H * 0.4f),
                                 [this](engine::Ref* sender) { menuCloseCallback(sender); });
    // Without a button the panel still gets its tagged menu, left empty, and getPanelButton then
    // returns null.
    engine::Menu* menu = button ? engine::Menu::create({button}) : engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTag(PanelButtonTag);
    panel->addChild(menu, 1);
    if (!isOwned) {
        // The price sits on the button, right of its coin.
        engine::Label* price =
            MenuParts::addLabel(panel, MenuParts::WhiteFont, std::to_string(plane->price()), 0.48f,
                                Vec2(W * 0.58f, H * 0.416f), 2);
        if (price) price->setTag(PriceLabelTag);
    }
}

engine::MenuItemSprite* PlanesUI::getPanelButton() const {
    engine::Node* menu = panel ? panel->getChildByTag(PanelButtonTag) : nullptr;
    return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(centredPlane)) : nullptr;
}

void PlanesUI::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || FtmUtil::isInfoPopUp) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    // Only the number is passed on, because buyOrSelect may remove the panel that holds the
    // pressed button.
    buyOrSelect(item->getTag());
}

// An owned plane is chosen and an unowned one is bought, so a new plane takes a second press
// before it is the one in use. Coins equal to the price are enough: 300 coins and a price of 300
// leave 0.
void PlanesUI::buyOrSelect(int n) {
    const PlaneRow* plane = planeRow(n);
    if (!plane) return;
    if (owned(*plane)) {
        if (chosenPlane() != plane) choose(plane->id);
        return;
    }
    const int coins = ShopParts::storedInt(Key::Coins);
    if (coins < plane->price()) return;
    DatabaseManager::setDbValuesWithKeys(
        {{plane->ownedKey, std::to_string(plane->id)}, {Key::Coins, std::to_string(coins - plane->price())}});
    // The label takes the balance from the store, so it is refreshed after the write. The panel is
    // rebuilt last, which turns its buy button into a select button.
    updateCurrencyOnInApp();
    MissionsManager::getInstance()->persistMission(plane->price(), TASK_SPEND_COINS);
    addPlaneSelection(n);
}

// Both atlas helpers look up the plane in use themselves, so the old atlas must go before the new
// id is stored, and the new one must be loaded after. With the write first, the new plane's atlas
// would be dropped and the old one kept. The panel too is rebuilt after the write, to show the
// selected button.
void PlanesUI::choose(int id) {
    removeCurrentPlanePlist();
    DatabaseManager::setDbValueWithkey(Key::PlaneInUse, std::to_string(id));
    addPlaneSelection(centredPlane);
    loadCurrentPlanePlist();
}

void PlanesUI::updateCurrencyOnInApp() { ShopParts::setBalance(coinsLabel, ShopParts::coinsText()); }

void PlanesUI::loadCurrentPlanePlist() {
    const PlaneChoice::Plane& plane = PlaneChoice::planeOf(PlaneChoice::planeInUse());
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(plane.frameList))
        frames.addSpriteFramesWithFile(plane.frameList);
    // Nothing here waits for the texture, hence the empty callback.
    engine::TextureCache::getInstance().addImageAsync(plane.texture, [](engine::Texture2D*) {});
}

void PlanesUI::removeCurrentPlanePlist() {
    const PlaneChoice::Plane& plane = PlaneChoice::planeOf(PlaneChoice::planeInUse());
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plane.frameList);
    engine::TextureCache::getInstance().removeTextureForKey(plane.texture);
}
