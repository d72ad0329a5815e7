/*
 * Places pictures, coin labels and tables for the shop's tabs and reads the numbers they show from
 * the store. The functions keep no state of their own: what lasts between calls, such as the
 * marker's last offset, belongs to the caller. Balance labels pass through fitBalance both when
 * they are made and when their text changes.
 */
#include "Shop/ShopParts.h"

#include <algorithm>
#include <cmath>

#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/StoredKeys.h"
#include "Persistence/DatabaseManager.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/table_view.h"

namespace ShopParts {

engine::Sprite* addPicture(engine::Node* parent, const char* name, engine::Vec2 at, int z) {
    engine::Sprite* sprite = MenuParts::picture(name);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    FtmUtil::adjust_Y_Scale(sprite);
    if (parent) parent->addChild(sprite, z);
    return sprite;
}

engine::Label* addBalance(engine::Node* parent, const std::string& text, float y) {
    engine::Label* label =
        MenuParts::addLabel(parent, MenuParts::NumbersFont, text, 0.48f,
                            engine::Vec2(FtmUtil::screenWidth * BalanceX, FtmUtil::screenHeight * y), 10);
    fitBalance(label);
    return label;
}

void setBalance(engine::Label* label, const std::string& text) {
    if (!label) return;
    // Fitting only shrinks, so the full scale is restored first; otherwise a label once shrunk for
    // a long number would stay small for a short one.
    label->setScale(0.48f);
    label->setString(text);
    fitBalance(label);
}

void fitBalance(engine::Label* label) {
    MenuParts::shrinkToWidth(label, FtmUtil::screenWidth * BalanceWidth);
}

int storedInt(const char* key) { return DatabaseManager::getDbValueForKey(key).intValue(); }

int storedCount(const char* key, int most) {
    const std::string text = DatabaseManager::getDbValueForKey(key).getString();
    const int value = DatabaseManager::getDbValueForKey(key).intValue();
    // The text must equal the number printed back, which turns away forms such as 007 or 12abc as
    // well as values too large for an int.
    if (text == std::to_string(value) && value >= 0 && value <= most) return value;
    engine::logLevel(engine::LogLevel::Error,
                     "SHOP: the stored %s \"%s\" is not a count from 0 to %d; 0 it is", key, text.c_str(),
                     most);
    return 0;
}

std::string coinsText() { return std::to_string(storedInt(Key::Coins)); }

engine::TableView* addTable(engine::Node* parent, engine::TableViewDataSource* source,
                            engine::TableViewDelegate* delegate, float width) {
    engine::TableView* table = engine::TableView::create(source, engine::Size(width, 470));
    table->setDirection(engine::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setBounceable(false);
    table->setPosition(FtmUtil::screenWidth * 0.335f, FtmUtil::screenHeight * 0.095f);
    table->setDelegate(delegate);
    parent->addChild(table, 1);
    table->reloadData();
    return table;
}

void followScroll(engine::Sprite* marker, engine::ScrollView* view, int& lastOffset) {
    if (!marker || !view) return;
    const int offset = int(std::fabs(view->getContentOffset().y));
    // Zero stands for no earlier scroll, so such a call sets the starting point and adds no
    // movement. After that, a change from 100 to 110 raises the marker by 30, within the clamp
    // below.
    if (lastOffset == 0) lastOffset = offset;
    const float H = FtmUtil::screenHeight;
    const float y = marker->getPositionY() + 3.0f * float(offset - lastOffset);
    lastOffset = offset;
    marker->setPositionY(std::clamp(y, H * 0.2f, H * 0.72f));
}

}  // namespace ShopParts
