// The race against the next friend up on the leaderboard (or the best score
// without friends), the "Me" entry, the friend's picture, and the new best
// score posted to the host while the run still flies.
#include <algorithm>
#include <filesystem>
#include <string>

#include "Common/MaskedSprite.h"
#include "Common/StoredKeys.h"
#include "HostBridge/Friend.h"
#include "ScreenFixture.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/label.h"
#include "engine/sprite.h"

class HUDFriendsRaceTest : public ScreenFixture {
protected:
    void TearDown() override {
        FtmUtil::friendsArray->removeAllObjects();
        FtmUtil::friendsNames->removeAllObjects();
        RunFixture::TearDown();
    }

    // A leaderboard entry, highest first as the host sends them, with its name entry.
    static void addFriend(const std::string& id, const std::string& name, int score) {
        FtmUtil::friendsArray->addObject(Friend::create("", id, score));
        if (!name.empty()) FtmUtil::friendsNames->setObject(Friend::create(name, id, 0), id);
    }

    // Nine frames at distance `d`: the race is updated once.
    void flyTo(int d) {
        FtmUtil::distance = d;
        for (int i = 0; i < 9; ++i) hud->updateDistance(d);
    }

    // A picture file for `id` in the writable directory.
    void downloadPicture(const std::string& id) {
        std::filesystem::copy_file(engine::FileUtils::getInstance().fullPathForFilename("hero.png"),
                                   dir + "/" + id + ".png");
    }
};

TEST_F(HUDFriendsRaceTest, WithoutFriendsTheRaceIsAgainstTheBestScore) {
    DatabaseManager::setDbValueWithkey(Key::BestScore, "500");
    makeHud();
    ASSERT_NE(hud->getRaceFrame(), nullptr);
    EXPECT_EQ(hud->getRaceFrame()->getTag(), HUD::RaceFrameTag);
    EXPECT_FALSE(hud->isRaceWithFriend());
    EXPECT_EQ(hud->getRaceLabel()->getString(), "500");
    EXPECT_GT(hud->getRaceLabel()->getPositionY(), hud->getRaceFrame()->getPositionY());
    EXPECT_EQ(hud->getRacePicture(), nullptr);

    // Eight frames change nothing; the ninth takes the distance gained.
    FtmUtil::distance = 200;
    for (int i = 0; i < 8; ++i) hud->updateDistance(200);
    EXPECT_EQ(hud->getRaceLabel()->getString(), "500");
    hud->updateDistance(200);
    EXPECT_EQ(hud->getRaceLabel()->getString(), "300");

    // Coins count as well as distance.
    FtmUtil::coins = 50;
    hud->updateCoins(50);
    flyTo(300);
    EXPECT_EQ(hud->getRaceRemaining(), 150);

    // Passing the best score ends the race and takes the frame away.
    flyTo(460);
    EXPECT_FALSE(hud->isRaceActive());
    EXPECT_EQ(hud->getRaceFrame(), nullptr);
    EXPECT_EQ(hud->getRaceLabel(), nullptr);
    EXPECT_EQ(hud->getChildByTag(HUD::RaceFrameTag), nullptr);
    EXPECT_FALSE(hud->newBestPosted);
    EXPECT_EQ(hostCalls("postBestScore"), 0);
    flyTo(900);
}

TEST_F(HUDFriendsRaceTest, FriendsArePassedFromTheLowestUpAndABeatenBestIsPosted) {
    setMission(25);  // its task 2 counts runs that beat the best score
    DatabaseManager::setDbValueWithkey(Key::BestScore, "800");
    addFriend("a1", "Ann Lee", 3000);
    addFriend("m1", "Me Myself", 100);
    addFriend("b1", "Bob", 50);
    makeHud();
    EXPECT_TRUE(hud->isRaceWithFriend());
    EXPECT_EQ(hud->getRaceLabel()->getTag(), 2);
    EXPECT_EQ(hud->getRaceLabel()->getString(), "50");

    // Bob is passed below the best score: nothing is posted.
    flyTo(60);
    EXPECT_EQ(hostCalls("postBestScore"), 0);
    EXPECT_FALSE(hud->newBestPosted);
    // The player's own entry counts with the larger of it and the best score.
    EXPECT_EQ(hud->getRaceLabel()->getTag(), 1);
    EXPECT_EQ(hud->getRaceRemaining(), 800 - 60);
    EXPECT_EQ(hud->getRaceLabel()->getString(), "740");

    flyTo(805);
    EXPECT_TRUE(hud->newBestPosted);
    ASSERT_EQ(hostCalls("postBestScore"), 1);
    EXPECT_EQ(hostCalls("updateTopScoreLeaderboard"), 1);
    for (const engine::HostCall& call : host.calls()) {
        if (call.method == "postBestScore" || call.method == "updateTopScoreLeaderboard") {
            EXPECT_EQ(call.args, std::vector<int>{805});
        }
    }
    EXPECT_EQ(MissionsManager::getInstance()->taskProgress[1], 1);
    // The store keeps its best score: the game-over screen stores a new one.
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::BestScore).intValue(), 800);
    EXPECT_EQ(hud->getRaceLabel()->getTag(), 0);
    EXPECT_EQ(hud->getRaceRemaining(), 3000 - 805);

    // Past the top friend the race stops at 0.
    flyTo(3001);
    EXPECT_FALSE(hud->isRaceActive());
    EXPECT_EQ(hud->getRaceLabel()->getString(), "0");
    EXPECT_EQ(hostCalls("postBestScore"), 2);
    flyTo(4000);
    EXPECT_EQ(hostCalls("postBestScore"), 2);
}

TEST_F(HUDFriendsRaceTest, TheFriendsPictureNeedsALoggedInUserANameAndTheFile) {
    struct Case {
        bool loggedIn, named, downloaded, shown;
        bool leavesTheFolder = false;
    };
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
        // An id from the host that walks out of the writable folder and back
        // to a file that is there: it names no picture.
        {true, true, true, false, true},
    };
    const std::string folder = std::filesystem::path(dir).filename().string();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        std::string id = "f" + std::to_string(n++);
        if (c.leavesTheFolder) id = "../" + folder + "/" + id;
        logLines.clear();
        FtmUtil::friendsArray->removeAllObjects();
        addFriend(id, c.named ? "Zoe" : "", 90);
        if (c.downloaded) downloadPicture(id);
        DatabaseManager::setDbValueWithkey(Key::LoggedIn, c.loggedIn ? "1" : "0");
        makeHud();
        EXPECT_EQ(hud->getRacePicture() != nullptr, c.shown);
        EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                                [](const std::string& line) {
                                    return line.find("cannot name a picture") != std::string::npos;
                                }),
                  c.leavesTheFolder ? 1 : 0);
        EXPECT_EQ(hud->getRaceLabel()->getString(), "90");
        if (c.shown) {
            EXPECT_NE(dynamic_cast<MaskedSprite*>(hud->getRacePicture()), nullptr);
            EXPECT_EQ(hud->getRacePicture()->getPosition(), hud->getRaceFrame()->getPosition());
        }
        // The race goes on without a picture.
        flyTo(100);
        EXPECT_FALSE(hud->isRaceActive());
    }
}

TEST_F(HUDFriendsRaceTest, ALeaderboardRefilledDuringTheRunStaysInRange) {
    DatabaseManager::setDbValueWithkey(Key::BestScore, "0");
    addFriend("a1", "Ann", 300);
    addFriend("b1", "Bob", 200);
    addFriend("c1", "Cy", 100);
    makeHud();
    EXPECT_EQ(hud->getRaceLabel()->getTag(), 2);
    // The host empties the list and sends a shorter one.
    FtmUtil::friendsArray->removeAllObjects();
    addFriend("a1", "Ann", 300);
    flyTo(150);
    EXPECT_EQ(hud->getRaceLabel()->getTag(), 0);
    EXPECT_EQ(hud->getRaceRemaining(), 150);
    FtmUtil::friendsArray->removeAllObjects();
    flyTo(400);
    EXPECT_FALSE(hud->isRaceActive());
}
