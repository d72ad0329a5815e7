/*
 * Shows the player's friends as a scrolling table of rank, picture, name and score, with buttons
 * for log-in, invitations, the leaderboard and closing. Opening the screen either reuses the
 * friends list already held in FtmUtil or asks the host for one. The answer comes back through the
 * shared FtmUtil::statusCode, which a timer polls until it reports a list or a failure. Rows are
 * rebuilt from the shared lists whenever the table asks for a cell, and a picture comes from a
 * local file or is requested if that file is not there yet. Closing first plays a leaving
 * animation and only then drops the child pointers and removes the layer.
 */
#include "Social/FriendsScreen.h"

#include <algorithm>
#include <utility>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MaskedSprite.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "HostBridge/Friend.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/label.h"
#include "engine/label_ttf.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/utf8.h"

using engine::Vec2;

namespace {

const char* const SpinnerAtlas = "spinner.plist";
// The poll is scheduled and unscheduled by this key, so both sides must use the same one.
const char* const PollKey = "checkTableViewPopulation";
constexpr int FrameAnimationTag = 101;
constexpr int WaitingZ = 10;
constexpr float SlideSpeed = 4000;  // points per second of the slide past the place
constexpr float Overshoot = -30;    // the slide's turning point
constexpr float RowHeightPoints = 80;
// 470 points over rows of 80 show just under six rows (5.9); further ones are reached by
// scrolling.
constexpr float TableHeight = 470;
constexpr std::size_t NameCharacters = 8;
const char* const NameFont = "Marker Felt";
constexpr float NameFontSize = 30;
// Dark brown: the names stand on the panel's cream and on the leader's gold.
constexpr engine::Color3B NameColour{92, 52, 22};

// Where a row's parts sit, as fractions of the row's width. The rank stands
// left of the picture frame (at a sixth of the width), the name right of it,
// the score at the right end; the name and the score keep to their boxes.
constexpr float RankX = 0.06f;
constexpr float FrameX = 1.0f / 6;
constexpr float FrameY = 0.55f;
constexpr float NameX = 0.3f;
// In a row 600 wide the name's box runs from 180 to 396 and the score's from 408 to 570. Widening
// either one by more than 0.02 of the width makes a long name touch a long score.
constexpr float NameWidth = 0.36f;
constexpr float ScoreRight = 0.95f;
constexpr float ScoreWidth = 0.27f;

// Joined to the id without a separator, so a replacement must end in a slash too.
std::string pictureBase = "http://graph.facebook.com/";
// Both limits are copied into a request when it is built, so a change reaches only later
// downloads.
double pictureConnectTimeout = 10;
double pictureTimeout = 30;

bool tablet() { return FtmUtil::isDeviceIpad; }
const char* shopAtlas() { return tablet() ? "shop_ui_2.plist" : "shop_bg.plist"; }

float rowWidth() { return FtmUtil::get_X_Scale(tablet() ? 520 : 474); }
float rowHeight() { return tablet() ? 79 : RowHeightPoints; }

// Returns null and adds nothing when the picture is missing, so a caller that goes on to use the
// sprite has to test it. Otherwise the sprite is already a child of `parent`.
engine::Sprite* placed(engine::Node* parent, const char* name, Vec2 at, int z) {
    engine::Sprite* sprite = MenuParts::picture(name);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// Scales `node` down, keeping its aspect, so that it is at most `width` wide.
void fitWidth(engine::Node* node, float width) {
    if (!node) return;
    // Measures the node as it is drawn now, so text and starting scale must be set before. A label
    // 200 wide at scale 0.5 draws 100; for a box of 50 both scales are halved, giving 0.25.
    const float drawn = node->getContentSize().width * node->getScaleX();
    if (drawn <= width || drawn <= 0) return;
    node->setScale(node->getScaleX() * width / drawn, node->getScaleY() * width / drawn);
}

// Null when either picture is missing; callers then leave the button out. The position is relative
// to the menu, and the menus here stand at (0, 0), so it reads as a position in the layer.
engine::MenuItemSprite* button(const char* normal, const char* pressed, int tag, Vec2 at,
                               engine::MenuItem::Callback callback) {
    engine::Sprite* up = MenuParts::picture(normal);
    engine::Sprite* down = MenuParts::picture(pressed);
    if (!up || !down) return nullptr;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(up, down, std::move(callback));
    item->setTag(tag);
    item->setPosition(at);
    FtmUtil::adjust_Y_Scale(item);
    return item;
}

// The list is shared and the table counted its rows at another moment, so the index is checked
// again here. An entry of another type also gives null. The negative test comes before the cast,
// which would turn -1 into a huge index.
Friend* friendAt(int idx) {
    engine::Array* friends = FtmUtil::friendsArray;
    if (!friends || idx < 0 || std::size_t(idx) >= friends->count()) return nullptr;
    return dynamic_cast<Friend*>(friends->objectAtIndex(std::size_t(idx)));
}

}  // namespace

// --- Where pictures come from

void FriendsScreen::setPictureBaseUrl(const std::string& base) { pictureBase = base; }

// Returns a reference to the current base itself, so a later setPictureBaseUrl shows through it.
const std::string& FriendsScreen::getPictureBaseUrl() { return pictureBase; }

std::string FriendsScreen::pictureUrl(const std::string& id) {
    return pictureBase + id + "/picture?type=square";
}

void FriendsScreen::setPictureTimeouts(double connect, double whole) {
    pictureConnectTimeout = connect;
    pictureTimeout = whole;
}

// Keeps the first word and at most eight characters of it: "Christopher Jones" becomes "Christop".
// Without a space, find returns npos and substr takes the whole name. "Me" passes unchanged, which
// buildRow relies on to find the player's own row.
std::string FriendsScreen::displayName(const std::string& name) {
    return engine::utf8Prefix(name.substr(0, name.find(' ')), NameCharacters);
}

// --- Opening

const std::vector<std::string>& FriendsScreen::phonePictures() {
    // The spinner's atlas, the frame and the log-in or no-connection row.
    static const std::vector<std::string> phone = {
        "spinner.png",    "close-button.png",     "facebook.png",          "gamecenter-icon.png",
        "invite-btn.png", "invite-btn-press.png", "yellow-text-export.png"};
    return phone;
}

FriendsScreen* FriendsScreen::create() { return autoreleasedAfterInit(new FriendsScreen()); }

bool FriendsScreen::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    FtmUtil::sharedUtil();
    // Drops an answer left over from earlier, which the first poll would otherwise take for this
    // screen's. It must come before the request and before the cached path sets the code to 1.
    FtmUtil::statusCode = 0;
    // Remembered for the screen's whole life: it picks the opening and the closing animation, and
    // the destructor tests it to decide whether the shop atlas is to be removed.
    fromMenu = FtmUtil::isSplash;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!fromMenu && !frames.isSpriteFramesWithFileLoaded(shopAtlas()))
        frames.addSpriteFramesWithFile(shopAtlas());
    setKeypadEnabled(true);
    if (!frames.isSpriteFramesWithFileLoaded(SpinnerAtlas)) frames.addSpriteFramesWithFile(SpinnerAtlas);

    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    if (engine::Sprite* background =
            placed(this, "shop_bg.png", Vec2(W * (tablet() ? 0.5f : 0.505f), H * 0.5f), 0)) {
        background->setScale(tablet() ? 0.87f : 0.95f);
        FtmUtil::adjust_Y_Scale(background);
    }
    addButtons();

    statusLabel = MenuParts::addLabel(this, "yellow-text-export.fnt", "Loading...", 0.6f,
                                      Vec2(W * 0.5f, H * 0.55f), WaitingZ);
    spinner = engine::Sprite::createWithSpriteFrameName("loader_0.png");
    if (spinner) {
        spinner->setPosition(W * 0.5f, H * 0.43f);
        addChild(spinner, WaitingZ);
        std::vector<engine::SpriteFrame*> loader;
        // Thirteen frames at 0.06 s make a turn of 0.78 s. A frame that is not in the atlas is
        // skipped, which shortens the turn.
        for (int i = 0; i <= 12; ++i) {
            if (engine::SpriteFrame* frame =
                    frames.getSpriteFrameByName("loader_" + std::to_string(i) + ".png"))
                loader.push_back(frame);
        }
        auto* loop = engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(loader, 0.06f)));
        loop->setTag(FrameAnimationTag);
        spinner->runAction(loop);
    }

    const bool loggedIn = JavaCPPWrapper::sharedUtil()->isParseUser();
    if (!loggedIn) {
        addLoginButton();
        showWaiting(false);
    }
    enter();
    // Must come before the cached path below, which stops the poll again; scheduled after it, the
    // poll would go on running with nothing to wait for. It runs without a log-in as well, and a
    // list arriving then hides the log-in button.
    schedule([this](float dt) { checkTableViewPopulation(dt); }, PollKey, 0.1f);

    if (loggedIn) {
        // Both lists are needed: a row takes its score and id from the array and its name from the
        // dictionary.
        const bool cached = FtmUtil::friendsArray && FtmUtil::friendsArray->count() > 0 &&
                            FtmUtil::friendsNames && FtmUtil::friendsNames->count() > 0;
        if (cached) {
            // The last result shows at once; no new request.
            FtmUtil::statusCode = 1;
            // Called directly instead of waiting for the next tick, so the table is built within
            // init. It takes the same way as a fetched list, which also stops the poll and sets
            // the code back to 0.
            checkTableViewPopulation(0);
        } else {
            // Nothing is returned here; the outcome is read from statusCode by the poll.
            JavaCPPWrapper::sharedUtil()->fetchFbFriends(true);
        }
    }
    return true;
}

void FriendsScreen::addButtons() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    auto callback = [this](engine::Ref* sender) { menuCloseCallback(sender); };
    std::vector<engine::MenuItem*> items;
    const char* closePicture = tablet() ? "close-btn@2x.png" : "close-button.png";
    const char* leaderboardPicture = tablet() ? "gc@2x.png" : "gamecenter-icon.png";
    if (auto* close = button(closePicture, closePicture, CloseTag,
                             Vec2(W * (tablet() ? 0.769f : 0.715f), H * 0.91f), callback))
        items.push_back(close);
    else
        engine::logLevel(engine::LogLevel::Error,
                         "FRIENDS: no close button picture; the Back key closes the screen");
    if (auto* leaderboard = button(leaderboardPicture, leaderboardPicture, LeaderboardTag,
                                   Vec2(W * 0.5f, H * 0.055f), callback))
        items.push_back(leaderboard);
    if (auto* invite = button("invite-btn.png", "invite-btn-press.png", InviteTag,
                              Vec2(W * 0.6f, H * (tablet() ? 0.892f : 0.89f)), callback))
        items.push_back(invite);
    // Holds whichever buttons could be made; it is created even if there are none.
    menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, 1);
}

// The log-in button has a menu of its own because it may be added long after the others, from
// frinedsFailure. close() therefore has two menus to disable. If the picture is missing,
// loginButton stays null and a later failure tries again.
void FriendsScreen::addLoginButton() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    const char* picture = tablet() ? "fb@2x.png" : "facebook.png";
    engine::MenuItemSprite* login = button(picture, picture, LoginTag, Vec2(W * 0.5f, H * 0.5f),
                                           [this](engine::Ref* sender) { menuCloseCallback(sender); });
    if (!login) {
        engine::logLevel(engine::LogLevel::Error, "FRIENDS: no log-in button picture");
        return;
    }
    loginButton = login;
    loginMenu = engine::Menu::create({login});
    loginMenu->setPosition(0, 0);
    addChild(loginMenu, 1);
}

void FriendsScreen::showWaiting(bool shown) {
    if (statusLabel) statusLabel->setVisible(shown);
    if (spinner) spinner->setVisible(shown);
}

void FriendsScreen::enter() {
    if (fromMenu) {
        MenuParts::popOpen(this);
        return;
    }
    const float W = FtmUtil::screenWidth;
    // Holds off the Back key until the slide has come to rest.
    busy = true;
    setPosition(W, 0);
    // The first leg covers the width plus the 30 points of overshoot at constant speed: a width of
    // 970 gives 1000 / 4000 = 0.25 s. The second leg brings the layer back from -30 to 0.
    runAction(engine::Sequence::create({
        engine::MoveTo::create((W - Overshoot) / SlideSpeed, Vec2(Overshoot, 0)),
        engine::MoveTo::create(MenuParts::PopStage, Vec2(0, 0)),
        engine::CallFunc::create([this] { busy = false; }),
    }));
}

// --- Polling and the two results

void FriendsScreen::checkTableViewPopulation(float) {
    // 1 means a list came and 2 that the request failed; on another value the method does nothing
    // and the next tick looks again. Either result stops the poll and clears the code, so one
    // answer is handled once.
    if (FtmUtil::statusCode == 1) {
        // The state is set to -1 once it has been taken, so it is not stored a second time.
        if (FtmUtil::andUserState == 1) {
            FtmUtil::andUserState = -1;
            DatabaseManager::setDbValueWithkey(Key::LoggedIn, "1");
        } else if (FtmUtil::andUserState == 0) {
            FtmUtil::andUserState = -1;
            DatabaseManager::setDbValueWithkey(Key::LoggedIn, "0");
        }
        unschedule(PollKey);
        FtmUtil::statusCode = 0;
        // A list that came means the player is logged in.
        if (DatabaseManager::getDbValueForKey(Key::LoggedIn).intValue() == 0)
            DatabaseManager::setDbValueWithkey(Key::LoggedIn, "1");
        if (loginButton && loginButton->isVisible()) {
            loginButton->setEnabled(false);
            loginButton->setVisible(false);
        }
        addTable();
    } else if (FtmUtil::statusCode == 2) {
        unschedule(PollKey);
        FtmUtil::statusCode = 0;
        frinedsFailure();
    }
}

void FriendsScreen::addTable() {
    showWaiting(false);
    // Comes before the table is filled, since the rows read their scores from the shared entries
    // as they are built.
    JavaCPPWrapper::sharedUtil()->adjustHigherScores();
    // A table that already exists is only reloaded; creating another would lay a second one over
    // it.
    if (tableView) {
        tableView->reloadData();
        return;
    }
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    tableView = engine::TableView::create(this, engine::Size(rowWidth(), TableHeight));
    tableView->setDirection(engine::ScrollViewDirection::Vertical);
    // Puts index 0, the leader's row, at the top.
    tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    tableView->setPosition(W * 0.285f, H * 0.117f);
    tableView->setDelegate(this);
    addChild(tableView, 1);
    tableView->reloadData();
}

// A logged-in player gets a message in place of the spinner. Without a log-in the button comes
// back instead: pressing it had hidden and disabled it, so both are undone here, and it is created
// if it does not exist yet.
void FriendsScreen::frinedsFailure() {
    if (JavaCPPWrapper::sharedUtil()->isParseUser()) {
        if (statusLabel) {
            statusLabel->setString("No Internet Connection!");
            statusLabel->setVisible(true);
        }
        if (spinner) spinner->setVisible(false);
        return;
    }
    showWaiting(false);
    if (!loginButton) addLoginButton();
    if (loginButton) {
        loginButton->setEnabled(true);
        loginButton->setVisible(true);
    }
}

// --- Table

engine::Size FriendsScreen::cellSizeForTable(engine::TableView*) {
    // buildRow places its parts by the same width and height, so the two must keep using the same
    // functions.
    return engine::Size(rowWidth(), rowHeight());
}

// Without a list the table is simply empty. Entries that are not a Friend are counted too;
// buildRow gives them a bare row.
int FriendsScreen::numberOfCellsInTableView(engine::TableView*) {
    return FtmUtil::friendsArray ? int(FtmUtil::friendsArray->count()) : 0;
}

engine::TableViewCell* FriendsScreen::tableCellAtIndex(engine::TableView* table, int idx) {
    engine::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) cell = engine::TableViewCell::create();
    // A reused cell still carries the parts of the row it showed before; without this they would
    // stay under the new ones.
    cell->removeAllChildren();
    buildRow(cell, idx);
    return cell;
}

// Draws from back to front: background or divider at 0, the frame at 1, texts and the leader's
// badge at 2, the picture at 3. Row 0 is taken as the leader by its index alone, so the order of
// the shared array is the ranking shown.
void FriendsScreen::buildRow(engine::TableViewCell* cell, int idx) {
    const float width = rowWidth(), height = rowHeight();
    const bool leader = idx == 0;
    const Vec2 frameAt(width * FrameX, height * FrameY);
    if (leader) {
        placed(cell, tablet() ? "top-bg@2x.png" : "top-player-bg.png", Vec2(width * 0.5f, height * 0.5f), 0);
        placed(cell, tablet() ? "tf@2x.png" : "top-player-frame.png", frameAt, 1);
    } else {
        // Anchored at its bottom edge, so the line lies inside the row rather than half below it.
        if (engine::Sprite* divider =
                placed(cell, tablet() ? "divider@2x.png" : "divider.png", Vec2(width * 0.5f, 0), 0))
            divider->setAnchorPoint(Vec2(0.5f, 0));
        placed(cell, tablet() ? "pf@2x.png" : "player-frame.png", frameAt, 1);
    }

    Friend* entry = friendAt(idx);
    // Leaves the row with its background and frame but without texts or picture.
    if (!entry) {
        engine::logLevel(engine::LogLevel::Error, "FRIENDS: entry %d of the friends list is not a friend",
                         idx);
        return;
    }
    std::string name;
    // The name is looked up by id in a second list. An id without an entry there leaves the name
    // empty, and the row still gets its score and picture.
    if (auto* named = FtmUtil::friendsNames
                          ? dynamic_cast<Friend*>(FtmUtil::friendsNames->objectForKey(entry->id))
                          : nullptr)
        name = displayName(named->name);
    // The player's own row counts the local best too.
    if (name == "Me")
        entry->score = std::max(entry->score, DatabaseManager::getDbValueForKey(Key::BestScore).intValue());

    if (engine::LabelTTF* label = engine::LabelTTF::create(name, NameFont, NameFontSize)) {
        // Anchored at the left, so a long name shrunk by fitWidth still starts at NameX.
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(width * NameX, height * 0.5f);
        label->setColor(NameColour);
        fitWidth(label, width * NameWidth);
        cell->addChild(label, 2);
    }
    if (leader) {
        placed(cell, tablet() ? "batch@2x.png" : "rank-1-batch.png", Vec2(width * RankX, height * 0.5f), 2);
    } else {
        // Index 1 shows as 2; the leader has a badge instead of a number.
        engine::Label* rank = MenuParts::addLabel(cell, MenuParts::WhiteFont, std::to_string(idx + 1), 0.5f,
                                                  Vec2(width * RankX, height * 0.5f), 2);
        // In a row 600 wide the rank may take (100 - 36) * 1.2 = 76.8 points.
        fitWidth(rank, width * (FrameX - RankX) * 1.2f);
    }
    // Anchored at the right, so scores of different lengths, shrunk or not, line up at ScoreRight.
    engine::Label* score =
        MenuParts::addLabel(cell, MenuParts::NumbersFont, std::to_string(entry->score), 0.5f,
                            Vec2(width * ScoreRight, height * 0.5f), 2, Vec2(1, 0.5f));
    fitWidth(score, width * ScoreWidth);

    addFbProfileImage(cell, entry->id, frameAt);
}

// --- Pictures

void FriendsScreen::addFbProfileImage(engine::Node* cell, const std::string& id, Vec2 position) {
    const std::string file = Friend::pictureFile(id);
    if (file.empty()) {
        // insert reports true only for an id not yet in the set, so the error is logged once
        // although rows are rebuilt again and again while scrolling.
        if (requestedPictures.insert(id).second)
            engine::logLevel(engine::LogLevel::Error,
                             "FRIENDS: friend id \"%s\" cannot name a picture file; no picture", id.c_str());
        return;
    }
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + file;
    if (!engine::FileUtils::getInstance().isFileExist(path)) {
        // The same set keeps a rebuilt row from requesting a picture twice. This row keeps its
        // empty frame; the file is looked for afresh each time a row is built, so a later build
        // finds it.
        if (requestedPictures.insert(id).second) downLoadImage(id);
        return;
    }
    MaskedSprite* masked = MaskedSprite::createFriendPicture(path);
    if (!masked) return;
    masked->setPosition(position);
    if (tablet()) masked->setScale(1.1f);
    // Comes after the tablet scale because it replaces it where both apply.
    if (FtmUtil::isNexus_9) masked->setScale(0.98f, 0.915f);
    cell->addChild(masked, 3);
}

void FriendsScreen::downLoadImage(const std::string& id) {
    engine::HttpRequest request;
    request.url = pictureUrl(id);
    // The file name travels with the request as its tag. An empty one means the id cannot name a
    // file, and then nothing is sent.
    request.tag = Friend::pictureFile(id);
    request.timeout = pictureTimeout;
    request.connectTimeout = pictureConnectTimeout;
    request.maxBodyBytes = MaxPictureBytes;
    if (request.tag.empty()) return;
    // Captures nothing of the screen, so an answer that arrives after it has closed does not touch
    // a destroyed object.
    engine::HttpClient::getInstance().send(std::move(request), [](const engine::HttpResponse& response) {
        FtmUtil::sharedUtil()->onImageDownLoaded(&engine::HttpClient::getInstance(), &response);
    });
}

// --- Buttons and keys

void FriendsScreen::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // Taps are ignored once closing has begun, so the leaving animation cannot be started twice.
    // `busy` is not tested, so the buttons already work during the slide in.
    if (!item || closing) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    JavaCPPWrapper* host = JavaCPPWrapper::sharedUtil();
    switch (item->getTag()) {
        case CloseTag:
            close();
            break;
        case LeaderboardTag:
            // The stored best is submitted before the board is opened.
            host->submitScoreToGoogleLeaderBoard(
                DatabaseManager::getDbValueForKey(Key::BestScore).intValue());
            host->showGoogleLeaderBoard();
            break;
        case LoginTag:
            FtmUtil::sendReport(fromMenu ? 36 : 38, 1);
            host->loginFacebook();
            // Swaps the button for the waiting display, so the log-in cannot be requested again
            // meanwhile; frinedsFailure brings the button back.
            showWaiting(true);
            if (loginButton) {
                loginButton->setEnabled(false);
                loginButton->setVisible(false);
            }
            break;
        case InviteTag:
            host->inviteFacebookFriends();
            break;
        default:
            break;
    }
}

void FriendsScreen::keyBackClicked() {
    if (busy || closing) return;
    close();
}

void FriendsScreen::close() {
    busy = true;
    closing = true;
    if (menu) menu->setEnabled(false);
    if (loginMenu) loginMenu->setEnabled(false);
    // Ends a slide in that is still running; otherwise it would pull against the leaving move, and
    // its last step would clear `busy` again.
    stopAllActions();
    engine::FiniteTimeAction* leave = nullptr;
    if (fromMenu) {
        leave = MenuParts::popOut(1.0f, 1.0f);
    } else {
        const float W = FtmUtil::screenWidth;
        // The first leg starts from wherever the layer stands, as closing may cut the opening
        // short. From rest at 0 it covers 30 points in 0.0075 s.
        leave = engine::Sequence::create({
            engine::MoveTo::create(std::abs(getPositionX() - Overshoot) / SlideSpeed, Vec2(Overshoot, 0)),
            engine::MoveBy::create(MenuParts::PopStage, Vec2(W, 0)),
        });
    }
    runAction(engine::Sequence::create({leave, engine::CallFunc::create([this] { closeCallback(); })}));
}

void FriendsScreen::closeCallback() {
    // Removing the layer from its parent may release the last other reference; this one keeps the
    // object alive until the method returns.
    engine::RefPtr<FriendsScreen> keep(this);
    JavaCPPWrapper* host = JavaCPPWrapper::sharedUtil();
    // The flag is cleared as it is taken, so the missions are saved once for it.
    if (host->friendInviteSent) {
        host->friendInviteSent = false;
        MissionsManager::getInstance()->saveMissionsAlltogether();
    }
    // The screen may close before an answer came, with the poll still running.
    unschedule(PollKey);
    engine::NotificationCenter::getInstance().postNotification(Notify::PopupClosed);
    // These point to children of this layer, so they are cleared before the children go; the
    // methods that use them test for null.
    statusLabel = nullptr;
    spinner = nullptr;
    menu = nullptr;
    loginMenu = nullptr;
    loginButton = nullptr;
    tableView = nullptr;
    removeAllChildren();
    removeFromParent();
}

FriendsScreen::~FriendsScreen() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // Opened from the menu, the screen did not load the shop atlas, so it leaves it in place.
    if (!fromMenu) frames.removeSpriteFramesFromFile(shopAtlas());
    frames.removeSpriteFramesFromFile(SpinnerAtlas);
}
