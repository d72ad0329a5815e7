/*
 * Makes one shared instance that retains the friends' array and the name dictionary, and offers
 * static helpers for random numbers, analytics reports and fitting sizes to the screen. The adjust
 * functions multiply the scale a node already has, so calling one twice compounds and setting the
 * scale afterwards discards it.
 */
#include "Shell/FtmUtil.h"

#include <cstdint>

#include "HostBridge/JavaCPPWrapper.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"

// Made on the first call; nothing here deletes it, so the two retained containers stay available
// to later callers.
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
    friendsArray = nullptr;
    friendsNames = nullptr;
}

int FtmUtil::getRandomNumber(int low, int high) {
    if (high < low) {
        engine::log("FTMUTIL: getRandomNumber(%d, %d) has an empty range; answering %d", low, high, low);
        return low;
    }
    // Unsigned arithmetic: the span of the whole int range is 2^32, which wraps to 0.
    const uint32_t span = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    uint32_t r = engine::RandomSource::shared().next32();
    // With low 5 and high 8 the span is 4: a draw of 10 leaves 2 and the answer is 7. A span of 0
    // means the full int range, where the draw is used whole because a modulo by zero is
    // undefined.
    if (span != 0) r %= span;
    return static_cast<int>(static_cast<uint32_t>(low) + r);
}

void FtmUtil::sendReport(int event, int value) {
    JavaCPPWrapper::sharedUtil()->reportAnalyticsWidhId(event, value);
}

namespace {

double yFactor() { return FtmUtil::isNexus_9 ? 0.98 : 1.1; }

}  // namespace

float FtmUtil::get_X_Scale(float v) { return static_cast<float>(static_cast<double>(v) * 0.9); }

float FtmUtil::get_Y_Scale(float v) { return static_cast<float>(static_cast<double>(v) * yFactor()); }

void FtmUtil::adjust_X_Scale(engine::Node* node) {
    if (!node) return;
    node->setScaleX(static_cast<float>(static_cast<double>(node->getScaleX()) * 0.9));
}

// Changes both axes despite its name: y by yFactor() and x by 0.95, not the 0.9 of adjust_X_Scale.
void FtmUtil::adjust_Y_Scale(engine::Node* node) {
    if (!node) return;
    node->setScaleY(static_cast<float>(static_cast<double>(node->getScaleY()) * yFactor()));
    node->setScaleX(static_cast<float>(static_cast<double>(node->getScaleX()) * 0.95));
}

void FtmUtil::adjust_X_Scale_Ipad(engine::Node*) {}

void FtmUtil::adjust_Y_Scale_Ipad(engine::Node*) {}
