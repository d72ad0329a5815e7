/*
 * Builds frame animations that hold one reference on each sprite frame they list, taken in
 * addSpriteFrame and given back in the destructor. createWithSpriteFrames adds its frames through
 * addSpriteFrame, and clone goes through createWithSpriteFrames, so copies keep the same balance.
 */
#include "engine/animation.h"

#include "engine/log.h"
#include "engine/sprite_frame.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

Animation* Animation::clone() const {
    Animation* copy = createWithSpriteFrames(frames_, delayPerUnit_, loops_);
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logLevel(LogLevel::Warning, "ANIMATION: null frame skipped");
        return;
    }
    frame->retain();
    frames_.push_back(frame);
}

// Multiplies left to right in double, so the two counts are never multiplied as integers: 0.5 with
// 4 frames and 3 loops gives 6.
float Animation::getDuration() const { return float(double(delayPerUnit_) * frames_.size() * loops_); }

}  // namespace engine
