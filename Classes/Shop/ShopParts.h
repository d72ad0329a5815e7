// What the shop's tabs share: a placed picture, the tab's frame (the coin balance, the dividers, the title,
// the scroll marker on its track and the table on the left of the panel), and the slide of the scroll marker
// that follows the table.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/menu.h"

namespace engine {
class Label;
class Node;
class ScrollView;
class Sprite;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace engine

namespace ShopParts {

// The tabs stand above the shop's panel and buttons.
constexpr int TabZ = 10000;

// A picture by name, placed and made taller as every picture is; added to
// `parent` at `z` when a parent is given. Null (one log line) when it is missing.
engine::Sprite* addPicture(engine::Node* parent, const char* name, engine::Vec2 at, int z = 0);

// The balances stand in the panel's top left corner, left of the tab's title,
// each scaled down to the corner's width when its number is long.
constexpr float BalanceX = 0.3f;
constexpr float BalanceWidth = 0.15f;
engine::Label* addBalance(engine::Node* parent, const std::string& text, float y);
void setBalance(engine::Label* label, const std::string& text);
void fitBalance(engine::Label* label);

// The stored integer under `key`, or 0 when it is not a number.
int storedInt(const char* key);
// The stored count under `key` when it is a number from 0 to `most`; otherwise
// one error line, and 0.
int storedCount(const char* key, int most);
// The coin balance as the labels show it.
std::string coinsText();

// The vertical table of a tab: `width` by 470 at (0.335 W, 0.095 H), filled
// from the top, without bounce, at z-order 1 of `parent`.
engine::TableView* addTable(engine::Node* parent, engine::TableViewDataSource* source,
                            engine::TableViewDelegate* delegate, float width);

// The scroll marker: moves by three times the change of the table's offset
// since the last scroll (`lastOffset` remembers it) and keeps between 0.2 H and 0.72 H.
void followScroll(engine::Sprite* marker, engine::ScrollView* view, int& lastOffset);

}  // namespace ShopParts
