// The shop under test: the run fixture (fresh store, recorded host calls and
// sounds, captured log, the headless director) with an empty scene beneath,
// the shop opened over it as a screen below would open it.
#pragma once

#include <string>

#include "../Flight/RunFixture.h"
#include "Economy/InfoPopUp.h"
#include "Shop/ShopUI.h"
#include "Shop/UpgradeUI.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/table_view.h"

class ShopFixture : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        below = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(below);
        app->advanceFrames(1);
    }

    // Opens the shop on `tab` and lets its pop-in finish.
    ShopUI* openShop(int tab = ShopUI::UpgradesTag) {
        shop = ShopUI::create(tab);
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        below->addChild(shop, 1000);
        app->advanceSeconds(0.4f);
        return shop;
    }

    template <class T>
    T* tab() const {
        return shop ? dynamic_cast<T*>(shop->getCurrentLayer()) : nullptr;
    }
    UpgradeUI* upgrades() const { return tab<UpgradeUI>(); }

    static void store(const char* key, const std::string& value) {
        DatabaseManager::setDbValueWithkey(key, value);
    }
    static std::string stored(const char* key) { return DatabaseManager::getDbValueForKey(key).getString(); }

    // The live row `idx` of a tab's table; scrolled into view when needed.
    static engine::TableViewCell* row(engine::TableView* table, int idx) {
        if (!table) return nullptr;
        if (!table->cellAtIndex(idx)) {
            table->setContentOffset(table->minContainerOffset());
            if (!table->cellAtIndex(idx)) table->setContentOffset(table->maxContainerOffset());
        }
        return table->cellAtIndex(idx);
    }

    // The button tagged `tag` in the menu tagged `menuTag` of `parent`.
    static engine::MenuItem* buttonIn(engine::Node* parent, int menuTag, int tag) {
        engine::Node* menu = parent ? parent->getChildByTag(menuTag) : nullptr;
        return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
    }

    // A press of a button as the menu delivers it: a disabled button does nothing.
    static void press(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        item->activate();
    }

    static int childrenTagged(engine::Node* parent, int tag) {
        int n = 0;
        for (engine::Node* child : parent->getChildren()) n += child->getTag() == tag ? 1 : 0;
        return n;
    }

    int logCount(const std::string& line) const {
        return int(std::count(logLines.begin(), logLines.end(), line));
    }

    engine::Scene* below = nullptr;
    ShopUI* shop = nullptr;
};
