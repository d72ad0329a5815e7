// The shop's free-coins tab: a rewarded video that pays relics, and four
// social pages that pay coins once each. The tab only asks the host to show
// the video or the page; the host pays later through its reward callback
// ("xx5"), on which the tab marks the last touched social row as paid (its
// row dims and loses its free badge) and shows the new balances.
//
// Ownership: the labels, the pictures and the table are descendants of this
// layer; the table's rows belong to the table.
#pragma once

#include <array>

#include "engine/layer_color.h"
#include "engine/table_view.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class EarnFreeCoins : public engine::LayerColor,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
public:
    enum Row { VideoRow = 0, FacebookRow = 1, TwitterRow = 2, GooglePlusRow = 3, YouTubeRow = 4 };
    static constexpr int RowCount = 5;
    static constexpr int BackgroundTag = 111;
    static constexpr int FreeBadgeTag = 112;
    // A row being touched, and a social row already paid for, are drawn faded.
    static constexpr int FadedOpacity = 90;

    static EarnFreeCoins* create();
    bool init() override;
    ~EarnFreeCoins() override;

    // "xx5": marks the touched social row as paid and shows the balances.
    void updateCurrencyOnInApp();
    // The relic label's scale for a balance of `relics`.
    static float relicScale(int relics);

    // --- Table
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override { return RowCount; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // --- For tests
    engine::TableView* getTable() const { return table; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getRelicsLabel() const { return relicsLabel; }
    // The touched row + 1; 0 until a row is touched.
    int getTouchedRow() const { return touchedRow; }

protected:
    EarnFreeCoins() = default;

private:
    void buildFrame();
    void readFlags();
    void showBalances();
    // The social row's stored flag (0 not yet paid, 1 paid); 0 for the video row.
    int flagOf(int row) const;

    engine::Label* coinsLabel = nullptr;
    engine::Label* relicsLabel = nullptr;
    engine::Sprite* scrollIndicator = nullptr;
    engine::TableView* table = nullptr;
    std::array<int, RowCount> flags{};
    int touchedRow = 0;
    int lastScrollOffset = 0;
};
