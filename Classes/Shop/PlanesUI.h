// The shop's planes tab: the three planes in a strip that snaps to one plane
// at a time, and for the centred plane its price and buy button, or its
// select / selected button. A plane is bought with coins and chosen apart
// from buying; the chosen plane is stored (`tzzt2`) and is the only plane
// atlas kept loaded, the one the next run flies.
//
// Ownership: the labels, the panel and the strip are descendants of this
// layer; the strip's cells belong to the strip.
#pragma once

#include "engine/layer_color.h"
#include "engine/table_view.h"

namespace engine {
class Label;
class MenuItemSprite;
class Node;
}  // namespace engine

class PlanesUI : public engine::LayerColor,
                 public engine::TableViewDataSource,
                 public engine::TableViewDelegate {
public:
    // The planes by their place in the strip, which is also their button's tag.
    enum Plane { GreenPlane = 1, RedPlane = 2, BluePlane = 3 };
    static constexpr int CellCount = 5;
    static constexpr int PanelButtonTag = 30;  // the panel's menu
    static constexpr int PriceLabelTag = 31;

    static PlanesUI* create();
    bool init() override;
    ~PlanesUI() override;

    // Rebuilds the panel for plane `n` (1-3).
    void addPlaneSelection(int n);
    // The panel's button, by its tag (the plane).
    void menuCloseCallback(engine::Ref* sender);
    // "xx5": the coin balance changed outside the tab.
    void updateCurrencyOnInApp();
    // Load or unload the atlas of the plane in use (the red plane's for a
    // stored value that names no plane).
    static void loadCurrentPlanePlist();
    static void removeCurrentPlanePlist();
    // The plane the strip snaps to from offset `x`; 0 where it snaps to none.
    static int planeAtOffset(float x);
    // The offset at which plane `n` is centred.
    static float offsetOfPlane(int n);

    // --- Table
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override { return CellCount; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewTouchEnded(engine::ScrollView* view) override;

    // --- For tests
    int getCentredPlane() const { return centredPlane; }
    engine::TableView* getStrip() const { return strip; }
    engine::Node* getPanel() const { return panel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    // The panel's button, null when it has none.
    engine::MenuItemSprite* getPanelButton() const;
    // The picture the panel's button shows ("select-btnV2.png", "selected-btnV2.png", "buy-btn.png").
    const char* getPanelButtonPicture() const { return panelButtonPicture; }

protected:
    PlanesUI() = default;

private:
    void buyOrSelect(int n);
    void choose(int id);

    engine::Label* coinsLabel = nullptr;
    engine::TableView* strip = nullptr;
    engine::Node* panel = nullptr;
    const char* panelButtonPicture = "";
    int centredPlane = RedPlane;
};
