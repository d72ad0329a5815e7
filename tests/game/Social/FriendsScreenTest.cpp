// The friends leaderboard: the cached list and the host's answers, the
// log-in state, the rows (names, "Me", the leader), the pictures fetched from
// a real server on loopback with every kind of bad reply, and the closing.
#include "Social/FriendsScreen.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../Menus/MenuFixture.h"
#include "Common/MaskedSprite.h"
#include "HostBridge/Friend.h"
#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "engine/http_client.h"
#include "engine/image.h"
#include "engine/label_ttf.h"
#include "engine/picture_store.h"
#include "engine/table_view.h"
#include "loopback_http_server.h"

namespace {

// Reads in binary so that zero bytes and line ends survive. A file that cannot be opened gives an
// empty string, not an error, so callers check the size where it matters.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The server is a member, so it listens before SetUp asks for its address and still answers while
// TearDown waits for the last downloads. Every test gets a new one, with request counts starting
// at zero.
class FriendsScreenTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Keeps a proxy set in the environment from taking the requests meant for loopback. Both
        // spellings are set because clients differ in which one they read, and the final 1
        // replaces a value already there.
        setenv("NO_PROXY", "127.0.0.1", 1);
        setenv("no_proxy", "127.0.0.1", 1);
        FriendsScreen::setPictureBaseUrl(server.base());
        // Short limits, so that the path the server holds silent ends quickly instead of holding
        // up the test.
        FriendsScreen::setPictureTimeouts(0.3, 0.6);
    }
    void TearDown() override {
        // Comes first, while the application and the data folder still exist, so that no download
        // or save finishes after they are gone. The address and time limits are static and would
        // otherwise carry over into later tests.
        settle();
        FriendsScreen::setPictureBaseUrl("http://graph.facebook.com/");
        FriendsScreen::setPictureTimeouts(10, 30);
        MenuFixture::TearDown();
    }

    // Downloads and saves asked for so far have finished and been handed back.
    void settle() {
        // The order matters: a finished download is handed over in a frame, and only then can its
        // save be started. Hence a wait for the network and a frame, then a wait for the saves and
        // another frame.
        engine::HttpClient::getInstance().waitForPending();
        if (app) app->advanceFrames(1);
        engine::PictureStore::waitForPending();
        if (app) app->advanceFrames(1);
    }

    static void loggedIn(bool in) { store(Key::LoggedIn, in ? "1" : "0"); }
    // The host's answer to a friends request: the names, then the board in order.
    static void hostDelivers(const std::vector<std::tuple<std::string, std::string, int>>& friends) {
        // The old entries go first, so each delivery stands alone; the test of bad replies
        // delivers three lists one after another.
        HostCallbacks::resetFriend(1);
        HostCallbacks::resetFriend(2);
        for (const auto& [id, name, score] : friends) HostCallbacks::setFbUserData(id, name);
        for (const auto& [id, name, score] : friends) HostCallbacks::setParseUserData(id, score);
    }

    // The screen over a plain scene; `overMenu` says whether the main menu is below.
    FriendsScreen* open(bool overMenu = true) {
        // Set before the screen is created, so that it is already in place when the screen first
        // looks at it.
        FtmUtil::isSplash = overMenu;
        engine::Scene* scene = engine::Scene::create();
        screen = FriendsScreen::create();
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // pointer, so the null case is an EXPECT and an early return.
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        scene->addChild(screen, 10000);
        // With no scene running, this starts the scene without advancing a frame. A second open in
        // the same test replaces the earlier scene and lets one frame pass.
        HeadlessGame::show(*app, scene);
        recordPosts(Notify::PopupClosed);
        return screen;
    }

    engine::TableViewCell* row(int idx) {
        return screen->getTableView() ? screen->getTableView()->cellAtIndex(idx) : nullptr;
    }
    // Looks at direct children only, and by dynamic type, so objects of classes derived from T are
    // found too.
    template <class T>
    static std::vector<T*> partsOf(engine::Node* cell) {
        std::vector<T*> out;
        for (engine::Node* child : cell->getChildren())
            if (auto* part = dynamic_cast<T*>(child)) out.push_back(part);
        return out;
    }
    // A row should have exactly one name label. Any other count comes back as text such as "<2
    // names>", which makes the comparison fail with a readable message.
    static std::string nameIn(engine::Node* cell) {
        auto labels = partsOf<engine::LabelTTF>(cell);
        return labels.size() == 1 ? labels[0]->getString() : "<" + std::to_string(labels.size()) + " names>";
    }
    // In child order: the rank and then the score, or the score alone in the leader's row.
    static std::vector<std::string> numbersIn(engine::Node* cell) {
        std::vector<std::string> out;
        for (auto* label : partsOf<engine::Label>(cell)) out.push_back(label->getString());
        return out;
    }
    // Whether the row shows the picture `name` (a loose file or an atlas frame) among its sprites.
    static bool shows(engine::Node* cell, const std::string& name) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        for (auto* sprite : partsOf<engine::Sprite>(cell)) {
            if (frame && sprite->getSpriteFrame() == frame) return true;
            // A loose file is known by the end of its texture's path, which must begin at a folder
            // boundary. For "UI/divider.png" (14 characters) and "divider.png" (11), the character
            // at 14 - 11 - 1 = 2 has to be '/'; a file named "mydivider.png" does not match.
            const std::string texture = sprite->getTexture() ? sprite->getTexture()->getName() : "";
            if (texture.size() >= name.size() &&
                texture.compare(texture.size() - name.size(), name.size(), name) == 0 &&
                (texture.size() == name.size() || texture[texture.size() - name.size() - 1] == '/'))
                return true;
        }
        return false;
    }
    std::string picturePath(const std::string& id) const { return dir + "/" + id + ".png"; }
    // Leaves out the settings store and the files SQLite may put beside it: "sr.sqlite-journal"
    // has another extension, so it is recognised by how its name begins.
    std::vector<std::string> filesInDataFolder() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() != ".sqlite" &&
                entry.path().filename().string().find("sr.sqlite") != 0)
                out.push_back(entry.path().filename().string());
        return out;
    }
    int errorLinesWith(const std::string& text) const {
        return int(std::count_if(logLines.begin(), logLines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    LoopbackHttpServer server;
    // Not owned: the scene holds the screen, so the pointer is good only while that scene does,
    // unless a test keeps its own reference.
    FriendsScreen* screen = nullptr;
};

TEST_F(FriendsScreenTest, LoggedInWithACachedListTheRowsShowAtOnceWithoutAskingTheHost) {
    loggedIn(true);
    // Larger than the 8000 delivered for "Me" below, so row 1 has to show 9000. The leader's 12000
    // still keeps it at rank 2.
    store(Key::BestScore, "9000");
    // Delivered before the screen opens, which makes it the cached list. The names try the cut:
    // "Alexandria" loses two letters, "Élodie-M" is eight characters but nine bytes, nine Chinese
    // characters become eight, and an empty name stays empty.
    hostDelivers({{"100", "Alexandria Stone", 12000},
                  {"200", "Me Smith", 8000},
                  {"300", "Élodie-Marie", 700},
                  {"400", "李小龙李小龙李小龙", 650},
                  {"500", "", 10}});
    open();
    ASSERT_NE(screen->getTableView(), nullptr) << "shown before any frame";
    EXPECT_EQ(hostCalls("fetchFacebookFriends"), 0);
    EXPECT_EQ(hostCalls("adjustScoresLocally"), 1);
    EXPECT_FALSE(screen->getStatusLabel()->isVisible());
    EXPECT_FALSE(screen->getSpinner()->isVisible());
    EXPECT_EQ(screen->getLoginButton(), nullptr);
    app->advanceFrames(30);

    // The name up to its first space, at most eight characters (not bytes).
    const std::vector<std::string> names = {"Alexandr", "Me", "Élodie-M", "李小龙李小龙李小", ""};
    for (int i = 0; i < 5; ++i) {
        engine::TableViewCell* cell = row(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(nameIn(cell), names[std::size_t(i)]) << i;
    }
    // "Me" is the player: the larger of the back-end's score and the local best.
    EXPECT_EQ(numbersIn(row(1)), (std::vector<std::string>{"2", "9000"}));
    EXPECT_EQ(numbersIn(row(2)), (std::vector<std::string>{"3", "700"}));
    // The leader's row: badge instead of a rank, its own background and frame.
    EXPECT_EQ(numbersIn(row(0)), (std::vector<std::string>{"12000"}));
    EXPECT_TRUE(shows(row(0), "rank-1-batch.png"));
    EXPECT_TRUE(shows(row(0), "top-player-bg.png"));
    EXPECT_TRUE(shows(row(0), "top-player-frame.png"));
    EXPECT_FALSE(shows(row(0), "divider.png"));
    EXPECT_TRUE(shows(row(1), "divider.png"));
    EXPECT_TRUE(shows(row(1), "player-frame.png"));
    EXPECT_FALSE(shows(row(1), "rank-1-batch.png"));
}

TEST_F(FriendsScreenTest, LoggedOutTheLogInButtonShowsAndAFailedLogInBringsItBack) {
    loggedIn(false);
    open(/*overMenu=*/true);
    ASSERT_NE(screen->getLoginButton(), nullptr);
    EXPECT_TRUE(screen->getLoginButton()->isVisible());
    EXPECT_FALSE(screen->getStatusLabel()->isVisible());
    EXPECT_FALSE(screen->getSpinner()->isVisible());
    EXPECT_EQ(hostCalls("fetchFacebookFriends"), 0);
    // Lets the opening slide end, so that the button is at rest where the tap lands.
    app->advanceSeconds(0.4f);

    app->tap(centreOf(screen->getLoginButton()));
    EXPECT_EQ(hostCalls("loginFacebook"), 1);
    ASSERT_EQ(callsOf("reportEventGoogle").size(), 1u);
    EXPECT_EQ(callsOf("reportEventGoogle")[0].args, (std::vector<int>{36, 1}));
    EXPECT_FALSE(screen->getLoginButton()->isVisible());
    EXPECT_TRUE(screen->getStatusLabel()->isVisible());
    EXPECT_TRUE(screen->getSpinner()->isVisible());

    // Zero reports failure. The button has to come back enabled as well as visible, or the player
    // could not try again.
    HostCallbacks::populateFriends(0);
    app->advanceSeconds(0.2f);
    EXPECT_TRUE(screen->getLoginButton()->isVisible());
    EXPECT_TRUE(screen->getLoginButton()->isEnabled());
    EXPECT_FALSE(screen->getStatusLabel()->isVisible());
    EXPECT_EQ(screen->getTableView(), nullptr);
}

TEST_F(FriendsScreenTest, LoggedInTheHostIsAskedAndItsAnswerShowsTheListOrNoConnection) {
    loggedIn(true);
    open(/*overMenu=*/false);
    EXPECT_EQ(hostCalls("fetchFacebookFriends"), 1);
    EXPECT_TRUE(screen->getStatusLabel()->isVisible());
    app->advanceSeconds(1);
    EXPECT_EQ(screen->getTableView(), nullptr) << "no answer: still waiting";
    HostCallbacks::populateFriends(0);
    app->advanceSeconds(0.2f);
    EXPECT_EQ(screen->getStatusLabel()->getString(), "No Internet Connection!");
    EXPECT_TRUE(screen->getStatusLabel()->isVisible());
    EXPECT_FALSE(screen->getSpinner()->isVisible());

    // A later visit that gets the list: the back-end's log-in state is stored.
    screen = nullptr;
    open(/*overMenu=*/false);
    hostDelivers({{"1", "Ann", 5}});
    // Contradicts the list on purpose: the state says 0 just before the list arrives, yet 1 must
    // be stored in the end, with andUserState at -1.
    HostCallbacks::setUserStateLocally(0);
    HostCallbacks::populateFriends(1);
    app->advanceSeconds(0.2f);
    ASSERT_NE(screen->getTableView(), nullptr);
    EXPECT_EQ(stored(Key::LoggedIn), "1") << "a list that came means logged in";
    EXPECT_EQ(FtmUtil::andUserState, -1);
    EXPECT_EQ(screen->getTableView()->getContainer()->getChildrenCount(), 1u);
}

TEST_F(FriendsScreenTest, APictureIsAskedForOncePerVisitAndSavedAsAnRgbPng) {
    engine::Image red{50, 50, std::vector<uint8_t>(50 * 50 * 4, 0)};
    // Four bytes a pixel: setting the first and the last to 255 makes every pixel opaque red,
    // which the saved copy is checked for below.
    for (std::size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
    ASSERT_TRUE(engine::writePng(dir + "/source.png", red));
    server.reply("/100/picture?type=square", LoopbackHttpServer::ok(fileBytes(dir + "/source.png")));
    // The reply already holds the bytes, and the data folder should contain only what the screen
    // itself saves.
    std::filesystem::remove(dir + "/source.png");
    loggedIn(true);
    hostDelivers({{"100", "Ann", 9}, {"200", "Bo", 8}});
    HostCallbacks::setParseUserData("100", 7);  // the same friend twice on the board
    open();
    app->advanceFrames(2);
    settle();
    EXPECT_EQ(server.requests("/100/picture?type=square"), 1);
    // No reply was set for this path, so the server answers 404; that is the one logged below.
    EXPECT_EQ(server.requests("/200/picture?type=square"), 1);
    EXPECT_EQ(logCount("response code: 200"), 1);
    EXPECT_EQ(logCount("response code: 404"), 1);

    const std::string bytes = fileBytes(picturePath("100"));
    ASSERT_GT(bytes.size(), 26u);
    // A PNG starts with an 8-byte signature, then 8 bytes of chunk length and type, 4 each of
    // width and height, and the bit depth at 24. Byte 25 is therefore the colour type: 2 is RGB,
    // while 6 would mean RGB with alpha.
    EXPECT_EQ(bytes[25], 2) << "colour type RGB, no alpha";
    engine::Image saved = engine::loadImageFile(picturePath("100"));
    EXPECT_EQ(saved.width, 50);
    EXPECT_EQ(saved.pixels[0], 255);
    EXPECT_EQ(saved.pixels[1], 0);
    EXPECT_FALSE(std::filesystem::exists(picturePath("200")));

    // Rows built again this visit ask for nothing new; the next visit shows the picture.
    screen->getTableView()->reloadData();
    settle();
    EXPECT_EQ(server.requests("/200/picture?type=square"), 1);
    // A new visit. Friend 100 now has a file, so the row shows it and nothing is fetched; friend
    // 200 has none, so it is asked for a second time.
    open();
    app->advanceFrames(2);
    EXPECT_EQ(partsOf<MaskedSprite>(row(0)).size(), 1u);
    EXPECT_TRUE(partsOf<MaskedSprite>(row(1)).empty());
    settle();
    EXPECT_EQ(server.requests("/100/picture?type=square"), 1);
    EXPECT_EQ(server.requests("/200/picture?type=square"), 2);
}

TEST_F(FriendsScreenTest, ABadReplyOrAnUnsafeIdWritesNoFileAndLogsOneError) {
    const std::string jpeg = fileBytes(VANTOREL_FIXTURES "/photo.jpg");
    ASSERT_FALSE(jpeg.empty());
    // A picture that decodes, made 3 MB long by bytes after its end.
    const std::string big = fileBytes(VANTOREL_FIXTURES "/indexed.png") + std::string(3 * 1024 * 1024, 'x');
    struct Case {
        const char* id;
        std::string reply;  // empty: the server says nothing
        bool saved;
    };
    // Each case fails for a reason of its own. "failed" carries a good picture, so only the status
    // can rule it out; "cut" promises 635 bytes and sends at most 300; "cutpicture" arrives whole
    // but holds a truncated image. "big" declares its length, while "bigundeclared" does not, so
    // there the size shows only as the bytes come in.
    const Case cases[] = {
        {"jpeg", LoopbackHttpServer::ok(jpeg, "image/jpeg"), true},
        {"missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", false},
        {"failed", "HTTP/1.1 500 Oops\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n" + jpeg,
         false},
        {"cut", "HTTP/1.1 200 OK\r\nContent-Length: 635\r\nConnection: close\r\n\r\n" + jpeg.substr(0, 300),
         false},
        {"cutpicture", LoopbackHttpServer::ok(fileBytes(VANTOREL_FIXTURES "/truncated.jpg")), false},
        {"html", LoopbackHttpServer::ok("<html><body>Sorry</body></html>", "text/html"), false},
        {"big", LoopbackHttpServer::ok(big), false},
        {"bigundeclared", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big, false},
        {"elsewhere", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n",
         false},
        {"silent", "", false},
    };
    for (const Case& c : cases) {
        const std::string path = "/" + std::string(c.id) + "/picture?type=square";
        // An empty reply makes the server hold the connection open without a word, and the
        // client's own time limit has to end it.
        if (c.reply.empty())
            server.silent(path);
        else
            server.reply(path, c.reply);
    }
    loggedIn(true);
    // A visit for every five friends: the table builds the rows it shows.
    std::vector<std::tuple<std::string, std::string, int>> friends;
    // Settles before it returns, so the downloads of one visit are over before the next list
    // replaces the friends, and empties the batch for the next five.
    auto visit = [&] {
        hostDelivers(friends);
        open();
        app->advanceFrames(2);
        settle();
        friends.clear();
    };
    // Ten cases make two full visits. Were the number not a multiple of five, the rest would stay
    // in the batch and go out with the visit for "../evil", still five rows at most.
    for (const Case& c : cases) {
        friends.emplace_back(c.id, c.id, 1);
        if (friends.size() == 5) visit();
    }
    friends.emplace_back("../evil", "Eve", 1);
    visit();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(std::filesystem::exists(picturePath(c.id)), c.saved);
        EXPECT_EQ(errorLinesWith("\"" + std::string(c.id) + ".png\""), c.saved ? 0 : 1);
    }
    // A client may shorten "/../evil" to "/evil" before sending, so both forms are counted;
    // neither may be asked for.
    EXPECT_EQ(server.requests("/../evil/picture?type=square") + server.requests("/evil/picture?type=square"),
              0);
    EXPECT_EQ(errorLinesWith("\"../evil\" cannot name a picture file"), 1);
    // Nothing but the one good picture, and no temporary file.
    EXPECT_EQ(filesInDataFolder(), (std::vector<std::string>{"jpeg.png"}));
}

TEST_F(FriendsScreenTest, ClosingWaitsForTheSlideThenSavesAnInviteAndTellsTheScreenBelow) {
    loggedIn(true);
    hostDelivers({{"1", "Ann", 5}});
    open(/*overMenu=*/false);
    // The screen is busy while it slides in, and the Back key pressed now must be ignored, not
    // remembered for later.
    EXPECT_TRUE(screen->isBusy());
    app->pressBack();
    app->advanceSeconds(0.1f);
    EXPECT_FALSE(screen->isClosing()) << "the Back key waits for the slide";
    app->advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(screen->getPositionX(), 0);

    JavaCPPWrapper::sharedUtil()->friendInviteSent = true;
    // Changed in memory only; finding 123 in the store at the end proves that closing saved it.
    MissionsManager::getInstance()->taskProgress[0] = 123;
    // Closing takes the screen out of its scene, which could destroy it. This reference keeps it
    // alive so that its parent can still be checked.
    engine::RefPtr<FriendsScreen> keep(screen);
    app->pressBack();
    EXPECT_TRUE(screen->isClosing());
    app->advanceSeconds(0.5f);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_FALSE(JavaCPPWrapper::sharedUtil()->friendInviteSent);
    EXPECT_EQ(stored(Key::TaskProgress1), "123") << "the missions were saved";
}

TEST_F(FriendsScreenTest, TheMenusFriendsButtonsOpenTheScreen) {
    showMenu();
    app->advanceSeconds(0.5f);
    // Drops the calls recorded while the menu came up, so that the first event found below is the
    // one the tap caused.
    host.clear();
    tapButton(SplashUI::FriendsTag);
    EXPECT_NE(menuChild<FriendsScreen>(), nullptr);
    ASSERT_FALSE(callsOf("reportEventGoogle").empty());
    EXPECT_EQ(callsOf("reportEventGoogle")[0].args, (std::vector<int>{35, 1}));
}
