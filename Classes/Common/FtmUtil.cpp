/*
 * Keeps the state that screens and runs share, with the helpers that reset it, score a run, draw
 * random numbers, scale pictures, save friends' pictures and look up power-up times and prices.
 * The resets are layered: `resetSession` calls `resetRun`, which calls `resetFlightFlags`, and the
 * session then overrides the values that only a starting run needs. Power-up times are read from
 * the stored upgrade levels on each call, so a new level counts from the next query.
 */
#include "Common/FtmUtil.h"

#include <cstdint>
#include <limits>

#include "Common/SpeedSchedule.h"
#include "Common/StoredKeys.h"
#include "Economy/Prices.h"
#include "HostBridge/Friend.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Persistence/DatabaseManager.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/picture_store.h"
#include "engine/random.h"

FtmUtil* FtmUtil::sharedUtil() {
    static FtmUtil* instance = new FtmUtil();
    return instance;
}

FtmUtil::FtmUtil() {
    friendsArray = engine::Array::create();
    friendsArray->retain();
    friendsNames = engine::Dictionary::create();
    friendsNames->retain();
}

FtmUtil::~FtmUtil() {
    friendsArray->release();
    friendsNames->release();
    // Null again, so that the checks in `resetSession` skip the lists instead of touching released
    // ones.
    friendsArray = nullptr;
    friendsNames = nullptr;
}

void FtmUtil::resetFlightFlags() {
    isMagnetPowerUp = false;
    isMultiplierPowerUp = false;
    isRedCoinsPowerUp = false;
    isBoosterPowerUp = false;
    isPowerUpActive = false;
    isCrashed = false;
}

void FtmUtil::resetRun() {
    gameState = 3;
    scrollSpeed = SpeedSchedule::StartSpeed;
    skyTransitionTime = 0.65f;
    distance = 0;
    coins = 0;
    // Whatever still waits in these two counts is dropped, so it must be stored before a new run
    // is reset.
    persistedDistance = 0;
    persistedCoins = 0;
    // Must be cleared together with `persistedCoins`: a leftover 5 would make the next
    // `settleRedBonus` take the new run's count from 0 to -5.
    redBonus = 0;
    coinPos = engine::Vec2();
    resetFlightFlags();
    isPowerUpDisabled = true;
    isRemoveBoosterFromPause = false;
    isPauseFromDelegate = false;
    isInfoPopUp = false;
    isUserInGamePlay = true;
}

// The distance and coins are left alone, so `runScore` still answers for the run that just ended.
void FtmUtil::endRun() {
    isUserInGamePlay = false;
    isCrashed = false;
    gameState = 3;
}

void FtmUtil::resetSession() {
    screenWidth = 960;
    screenHeight = 640;
    isNexus_9 = isDeviceIpad = isIphone_5 = isIphone_4 = isIpad = false;

    // What a run resets, as a launch finds it: at rest, out of play, power-ups allowed.
    resetRun();
    // These lines must follow `resetRun`, which sets the start speed, refuses power-ups and marks
    // a run as in play.
    scrollSpeed = 0;
    isPowerUpDisabled = false;
    isUserInGamePlay = false;
    pX = pY = 0;
    isDesignStarted = false;
    previousDesignId = 0;

    isRelicTutorial = false;
    isSplash = false;
    isFromPause = false;
    isUIAssestsLoaded = false;
    isInGameAssestsLoaded = false;
    isBadgesShown = false;
    gameOverCount = 0;
    isNewVersion = false;
    andUserState = -1;
    statusCode = 0;
    // Both lists are null until `sharedUtil` has run once, and a session may be reset before that.
    if (friendsArray) friendsArray->removeAllObjects();
    if (friendsNames) friendsNames->removeAllObjects();
}

int FtmUtil::runScore() {
    // Summed in a wider type, because two ints can overflow: 2,000,000,000 plus 1,000,000,000 is
    // answered as 2,147,483,647.
    const long long sum = (long long)distance + coins;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(sum);
}

void FtmUtil::settleRedBonus() {
    // With 30 coins waiting and a bonus of 4, 26 remain. Clearing the bonus makes a second call
    // harmless, so both callers' moments may follow each other.
    persistedCoins -= redBonus;
    redBonus = 0;
}

int FtmUtil::getRandomNumber(int low, int high) {
    if (high < low) {
        engine::logLevel(engine::LogLevel::Warning,
                         "FTMUTIL: getRandomNumber(%d, %d) has an empty range; answering %d", low, high, low);
        return low;
    }
    // Unsigned arithmetic: the span of the whole int range is 2^32, which wraps to 0.
    const uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    uint32_t r = engine::RandomSource::shared().next32();
    // For -3 to 2 the span is 6, the remainder is 0 to 5, and adding `low` wraps back to -3 to 2.
    // A span of 0 means every int is allowed, so the raw number is used and a division by zero
    // avoided.
    if (span != 0) r %= span;
    return static_cast<int>(static_cast<uint32_t>(low) + r);
}

void FtmUtil::sendReport(int event, int value) {
    JavaCPPWrapper::sharedUtil()->reportAnalyticsWidhId(event, value);
}

void FtmUtil::onImageDownLoaded(engine::HttpClient* client, const engine::HttpResponse* response) {
    if (!client || !response) return;
    engine::log("response code: %d", int(response->statusCode));
    const std::string& file = response->tag;
    if (!response->succeeded) {
        engine::logLevel(engine::LogLevel::Error, "FRIENDS: no picture \"%s\": %s", file.c_str(),
                         response->error.c_str());
        return;
    }
    // The tag is a picture file name made from a friend's id; anything else
    // could name a file outside the writable folder.
    const std::string suffix = ".png";
    // The name must survive a round trip: without its suffix it goes through `Friend::pictureFile`
    // and has to come back identical. The size test comes first, since it refuses a bare ".png"
    // and keeps the subtraction below from wrapping on shorter names.
    const bool pictureName = file.size() > suffix.size() &&
                             file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                             Friend::pictureFile(file.substr(0, file.size() - suffix.size())) == file;
    if (!pictureName) {
        engine::logLevel(engine::LogLevel::Error, "FRIENDS: refusing to save a picture as \"%s\"",
                         file.c_str());
        return;
    }
    // The callback copies the name because the save may end after `response`, which owns the tag,
    // is gone.
    engine::PictureStore::saveAsRgbPng(
        response->body, engine::FileUtils::getInstance().getWritablePath() + file,
        [file](const std::string& error) {
            if (error.empty()) return;
            engine::logLevel(engine::LogLevel::Error, "FRIENDS: picture \"%s\" not saved: %s", file.c_str(),
                             error.c_str());
        });
}

namespace {

// Read on each call, so `isNexus_9` must be set before the first picture is scaled.
double yFactor() { return FtmUtil::isNexus_9 ? 0.98 : 1.1; }

}  // namespace

float FtmUtil::get_X_Scale(float v) { return static_cast<float>(static_cast<double>(v) * 0.9); }

float FtmUtil::get_Y_Scale(float v) { return static_cast<float>(static_cast<double>(v) * yFactor()); }

void FtmUtil::adjust_X_Scale(engine::Node* node) {
    if (!node) return;
    node->setScaleX(static_cast<float>(static_cast<double>(node->getScaleX()) * 0.9));
}

// Changes both axes: a node at scale 1 ends at 1.1 high (0.98 on the large class) and 0.95 wide.
// Adding `adjust_X_Scale` would narrow it further, to 0.855.
void FtmUtil::adjust_Y_Scale(engine::Node* node) {
    if (!node) return;
    node->setScaleY(static_cast<float>(static_cast<double>(node->getScaleY()) * yFactor()));
    node->setScaleX(static_cast<float>(static_cast<double>(node->getScaleX()) * 0.95));
}

void FtmUtil::adjust_X_Scale_Ipad(engine::Node*) {}

void FtmUtil::adjust_Y_Scale_Ipad(engine::Node*) {}

namespace {

// Seconds by upgrade level 0 to 6.
constexpr float MagnetTimes[] = {10, 15, 20, 25, 30, 35, 40};
constexpr float RedCoinTimes[] = {5, 7, 10, 13, 16, 20, 25};
constexpr float BoosterTimes[] = {10, 15, 20, 25, 30, 33, 36};
constexpr float MultiplierTimes[] = {10, 15, 20, 25, 30, 35, 40};
constexpr float HeadStartBoosterTime = 20;
// A sky stretch this short to enter was started by a head start.
constexpr float HeadStartTransitionBelow = 0.3f;

int storedLevel(const char* key) { return DatabaseManager::getDbValueForKey(key).intValue(); }

// The parameter type fixes the table at seven entries, so a table of another length does not
// compile.
float durationFor(const char* key, const float (&table)[7]) {
    const int level = storedLevel(key);
    // Level 3 of the booster gives 25 s; a stored 9 or -1 falls back to entry 0, 10 s.
    return table[level >= 1 && level <= 6 ? level : 0];
}

}  // namespace

float FtmUtil::getMagnetTime() { return durationFor(Key::MagnetLevel, MagnetTimes); }

float FtmUtil::getRedCoinTime() { return durationFor(Key::RedCoinsLevel, RedCoinTimes); }

float FtmUtil::getBoosterTime() {
    // The test reads the current `skyTransitionTime`: the 0.65 set by `resetRun` goes on to the
    // table, while 0.2 gives the fixed time. Ask while that value still belongs to the stretch
    // being entered.
    if (skyTransitionTime < HeadStartTransitionBelow) return HeadStartBoosterTime;
    return durationFor(Key::BoosterLevel, BoosterTimes);
}

float FtmUtil::getMultiplierTime() { return durationFor(Key::MultiplierLevel, MultiplierTimes); }

// The four costs use the same keys as the durations, so a price and its time follow one stored
// level.
int FtmUtil::getMagnetCost() { return Prices::nextUpgradePrice(Key::MagnetLevel); }

int FtmUtil::getRedCoinCost() { return Prices::nextUpgradePrice(Key::RedCoinsLevel); }

int FtmUtil::getBoosterCost() { return Prices::nextUpgradePrice(Key::BoosterLevel); }

int FtmUtil::getMultiplierCost() { return Prices::nextUpgradePrice(Key::MultiplierLevel); }
