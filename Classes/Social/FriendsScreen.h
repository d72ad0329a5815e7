// The friends leaderboard popup: the player's friends ranked by their best
// scores, each row with rank, picture, name and score, the leader's row
// decorated. It asks the host for the list (or shows the last one at once),
// polls for the result, and offers log-in, invitations and the game-services
// leaderboard. Opened over the main menu (popping in) or another screen
// (sliding in from the right).
//
// Pictures are files in the writable folder named by Friend::pictureFile;
// a missing one is downloaded once per visit and shows the next time its
// row is built.
//
// Ownership: every picture, label, menu and the table are descendants of the
// screen; the pointers below are cleared when the screen closes.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer_color.h"
#include "engine/table_view.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

class FriendsScreen : public engine::LayerColor,
                      public engine::TableViewDataSource,
                      public engine::TableViewDelegate {
public:
    static constexpr int CloseTag = 1;
    static constexpr int LeaderboardTag = 2;
    static constexpr int LoginTag = 3;
    static constexpr int InviteTag = 4;
    // Longest picture reply taken, in bytes.
    static constexpr std::size_t MaxPictureBytes = 2 * 1024 * 1024;

    // The caller adds it at z-order 10000.
    static FriendsScreen* create();
    // The pictures its first screen draws on a phone, for the menu to decode
    // ahead, off the frame thread.
    static const std::vector<std::string>& phonePictures();
    bool init() override;
    ~FriendsScreen() override;

    // --- Where pictures come from
    // The picture of friend `id` is this base + id + "/picture?type=square".
    static void setPictureBaseUrl(const std::string& base);
    static const std::string& getPictureBaseUrl();
    static std::string pictureUrl(const std::string& id);
    // Connect and whole-request limits of a picture download, in seconds.
    static void setPictureTimeouts(double connect, double whole);

    // A friend's name as the list shows it: up to its first space, at most 8 characters.
    static std::string displayName(const std::string& name);

    // --- Polling and the two results
    void checkTableViewPopulation(float dt);
    void addTable();
    void frinedsFailure();

    // --- Buttons and keys
    void menuCloseCallback(engine::Ref* sender);
    void keyBackClicked() override;

    // --- Pictures
    void downLoadImage(const std::string& id);
    void addFbProfileImage(engine::Node* cell, const std::string& id, engine::Vec2 position);

    // --- Table
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int idx) override;
    int numberOfCellsInTableView(engine::TableView* table) override;

    // --- For tests
    engine::Label* getStatusLabel() const { return statusLabel; }
    engine::Sprite* getSpinner() const { return spinner; }
    engine::MenuItem* getLoginButton() const { return loginButton; }
    engine::Menu* getMenu() const { return menu; }
    engine::TableView* getTableView() const { return tableView; }
    bool isBusy() const { return busy; }
    bool isClosing() const { return closing; }
    const std::set<std::string>& getRequestedPictures() const { return requestedPictures; }

protected:
    FriendsScreen() = default;

private:
    void addButtons();
    void addLoginButton();
    void showWaiting(bool shown);
    void enter();
    void close();
    void closeCallback();
    void buildRow(engine::TableViewCell* cell, int idx);

    bool fromMenu = false;  // opened over the main menu
    bool busy = false;      // the opening slide is running, or the screen is closing
    bool closing = false;
    engine::Label* statusLabel = nullptr;
    engine::Sprite* spinner = nullptr;
    engine::Menu* menu = nullptr;
    engine::Menu* loginMenu = nullptr;
    engine::MenuItem* loginButton = nullptr;  // only while not logged in
    engine::TableView* tableView = nullptr;
    // Ids whose picture was asked for (or refused) during this visit.
    std::set<std::string> requestedPictures;
};
