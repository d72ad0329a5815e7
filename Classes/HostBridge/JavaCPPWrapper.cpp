/*
 * Turns the game's requests into host calls: each names a static Java method and its JNI
 * signature, packs any int arguments into a HostCall and hands it to the platform's host-call
 * object. The public methods funnel through two private helpers, one per Java class, so the class
 * name is chosen in one place. Nothing comes back from these calls; answers arrive through
 * HostCallbacks. The flags on the shared object link the two directions, and the stored log-in
 * state decides whether a score adjustment is requested at all.
 */
#include "HostBridge/JavaCPPWrapper.h"

#include <utility>

#include "Common/StoredKeys.h"
#include "Persistence/DatabaseManager.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/platform.h"

JavaCPPWrapper* JavaCPPWrapper::m_mySingleton = nullptr;

JavaCPPWrapper* JavaCPPWrapper::sharedUtil() {
    // The constructor is private, so this one object holds the flags that requests set here and
    // that other code reads later.
    if (!m_mySingleton) m_mySingleton = new JavaCPPWrapper();
    return m_mySingleton;
}

// The signature must agree with `args`: one entry for each I, and V as the return type because the
// call is made with callStaticVoid. For example, "(II)V" goes with {kind, n}, and "()V" with the
// default empty list.
void JavaCPPWrapper::callHalvorin(const char* method, const char* signature, std::vector<int> args) {
    engine::Platform::hostCalls().callStaticVoid(
        engine::HostCall{halvorinClass, method, signature, std::move(args)});
}

void JavaCPPWrapper::callParseManager(const char* method, const char* signature, std::vector<int> args) {
    engine::Platform::hostCalls().callStaticVoid(
        engine::HostCall{parseManagerClass, method, signature, std::move(args)});
}

void JavaCPPWrapper::emailUsPop() { callHalvorin("sendFeedbackEmail", "()V"); }
void JavaCPPWrapper::reportAnalyticsWidhId(int a, int b) {
    callHalvorin("reportEventGoogle", "(II)V", {a, b});
}
void JavaCPPWrapper::reportAnalytics() { callHalvorin("sendAnalyticsReport", "()V"); }
void JavaCPPWrapper::showRateUsNow() { callHalvorin("showRateUsDialogue", "()V"); }

void JavaCPPWrapper::showMobAds() { callHalvorin("showAd", "()V"); }
void JavaCPPWrapper::cacheInterstitial() { callHalvorin("cacheCBInterstitial", "()V"); }
void JavaCPPWrapper::cacheVideoInterstitial() { callHalvorin("cacheCBVideoInterstitial", "()V"); }
void JavaCPPWrapper::showInterstitial() { callHalvorin("showCBInterstitial", "()V"); }
void JavaCPPWrapper::showVideoInterstitial() { callHalvorin("showCBVideoInterstitial", "()V"); }

void JavaCPPWrapper::submitScoreToGoogleLeaderBoard(int score) {
    callHalvorin("updateTopScoreLeaderboard", "(I)V", {score});
}
void JavaCPPWrapper::unlockAchievement(int n) { callHalvorin("unlockGPlusAchievement", "(I)V", {n}); }
void JavaCPPWrapper::scheduleLocalNotification(int kind, int n) {
    callHalvorin("scheduleNotification", "(II)V", {kind, n});
}
void JavaCPPWrapper::updateVersion() { callHalvorin("takeToPlayStore", "()V"); }
void JavaCPPWrapper::playVideo() { callHalvorin("showLogoVideo", "()V"); }
void JavaCPPWrapper::showGoogleLeaderBoard() { callHalvorin("gameServicesSignIn", "()V"); }
void JavaCPPWrapper::signinGPlus() { callHalvorin("singinOnStartUp", "()V"); }
void JavaCPPWrapper::killGame() { callHalvorin("killGame", "()V"); }

void JavaCPPWrapper::inviteFacebookFriends() { callHalvorin("sendAppRequestsForFb", "()V"); }

// All four fan pages share this choice. showFbFanPage(0) calls loadFbFanPage, while
// showFbFanPage(1), or any other non-zero flag, calls showSocialAwardGivenIntent whatever the
// page.
void JavaCPPWrapper::showFanPage(const char* loadMethod, int flag) {
    // The flag itself is not passed: it only picks the page.
    callHalvorin(flag == notRewardedValue ? loadMethod : "showSocialAwardGivenIntent", "()V");
}
void JavaCPPWrapper::showFbFanPage(int flag) { showFanPage("loadFbFanPage", flag); }
void JavaCPPWrapper::showTwFanPage(int flag) { showFanPage("loadTWFanPage", flag); }
void JavaCPPWrapper::showYtFanPage(int flag) { showFanPage("loadYTFanPage", flag); }
void JavaCPPWrapper::showGPlusFanPage(int flag) { showFanPage("loadGPlusFanPage", flag); }

void JavaCPPWrapper::shareScoreOnFacebook(int score) { callHalvorin("showFbShareDialog", "(I)V", {score}); }
void JavaCPPWrapper::shareScoreOnTwitter(int score) { callHalvorin("showTWShareDialog", "(I)V", {score}); }

void JavaCPPWrapper::fetchFbFriends(bool flag) {
    // Set before the call, so the flag already describes this request when its outcome arrives.
    // Passing false also drops interest in an earlier request that is still unanswered.
    friendsRequested = flag;
    callParseManager("fetchFacebookFriends", "()V");
}
void JavaCPPWrapper::postScoreOnServer(int score) { callParseManager("postBestScore", "(I)V", {score}); }
void JavaCPPWrapper::logOutUser() { callParseManager("logOut", "()V"); }
void JavaCPPWrapper::loginFacebook() {
    // A log-in counts as a friends request too, so a friends outcome that follows it is accepted.
    friendsRequested = true;
    callParseManager("loginFacebook", "()V");
}

// Read from the database on each call rather than kept in a field, so a log-out written by the
// settings popup counts at the next check.
int JavaCPPWrapper::storedLoginState() { return DatabaseManager::getDbValueForKey(Key::LoggedIn).intValue(); }

void JavaCPPWrapper::adjustHigherScores() {
    if (storedLoginState() == loggedInValue) callParseManager("adjustScoresLocally", "()V");
}

bool JavaCPPWrapper::isParseUser() {
    int state = storedLoginState();
    engine::log("LOGIN KEY %d", state);
    return state == loggedInValue;
}
