// Every action the game runs: moves, scales, rotations, fades, tints,
// delays, sequences, spawns, repeats, frame animations, callbacks, show,
// hide, remove-self, progress and easing.
//
// Each `create()` hands out an autoreleased action. "To" actions read the
// target's value when they start; "By" actions add to it.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action.h"
#include "engine/geometry.h"

namespace engine {

class Animation;
class SpriteFrame;

// --- Composites

// Runs its actions one after another; the time left over when one ends goes
// to the next in the same frame.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void advanceTo(double elapsed) override;

private:
    Sequence() = default;
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::size_t current_ = 0;                 // the action now running
    double currentStart_ = 0;                 // when it started
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void advanceTo(double elapsed) override;

private:
    Spawn() = default;
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void advanceTo(double elapsed) override;

private:
    Repeat() = default;
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 1;
    unsigned done_ = 0;  // rounds completed
    bool innerRunning_ = false;
};

// Repeats an interval action until stopped; its time carries over from one
// round to the next.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

private:
    RepeatForever() = default;
    ActionInterval* inner_ = nullptr;  // retained
    double elapsed_ = 0;               // within the current round
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

// --- Position

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy() = default;
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;  // where the action last put the target (moves made meanwhile by others add up)
};

// Lands exactly on `position` when it ends.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    MoveTo() = default;
    Vec2 end_;
};

// Puts the target at a point at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    Place* reverse() const override;
    void update(float progress) override;

private:
    Place() = default;
    Vec2 position_;
};

// --- Scale

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ScaleTo() = default;
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy() = default;
    float byX_ = 1, byY_ = 1;
};

// --- Rotation (degrees, clockwise positive)

// Turns the shorter way round to the angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateTo() = default;
    float end_ = 0;
    float start_ = 0;
    float delta_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    RotateBy() = default;
    float delta_ = 0;
    float start_ = 0;
};

// --- Opacity and colour

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo() = default;
    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

// To opacity 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// To opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo() = default;
    Color3B end_;
    Color3B start_;
};

// Toggles visibility `blinks` times over the duration, restoring it at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Blink() = default;
    int blinks_ = 1;
    bool originalVisible_ = true;
};

// --- Frames

// Shows the frames of an animation on a sprite, each for the animation's delay.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void advanceTo(double elapsed) override;
    Animation* getAnimation() const { return animation_; }

private:
    Animate() = default;
    void showFrame(std::size_t index);
    Animation* animation_ = nullptr;        // retained
    SpriteFrame* originalFrame_ = nullptr;  // retained while running with restore
    std::size_t shown_ = static_cast<std::size_t>(-1);
};

// --- Instant actions

// Calls a function once when reached.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float progress) override;

private:
    CallFunc() = default;
    std::function<void()> function_;
};

// Calls a function with the target once when reached.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float progress) override;

private:
    CallFuncN() = default;
    std::function<void(Node*)> function_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float progress) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float progress) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float progress) override;
};

// Removes the target from its parent (with cleanup).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float progress) override;
};

// --- Progress timers (percent 0..100)

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    ProgressTo() = default;
    float to_ = 100;
    float from_ = 0;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float progress) override;

private:
    ProgressFromTo() = default;
    float from_ = 0;
    float to_ = 100;
};

// --- Easing: reshape the progress of an interval action

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    bool initWithAction(ActionInterval* action);
    ActionInterval* inner_ = nullptr;  // retained
};

// progress^rate: starts slowly.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    EaseIn* reverse() const override;
    void update(float progress) override;

private:
    EaseIn() = default;
    float rate_ = 2;
};

// progress^(1/rate): ends slowly.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseOut* reverse() const override;
    void update(float progress) override;

private:
    EaseOut() = default;
    float rate_ = 2;
};

// Slow at both ends.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;
    void update(float progress) override;

private:
    EaseInOut() = default;
    float rate_ = 2;
};

}  // namespace engine
