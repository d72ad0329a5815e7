/*
 * Checks the outgoing side of the bridge: which Java class, method, signature and arguments a
 * wrapper method passes to the host. The fixture's recorder keeps the calls, and comparing the
 * complete list also catches an extra call. One test swaps the recorder for a host with handlers,
 * because it has to look at the bridge's state while the call is under way. The login test adds
 * the stored setting that decides whether a call is made at all.
 */
#include "HostBridge/JavaCPPWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/StoredKeys.h"
#include "HostBridgeFixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Class names are in the slash-separated form that JNI lookups use, and the signatures below are
// JNI descriptors: "(II)V" takes two ints and returns nothing.
const std::string kHalvorin = "com/fernox/vantorel/Halvorin";
const std::string kParse = "com/fernox/vantorel/ParseManager";

using JavaCPPWrapperTest = HostBridgeFixture;

// Method names and signatures are plain strings here, so the compiler cannot notice a mismatch
// with the Java side. The odd spellings, such as singinOnStartUp, are part of the expected value
// and must not be tidied up on one side alone.
TEST_F(JavaCPPWrapperTest, EveryOperationCallsItsHostMethodWithItsArguments) {
    struct Case {
        const char* label;
        std::function<void(JavaCPPWrapper*)> call;
        engine::HostCall expected;
    };
    const std::vector<Case> cases = {
        {"emailUsPop", [](auto* w) { w->emailUsPop(); }, {kHalvorin, "sendFeedbackEmail", "()V", {}}},
        {"reportAnalyticsWidhId",
         [](auto* w) { w->reportAnalyticsWidhId(35, 1); },
         {kHalvorin, "reportEventGoogle", "(II)V", {35, 1}}},
        {"reportAnalytics",
         [](auto* w) { w->reportAnalytics(); },
         {kHalvorin, "sendAnalyticsReport", "()V", {}}},
        {"showRateUsNow", [](auto* w) { w->showRateUsNow(); }, {kHalvorin, "showRateUsDialogue", "()V", {}}},
        {"showMobAds", [](auto* w) { w->showMobAds(); }, {kHalvorin, "showAd", "()V", {}}},
        {"submitScoreToGoogleLeaderBoard",
         [](auto* w) { w->submitScoreToGoogleLeaderBoard(98765); },
         {kHalvorin, "updateTopScoreLeaderboard", "(I)V", {98765}}},
        {"unlockAchievement",
         [](auto* w) { w->unlockAchievement(4); },
         {kHalvorin, "unlockGPlusAchievement", "(I)V", {4}}},
        {"scheduleLocalNotification",
         [](auto* w) { w->scheduleLocalNotification(3, 12); },
         {kHalvorin, "scheduleNotification", "(II)V", {3, 12}}},
        {"updateVersion", [](auto* w) { w->updateVersion(); }, {kHalvorin, "takeToPlayStore", "()V", {}}},
        {"playVideo", [](auto* w) { w->playVideo(); }, {kHalvorin, "showLogoVideo", "()V", {}}},
        {"showGoogleLeaderBoard",
         [](auto* w) { w->showGoogleLeaderBoard(); },
         {kHalvorin, "gameServicesSignIn", "()V", {}}},
        {"signinGPlus", [](auto* w) { w->signinGPlus(); }, {kHalvorin, "singinOnStartUp", "()V", {}}},
        {"inviteFacebookFriends",
         [](auto* w) { w->inviteFacebookFriends(); },
         {kHalvorin, "sendAppRequestsForFb", "()V", {}}},
        {"killGame", [](auto* w) { w->killGame(); }, {kHalvorin, "killGame", "()V", {}}},
        {"cacheInterstitial",
         [](auto* w) { w->cacheInterstitial(); },
         {kHalvorin, "cacheCBInterstitial", "()V", {}}},
        {"cacheVideoInterstitial",
         [](auto* w) { w->cacheVideoInterstitial(); },
         {kHalvorin, "cacheCBVideoInterstitial", "()V", {}}},
        {"showInterstitial",
         [](auto* w) { w->showInterstitial(); },
         {kHalvorin, "showCBInterstitial", "()V", {}}},
        {"showVideoInterstitial",
         [](auto* w) { w->showVideoInterstitial(); },
         {kHalvorin, "showCBVideoInterstitial", "()V", {}}},
        {"shareScoreOnFacebook",
         [](auto* w) { w->shareScoreOnFacebook(1234); },
         {kHalvorin, "showFbShareDialog", "(I)V", {1234}}},
        {"shareScoreOnTwitter",
         [](auto* w) { w->shareScoreOnTwitter(4321); },
         {kHalvorin, "showTWShareDialog", "(I)V", {4321}}},
        {"fetchFbFriends",
         [](auto* w) { w->fetchFbFriends(true); },
         {kParse, "fetchFacebookFriends", "()V", {}}},
        {"postScoreOnServer",
         [](auto* w) { w->postScoreOnServer(2500); },
         {kParse, "postBestScore", "(I)V", {2500}}},
        {"logOutUser", [](auto* w) { w->logOutUser(); }, {kParse, "logOut", "()V", {}}},
        {"loginFacebook", [](auto* w) { w->loginFacebook(); }, {kParse, "loginFacebook", "()V", {}}},
    };
    for (const Case& c : cases) {
        // Without this the recorder would still hold the previous row's call, and the comparison
        // with a single expected element would fail from the second row on.
        host_.clear();
        c.call(JavaCPPWrapper::sharedUtil());
        EXPECT_THAT(host_.calls(), ElementsAre(c.expected)) << c.label;
    }
}

// A flag of 0 opens the page through its own load method. With 1 or -3 all four pages share the
// same award method, so the negative value shows that the test is for non-zero and not for
// positive.
TEST_F(JavaCPPWrapperTest, FanPagesOpenUntilRewardedThenShowTheAward) {
    struct Case {
        void (JavaCPPWrapper::*show)(int);
        const char* loadMethod;
    };
    for (const Case& c : {Case{&JavaCPPWrapper::showFbFanPage, "loadFbFanPage"},
                          Case{&JavaCPPWrapper::showTwFanPage, "loadTWFanPage"},
                          Case{&JavaCPPWrapper::showYtFanPage, "loadYTFanPage"},
                          Case{&JavaCPPWrapper::showGPlusFanPage, "loadGPlusFanPage"}}) {
        for (auto [flag, method] : {std::pair<int, const char*>{0, c.loadMethod},
                                    {1, "showSocialAwardGivenIntent"},
                                    {-3, "showSocialAwardGivenIntent"}}) {
            host_.clear();
            (JavaCPPWrapper::sharedUtil()->*c.show)(flag);
            EXPECT_THAT(host_.calls(), ElementsAre(engine::HostCall{kHalvorin, method, "()V", {}}))
                << c.loadMethod << " flag " << flag;
        }
    }
}

// The final flag alone could not prove the order. The handler runs inside the host call and notes
// the flag at that moment, so setting it after the call would record a stale value.
TEST_F(JavaCPPWrapperTest, FriendsRequestsSetTheFlagBeforeTheHostIsAsked) {
    engine::HandlerHostCalls host;
    std::vector<bool> seen;
    auto record = [&](const engine::HostCall&) {
        seen.push_back(JavaCPPWrapper::sharedUtil()->friendsRequested);
    };
    host.setHandler("fetchFacebookFriends", record);
    host.setHandler("loginFacebook", record);
    // This replaces the fixture's recorder, so host_ receives nothing in this test.
    engine::Platform::setHostCalls(&host);

    JavaCPPWrapper* bridge = JavaCPPWrapper::sharedUtil();
    bridge->fetchFbFriends(true);
    bridge->fetchFbFriends(false);
    bridge->loginFacebook();
    // The middle false shows that fetchFbFriends(false) clears a request made earlier, and
    // loginFacebook then raises the flag again without taking an argument.
    EXPECT_THAT(seen, ElementsAre(true, false, true));
    EXPECT_TRUE(bridge->friendsRequested);
}

TEST_F(JavaCPPWrapperTest, LoginStateComesFromTheStoreAndGatesTheScoreAdjustment) {
    struct Case {
        const char* spk;
        bool loggedIn;
    };
    // Just the stored text "1" counts as logged in; "2" does not, although it is non-zero. The
    // store is rewritten between rows, so an answer remembered from the first row would fail the
    // second.
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"2", false}}) {
        store(Key::LoggedIn, c.spk);
        // Calls and lines from the previous row are dropped first, because the checks below
        // compare complete lists.
        host_.clear();
        takeLogs();
        EXPECT_EQ(JavaCPPWrapper::sharedUtil()->isParseUser(), c.loggedIn) << c.spk;
        EXPECT_THAT(takeLogs(), ElementsAre(std::string("LOGIN KEY ") + c.spk));
        // Asking for the login state must stay local. An empty recorder here also means that any
        // call found further down comes from adjustHigherScores.
        EXPECT_THAT(host_.calls(), IsEmpty());

        JavaCPPWrapper::sharedUtil()->adjustHigherScores();
        if (c.loggedIn) {
            EXPECT_THAT(host_.calls(),
                        ElementsAre(engine::HostCall{kParse, "adjustScoresLocally", "()V", {}}));
        } else {
            EXPECT_THAT(host_.calls(), IsEmpty()) << c.spk;
        }
    }
}

TEST_F(JavaCPPWrapperTest, AnalyticsReportsGoThroughTheWrapper) {
    // Starts from FtmUtil instead of the wrapper, and expects both numbers to reach the host
    // unchanged and in the same order.
    FtmUtil::sendReport(16, 1);
    EXPECT_THAT(host_.calls(),
                ElementsAre(engine::HostCall{kHalvorin, "reportEventGoogle", "(II)V", {16, 1}}));
}

}  // namespace
