// Actions: changes of a node over time, run by the action manager.
//
// An action runs on one target at a time. To play the same action again
// (or on several nodes), run a copy made with clone(): the manager retains
// what it runs. Time is counted in seconds since the action started, in
// double precision, so that an action of d seconds ends on the frame whose
// accumulated time reaches d (a 0.6 s move ends after exactly 36 frames of
// 1/60 s) and composites hand the time left over to what comes next.
#pragma once

#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int InvalidTag = -1;

    // An autoreleased, not yet started copy with the same tag.
    virtual Action* clone() const = 0;
    // An autoreleased action that undoes this one; null and one log line when there is none.
    virtual Action* reverse() const;

    // Called by the action manager when the action starts on `target`.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; clears the target.
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt) = 0;
    // Progress from 0 to 1.
    virtual void update(float progress) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained (the manager keeps the target alive)
    Node* originalTarget_ = nullptr;
    int tag_ = InvalidTag;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // Brings the action to `elapsed` seconds since it started (clamped to its
    // duration). Composite actions drive their parts through this.
    virtual void advanceTo(double elapsed);

protected:
    float duration_ = 0;
};

// An action that lasts some time.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;
};

// An action that happens at once, on its first frame.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void advanceTo(double elapsed) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
