// The shop's upgrades tab: the four power-ups (magnet, red coins, booster,
// multiplier), each with its level segments and the price of its next level,
// and the head starts, bought one at a time. A purchase is stored at once and
// announced in a banner with how many seconds the power-up gained; a mission
// task completed meanwhile is announced in the same banner.
//
// Ownership: the labels, the markers, the banner and the table are
// descendants of this layer; the table's rows belong to the table.
#pragma once

#include <string>

#include "engine/layer_color.h"
#include "engine/table_view.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class UpgradeUI : public engine::LayerColor,
                  public engine::TableViewDataSource,
                  public engine::TableViewDelegate {
public:
    // Buy-button tags: the row index + 1.
    enum Button { MagnetTag = 1, RedCoinsTag = 2, BoosterTag = 3, MultiplierTag = 4, HeadStartTag = 5 };
    static constexpr int RowCount = 5;
    static constexpr int TopLevel = 6;
    // Tags of the parts of a row, for tests.
    static constexpr int RowMenuTag = 20;
    static constexpr int PriceLabelTag = 21;
    static constexpr int SegmentTag = 22;
    static constexpr int HeadStartCountTag = 23;

    static UpgradeUI* create();
    bool init() override;
    ~UpgradeUI() override;

    // The stored level of power-up row `row` (0-3) as the tab uses it: 0 to 6,
    // and 0 for a stored value that is not a level.
    static int levelOf(int row);

    // The buy buttons, by tag.
    void menuCloseCallback(engine::Ref* sender);
    // Adds level segment `index` (from 1) to `cell`, placed from `point`.
    void setProgressBarForIndex(engine::TableViewCell* cell, int index, engine::Vec2 point);
    // Slides the banner in with `text`, holds it 2 s and slides it away.
    void showMessageOnUpgrade(const std::string& text);

    // --- Table
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override { return RowCount; }
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // --- For tests
    engine::TableView* getUpgradeTable() const { return upgradeTable; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Sprite* getBanner() const { return banner; }
    engine::Sprite* getScrollMarker() const { return scrollMarker; }
    // The banner's text; empty when no banner is showing.
    std::string getBannerText() const;
    bool isBannerShowing() const { return bannerShowing; }

protected:
    UpgradeUI() = default;

private:
    void buildFrame();
    void fillRow(engine::TableViewCell* cell, int idx);
    void buyLevel(int row);
    void buyHeadStart();
    void openNotEnoughCoins();
    void refreshCoins();
    void missionDoneListner();
    void showBanner(const std::string& text, float labelScaleX, float labelScaleY, float hold);

    engine::Label* coinsLabel = nullptr;
    engine::TableView* upgradeTable = nullptr;
    engine::Sprite* scrollMarker = nullptr;
    int lastScrollOffset = 0;
    bool bannerShowing = false;
    engine::Sprite* banner = nullptr;
    engine::Label* bannerLabel = nullptr;
};
