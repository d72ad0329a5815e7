// The game's calls to the Android host: ads, analytics, game services, social
// log-in and sharing, reminders and the cloud back-end. Every call is a
// request to a static method of com/fernox/vantorel/Halvorin or ParseManager;
// nothing is awaited, and the answer, if any, comes back later through the
// host's callbacks (HostCallbacks.h). A method the host lacks is skipped.
#pragma once

#include <vector>

class JavaCPPWrapper {
public:
    // Created on first use, never destroyed.
    static JavaCPPWrapper* sharedUtil();

    // Halvorin: feedback, rating, analytics.
    void emailUsPop();
    // Only through FtmUtil::sendReport.
    void reportAnalyticsWidhId(int a, int b);
    void reportAnalytics();
    void showRateUsNow();

    // Halvorin: ads and interstitials.
    void showMobAds();
    void cacheInterstitial();
    void cacheVideoInterstitial();
    void showInterstitial();
    void showVideoInterstitial();

    // Halvorin: game services, sign-in, reminders, the store page, the logo video.
    void submitScoreToGoogleLeaderBoard(int score);
    void unlockAchievement(int n);
    void scheduleLocalNotification(int kind, int n);
    void updateVersion();
    void playVideo();
    void showGoogleLeaderBoard();
    void signinGPlus();
    void killGame();

    // Halvorin: social pages and sharing. A fan page opens while its reward
    // flag is `notRewardedValue`; once rewarded the host shows the award screen.
    void inviteFacebookFriends();
    void showFbFanPage(int flag);
    void showTwFanPage(int flag);
    void showYtFanPage(int flag);
    void showGPlusFanPage(int flag);
    void shareScoreOnFacebook(int score);
    void shareScoreOnTwitter(int score);

    // ParseManager: the cloud back-end and social log-in.
    // `flag` false: refresh in the background; the result is ignored.
    void fetchFbFriends(bool flag);
    void postScoreOnServer(int score);
    void logOutUser();
    void loginFacebook();
    // Asks the host only while the stored log-in state `spk` says logged in.
    void adjustHigherScores();

    // Whether the stored `spk` is `loggedInValue`; no host call.
    bool isParseUser();

    // The host's two classes, as JNI names them.
    static constexpr const char* halvorinClass = "com/fernox/vantorel/Halvorin";
    static constexpr const char* parseManagerClass = "com/fernox/vantorel/ParseManager";

    const int loggedInValue = 1;
    const int notRewardedValue = 0;
    // The friend invite of the invite mission was sent; the friends screen
    // clears it and saves the missions when it closes.
    bool friendInviteSent = false;
    // The friends-fetch result is taken only while this is set.
    bool friendsRequested = false;
    // The host's logo video has finished (once per process).
    bool logoVideoDone = false;

private:
    JavaCPPWrapper() = default;
    void callHalvorin(const char* method, const char* signature, std::vector<int> args = {});
    void callParseManager(const char* method, const char* signature, std::vector<int> args = {});
    void showFanPage(const char* loadMethod, int flag);
    // The stored log-in state `spk`.
    int storedLoginState();

    static JavaCPPWrapper* m_mySingleton;
};
