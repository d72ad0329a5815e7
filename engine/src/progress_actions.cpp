// The progress actions live apart from the others: only programs that use
// progress timers link them (and the progress timer with them).
#include "engine/actions.h"
#include "engine/progress_timer.h"

namespace engine {

namespace {
// Gives null for a null node or one that is not a progress timer, which turns the actions below
// into no-ops on such targets.
ProgressTimer* asTimer(Node* node) { return dynamic_cast<ProgressTimer*>(node); }
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* progress = new ProgressTo();
    progress->duration_ = duration;
    progress->to_ = percent;
    progress->autorelease();
    return progress;
}

// The starting percentage is not copied, because startWithTarget reads it from the timer anew.
ProgressTo* ProgressTo::clone() const {
    ProgressTo* copy = create(duration_, to_);
    copy->setTag(tag_);
    return copy;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ProgressTimer* timer = asTimer(target);
    from_ = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float progress) {
    if (ProgressTimer* timer = asTimer(target_)) {
        // Going from 20 to 80, a progress of 0.5 sets 50. At the end the target value is used
        // directly, so rounding cannot leave the timer just short of it.
        timer->setPercentage(progress >= 1 ? to_ : from_ + (to_ - from_) * progress);
    }
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* progress = new ProgressFromTo();
    progress->duration_ = duration;
    progress->from_ = fromPercent;
    progress->to_ = toPercent;
    progress->autorelease();
    return progress;
}

ProgressFromTo* ProgressFromTo::clone() const {
    ProgressFromTo* copy = create(duration_, from_, to_);
    copy->setTag(tag_);
    return copy;
}

// Swaps the two ends, so 10 to 90 becomes 90 to 10. Unlike clone, it does not carry the tag over.
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

void ProgressFromTo::update(float progress) {
    if (ProgressTimer* timer = asTimer(target_)) {
        timer->setPercentage(progress >= 1 ? to_ : from_ + (to_ - from_) * progress);
    }
}

}  // namespace engine
