/*
 * Builds the actions that change nodes over time, alone or nested in sequences, spawns, repeats
 * and easings. A successful create() returns an idle, autoreleased action; startWithTarget() reads
 * the start values from the node, step() adds up frame time, advanceTo() takes elapsed seconds and
 * update() takes progress from 0 to 1 and writes to the node. Composites override advanceTo() to
 * hand their parts exact seconds, while easings bend the progress and call update() of the inner
 * action. stop() clears target_, so after running a part a composite looks at target_ to learn
 * whether a callback ended it.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite_frame.h"

namespace engine {

namespace {

// Frame times arrive as floats: a part whose time is reached to within this has ended.
constexpr double Tolerance = 1e-6;
// Passed to the parts of a composite that has reached its end: every part completes.
constexpr double End = std::numeric_limits<double>::infinity();

template <class T>
T* finish(T* action) {
    action->autorelease();
    return action;
}

// Lets a clone() be found by the same tag; the reverse() methods here do not carry the tag over.
template <class T>
T* tagged(T* action, int tag) {
    if (action) action->setTag(tag);
    return action;
}

template <class T>
T* cloneOf(const FiniteTimeAction* action) {
    return static_cast<T*>(action->clone());
}

float lerp(float from, float to, float t) { return t >= 1 ? to : from + (to - from) * t; }

// Rounds to the nearest step: 0 to 255 at 0.5 gives 127.5 and so 128. The clamp keeps a value
// outside 0 to 255 from wrapping round in the cast.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    if (t >= 1) return to;
    return uint8_t(std::lround(std::clamp(from + (float(to) - float(from)) * t, 0.0f, 255.0f)));
}

std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions, const char* what) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logLevel(LogLevel::Warning, "ACTIONS: null action in a %s skipped", what);
            continue;
        }
        action->retain();
        kept.push_back(action);
    }
    return kept;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->release();
    actions.clear();
}

}  // namespace

// --- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Adds the durations in double and rounds to float once, which keeps the error of long sequences
// small. Null parts are gone before the sum, and an empty sequence lasts 0 s.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->actions_ = retainAll(actions, "sequence");
    double total = 0;
    for (FiniteTimeAction* action : sequence->actions_) total += action->getDuration();
    sequence->duration_ = float(total);
    return finish(sequence);
}

Sequence::~Sequence() { releaseAll(actions_); }

// Copies the parts too: an action holds its own target and progress, so two sequences sharing one
// part would disturb each other.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(cloneOf<FiniteTimeAction>(action));
    return tagged(create(copies), tag_);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        auto* back = static_cast<FiniteTimeAction*>((*it)->reverse());
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

// Starts no part yet. Each one starts in advanceTo() when its turn comes, so it reads the position
// or scale that the part before it left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0;
    currentStarted_ = false;
}

// Only the current part can be running: earlier ones were stopped as they ended, and later ones
// have not started.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// Used when an easing supplies progress instead of seconds; 0.25 of a 2 s sequence becomes 0.5 s.
void Sequence::update(float progress) { advanceTo(double(progress) * duration_); }

// Runs as many parts as the elapsed time covers. With parts of 0.5 s and 1 s and elapsed at 0.7,
// the first gets its full 0.5 and is stopped, currentStart_ becomes 0.5, and the second starts and
// gets 0.2. A part of 0 s, such as a call, completes as soon as it is reached. Parts that have
// ended are not run again, even if elapsed goes back.
void Sequence::advanceTo(double elapsed) {
    // At the end the time becomes infinite, so rounding in the float duration_ cannot leave the
    // last part short of its own end.
    if (elapsed + Tolerance >= duration_) elapsed = End;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double local = elapsed - currentStart_;
        const double duration = action->getDuration();
        if (local + Tolerance < duration) {
            action->advanceTo(local);
            return;
        }
        // This part ends now; what is left of the frame goes to the next one.
        action->advanceTo(duration);
        if (!target_) return;  // a callback stopped the sequence
        action->stop();
        currentStarted_ = false;
        currentStart_ += duration;
        ++current_;
    }
}

// --- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->actions_ = retainAll(actions, "spawn");
    float longest = 0;
    for (FiniteTimeAction* action : spawn->actions_) longest = std::max(longest, action->getDuration());
    spawn->duration_ = longest;
    return finish(spawn);
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : actions_) copies.push_back(cloneOf<FiniteTimeAction>(action));
    return tagged(create(copies), tag_);
}

// Reverses each part on its own. They still start together, so a shorter part runs at the
// beginning of the reversed spawn, not at its end.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        auto* back = static_cast<FiniteTimeAction*>(action->reverse());
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

// The parts all read their start values here, before any of them updates the node.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

// Skips parts that advanceTo() has already stopped. finished_ is empty before the first start,
// hence the second bound. An entry is set before its stop(), so a nested call does not stop the
// part twice.
void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float progress) { advanceTo(double(progress) * duration_); }

// Parts end on their own time: with 0.2 s and 1 s at elapsed 0.5, the first gets 0.2, is marked
// finished and stopped, and the second gets 0.5.
void Spawn::advanceTo(double elapsed) {
    if (elapsed + Tolerance >= duration_) elapsed = End;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double duration = action->getDuration();
        if (elapsed + Tolerance < duration) {
            action->advanceTo(elapsed);
            continue;
        }
        action->advanceTo(duration);
        if (!target_) return;
        finished_[i] = true;
        action->stop();
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logLevel(LogLevel::Error, "ACTIONS: cannot repeat a null action");
        return nullptr;
    }
    auto* repeat = new Repeat();
    action->retain();
    repeat->inner_ = action;
    repeat->times_ = times;
    // With times at 0 the duration is 0 too, and the action ends without ever starting its inner
    // one.
    repeat->duration_ = float(double(action->getDuration()) * times);
    return finish(repeat);
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return tagged(create(cloneOf<FiniteTimeAction>(inner_), times_), tag_); }

Repeat* Repeat::reverse() const {
    auto* back = static_cast<FiniteTimeAction*>(inner_->reverse());
    return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float progress) { advanceTo(double(progress) * duration_); }

// Round n begins at n times the inner duration, computed afresh and not summed up. With an inner
// 0.5 s, 3 rounds and elapsed at 1.2, rounds 0 and 1 complete and round 2 gets 0.2. The inner
// action starts anew for each round, so a MoveBy goes on from where the last round left the node.
void Repeat::advanceTo(double elapsed) {
    // An inner action of 0 s gets here on the first step, and its rounds all run in that one
    // frame.
    if (elapsed + Tolerance >= duration_) elapsed = End;
    const double duration = inner_->getDuration();
    while (target_ && done_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        const double local = elapsed - duration * done_;
        if (local + Tolerance < duration) {
            inner_->advanceTo(local);
            return;
        }
        inner_->advanceTo(duration);
        if (!target_) return;
        inner_->stop();
        innerRunning_ = false;
        ++done_;
    }
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logLevel(LogLevel::Error, "ACTIONS: cannot repeat a null action");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->inner_ = action;
    return finish(repeat);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return tagged(create(cloneOf<ActionInterval>(inner_)), tag_); }

RepeatForever* RepeatForever::reverse() const {
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    return back ? create(back) : nullptr;
}

// elapsed_ counts the seconds inside the current round, not since the start.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    elapsed_ += dt;
    const double duration = inner_->getDuration();
    // The loop below would never end for a duration of 0, since taking 0 off elapsed_ makes no
    // headway.
    if (duration <= Tolerance) {
        // Nothing to wait for (or less than the rounding of the frame time):
        // one round per frame.
        inner_->advanceTo(0);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        elapsed_ = 0;
        return;
    }
    // A long frame can cover several rounds: 1.2 s with an inner 0.5 s ends two of them, and the
    // third gets 0.2.
    while (target_) {
        if (elapsed_ + Tolerance < duration) {
            inner_->advanceTo(elapsed_);
            return;
        }
        // The round ends; the time left over starts the next one.
        inner_->advanceTo(duration);
        if (!target_) return;
        inner_->stop();
        // A round may end up to Tolerance early; the difference is then slightly negative and is
        // raised to 0.
        elapsed_ = std::max(0.0, elapsed_ - duration);
        inner_->startWithTarget(target_);
    }
}

// --- DelayTime

DelayTime* DelayTime::create(float duration) {
    auto* delay = new DelayTime();
    delay->duration_ = duration;
    return finish(delay);
}

DelayTime* DelayTime::clone() const { return tagged(create(duration_), tag_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- Position

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* move = new MoveBy();
    move->duration_ = duration;
    move->delta_ = delta;
    return finish(move);
}

MoveBy* MoveBy::clone() const { return tagged(create(duration_, delta_), tag_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

// With a delta of 100 along x from 0, progress 0.5 puts the node at 50. If another action pushes
// it to 60, then at 0.6 start_ becomes 10 and the node goes to 70. Two MoveBy actions on one node
// therefore add up.
void MoveBy::update(float progress) {
    if (!target_) return;
    // Moves made by others meanwhile add to this one.
    start_ += target_->getPosition() - previous_;
    const Vec2 position = start_ + delta_ * progress;
    target_->setPosition(position);
    previous_ = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* move = new MoveTo();
    move->duration_ = duration;
    move->end_ = position;
    return finish(move);
}

MoveTo* MoveTo::clone() const { return tagged(create(duration_, end_), tag_); }

// Overridden so that MoveBy::reverse() is not inherited: delta_ is worked out from the node at the
// start, so an idle MoveTo has none to negate.
MoveTo* MoveTo::reverse() const {
    logLevel(LogLevel::Error, "ACTIONS: MoveTo has no reverse");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// Unlike MoveBy, this overrides moves made by others, and it writes end_ itself at the end, free
// of rounding.
void MoveTo::update(float progress) {
    if (!target_) return;
    target_->setPosition(progress >= 1 ? end_ : start_ + delta_ * progress);
}

Place* Place::create(const Vec2& position) {
    auto* place = new Place();
    place->position_ = position;
    return finish(place);
}

Place* Place::clone() const { return tagged(create(position_), tag_); }
Place* Place::reverse() const { return create(position_); }

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

// --- Scale

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* scale = new ScaleTo();
    scale->duration_ = duration;
    scale->endX_ = scaleX;
    scale->endY_ = scaleY;
    return finish(scale);
}

ScaleTo* ScaleTo::clone() const { return tagged(create(duration_, endX_, endY_), tag_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) return;
    target_->setScaleX(lerp(startX_, endX_, progress));
    target_->setScaleY(lerp(startY_, endY_, progress));
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* scale = new ScaleBy();
    scale->duration_ = duration;
    scale->byX_ = scaleX;
    scale->byY_ = scaleY;
    return finish(scale);
}

ScaleBy* ScaleBy::clone() const { return tagged(create(duration_, byX_, byY_), tag_); }

// Undoes the scaling with the inverse factors: 2 and 4 become 0.5 and 0.25.
ScaleBy* ScaleBy::reverse() const {
    if (byX_ == 0 || byY_ == 0) {
        logLevel(LogLevel::Error, "ACTIONS: a scale by 0 has no reverse");
        return nullptr;
    }
    return create(duration_, 1 / byX_, 1 / byY_);
}

// The base call comes first because the products need startX_ and startY_: a node at 2 scaled by
// 1.5 ends at 3. The ends are worked out anew at each start, so the scaling compounds inside a
// Repeat.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// --- Rotation

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* rotate = new RotateTo();
    rotate->duration_ = duration;
    rotate->end_ = degrees;
    return finish(rotate);
}

RotateTo* RotateTo::clone() const { return tagged(create(duration_, end_), tag_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The shorter way round.
    float delta = std::fmod(end_ - start_, 360.0f);
    // fmod() has dropped the full turns and kept the sign, so one correction by 360 brings the
    // difference into -180 to 180. From 350 to 10 the raw difference is -340, which becomes 20,
    // and the node turns forwards to 370.
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    delta_ = delta;
}

// After a wrapped turn the end is the same direction under another number, such as 370 for 10;
// writing end_ there would change the node's angle by a full turn.
void RotateTo::update(float progress) {
    if (!target_) return;
    // Land exactly on the angle asked for when the turn did not wrap round.
    if (progress >= 1 && delta_ == end_ - start_)
        target_->setRotation(end_);
    else
        target_->setRotation(start_ + delta_ * std::min(progress, 1.0f));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* rotate = new RotateBy();
    rotate->duration_ = duration;
    rotate->delta_ = degrees;
    return finish(rotate);
}

RotateBy* RotateBy::clone() const { return tagged(create(duration_, delta_), tag_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The angle is not shortened: 720 degrees gives two full turns.
void RotateBy::update(float progress) {
    if (target_) target_->setRotation(start_ + delta_ * progress);
}

// --- Opacity and colour

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* fade = new FadeTo();
    fade->duration_ = duration;
    fade->end_ = opacity;
    return finish(fade);
}

FadeTo* FadeTo::clone() const { return tagged(create(duration_, end_), tag_); }

// Fades begin at the opacity the node has now, so a FadeIn on a node at 200 runs from 200 to 255
// and not from 0.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, progress));
}

FadeIn* FadeIn::create(float duration) {
    auto* fade = new FadeIn();
    fade->duration_ = duration;
    fade->end_ = 255;
    return finish(fade);
}

FadeIn* FadeIn::clone() const { return tagged(create(duration_), tag_); }
// The reverse ends at 0, not at the opacity the node had before the fade.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* fade = new FadeOut();
    fade->duration_ = duration;
    fade->end_ = 0;
    return finish(fade);
}

FadeOut* FadeOut::clone() const { return tagged(create(duration_), tag_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* tint = new TintTo();
    tint->duration_ = duration;
    tint->end_ = {red, green, blue};
    return finish(tint);
}

TintTo* TintTo::clone() const { return tagged(create(duration_, end_.r, end_.g, end_.b), tag_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float progress) {
    if (!target_) return;
    target_->setColor({lerpByte(start_.r, end_.r, progress), lerpByte(start_.g, end_.g, progress),
                       lerpByte(start_.b, end_.b, progress)});
}

Blink* Blink::create(float duration, int blinks) {
    auto* blink = new Blink();
    blink->duration_ = duration;
    // At least one blink, as update() divides by blinks_.
    blink->blinks_ = std::max(1, blinks);
    return finish(blink);
}

Blink* Blink::clone() const { return tagged(create(duration_, blinks_), tag_); }
Blink* Blink::reverse() const { return create(duration_, blinks_); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

// Brings back the visibility from the start, even when the action is cut short in a hidden phase.
// It comes before the base call, which clears target_.
void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// Each blink is a slice of the progress, hidden in its first half and shown in its second. With 2
// blinks a slice is 0.5: progress 0.1 hides the node, 0.3 shows it, and 0.6 leaves 0.1 and hides
// it again.
void Blink::update(float progress) {
    if (!target_) return;
    if (progress >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    const float slice = 1.0f / float(blinks_);
    target_->setVisible(std::fmod(progress, slice) > slice / 2);
}

// --- Frames

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logLevel(LogLevel::Error, "ACTIONS: cannot animate without an animation");
        return nullptr;
    }
    auto* animate = new Animate();
    animation->retain();
    animate->animation_ = animation;
    animate->duration_ = animation->getDuration();
    return finish(animate);
}

Animate::~Animate() {
    if (originalFrame_) originalFrame_->release();
    if (animation_) animation_->release();
}

Animate* Animate::clone() const { return tagged(create(animation_), tag_); }

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Animation* back =
        Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    // The restore flag is not among the arguments of the factory call above, so it is copied
    // separately.
    back->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(back);
}

// shown_ starts at an index no frame has, so the first showFrame() does set its frame. An original
// frame still held from an earlier run is released before a new one is read.
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = static_cast<std::size_t>(-1);
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    if (animation_->getRestoreOriginalFrame()) {
        originalFrame_ = target->getSpriteFrame();
        if (originalFrame_) originalFrame_->retain();
    }
}

// The frame is put back before release(), which could free it, and before the base call, which
// clears target_.
void Animate::stop() {
    if (target_ && originalFrame_) target_->setSpriteFrame(originalFrame_);
    if (originalFrame_) originalFrame_->release();
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float progress) { advanceTo(double(progress) * duration_); }

// Works in seconds instead of progress. With 3 frames of 0.1 s, 0.25 s gives frame 2; when the
// duration covers several passes, 0.45 s gives 4 % 3 = 1. Tolerance lets a frame appear when the
// time is a rounding error short of its start.
void Animate::advanceTo(double elapsed) {
    const std::size_t count = animation_->getFrames().size();
    const double delay = animation_->getDelayPerUnit();
    if (count == 0 || !target_) return;
    std::size_t index = count - 1;
    // Frame i shows from i × delay on; at the very end the last frame stays.
    if (delay > 0 && elapsed + Tolerance < duration_) {
        index = std::size_t(std::floor((elapsed + Tolerance) / delay)) % count;
    }
    showFrame(index);
}

// Writes to the node only when the index changes, so a frame set by other code stays until then.
void Animate::showFrame(std::size_t index) {
    if (index == shown_) return;
    shown_ = index;
    target_->setSpriteFrame(animation_->getFrames()[index]);
}

// --- Instant actions

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* call = new CallFunc();
    call->function_ = std::move(function);
    return finish(call);
}

CallFunc* CallFunc::clone() const { return tagged(create(function_), tag_); }
CallFunc* CallFunc::reverse() const { return create(function_); }

// The function may stop this action or the composite around it, which is why composites look at
// target_ after each part.
void CallFunc::update(float) {
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* call = new CallFuncN();
    call->function_ = std::move(function);
    return finish(call);
}

CallFuncN* CallFuncN::clone() const { return tagged(create(function_), tag_); }
CallFuncN* CallFuncN::reverse() const { return create(function_); }

void CallFuncN::update(float) {
    if (function_ && target_) function_(target_);
}

Show* Show::create() { return finish(new Show()); }
Show* Show::clone() const { return tagged(create(), tag_); }
// Show and Hide are each other's reverse; neither remembers whether the node was visible before.
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return finish(new Hide()); }
Hide* Hide::clone() const { return tagged(create(), tag_); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return finish(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return tagged(create(), tag_); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create() { return finish(new RemoveSelf()); }
RemoveSelf* RemoveSelf::clone() const { return tagged(create(), tag_); }
RemoveSelf* RemoveSelf::reverse() const {
    logLevel(LogLevel::Error, "ACTIONS: RemoveSelf has no reverse");
    return nullptr;
}

void RemoveSelf::update(float) {
    if (!target_) return;
    // Removal clears target_ through stop(), so the node is kept in a local variable.
    Node* target = target_;
    // Removal stops this very action; keep the node alive until the end of the frame.
    target->retain();
    target->autorelease();
    target->removeFromParentAndCleanup(true);
}

// --- Easing

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

// Takes over the inner duration, so easing changes the pace but not the length. On false the
// caller deletes the ease, whose destructor accepts a null inner_.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logLevel(LogLevel::Error, "ACTIONS: cannot ease a null action");
        return false;
    }
    action->retain();
    inner_ = action;
    duration_ = action->getDuration();
    return true;
}

// The inner action is started for its start values but gets no step() from the ease; the update()
// methods below drive it by progress.
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->rate_ = rate;
    return finish(ease);
}

EaseIn* EaseIn::clone() const { return tagged(create(cloneOf<ActionInterval>(inner_), rate_), tag_); }

// The reversed action gets the inverse rate, 2 becoming 0.5, so it starts fast where the original
// starts slowly.
EaseIn* EaseIn::reverse() const {
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    return back ? create(back, 1 / rate_) : nullptr;
}

// A rate above 1 gives a slow start: with 2, progress 0.5 becomes 0.25, while 1 stays 1 and the
// inner action still reaches its end.
void EaseIn::update(float progress) { inner_->update(std::pow(progress, rate_)); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->rate_ = rate;
    return finish(ease);
}

EaseOut* EaseOut::clone() const { return tagged(create(cloneOf<ActionInterval>(inner_), rate_), tag_); }

EaseOut* EaseOut::reverse() const {
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    return back ? create(back, 1 / rate_) : nullptr;
}

// The inverse exponent of EaseIn: with rate 2, progress 0.25 becomes 0.5, a quick start and a slow
// finish.
void EaseOut::update(float progress) { inner_->update(std::pow(progress, 1 / rate_)); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseInOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->rate_ = rate;
    return finish(ease);
}

EaseInOut* EaseInOut::clone() const { return tagged(create(cloneOf<ActionInterval>(inner_), rate_), tag_); }

// The curve is symmetric about its middle, so the rate is kept, where EaseIn and EaseOut invert
// theirs.
EaseInOut* EaseInOut::reverse() const {
    auto* back = static_cast<ActionInterval*>(inner_->reverse());
    return back ? create(back, rate_) : nullptr;
}

// Two mirrored halves meet at 0.5. With rate 2, progress 0.25 gives t = 0.5 and a result of 0.125;
// progress 0.75 gives t = 1.5 and 1 - 0.5 × 0.25 = 0.875.
void EaseInOut::update(float progress) {
    float t = progress * 2;
    inner_->update(t < 1 ? 0.5f * std::pow(t, rate_) : 1 - 0.5f * std::pow(2 - t, rate_));
}

}  // namespace engine
