#include "engine/action.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

namespace {
// Frame times arrive as floats: an action whose time is reached to within
// this has ended (36 frames of 1/60 s end a 0.6 s action).
constexpr double Tolerance = 1e-6;
}  // namespace

Action* Action::reverse() const {
    logLevel(LogLevel::Error, "ACTIONS: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }

void Action::stop() { target_ = nullptr; }

void FiniteTimeAction::advanceTo(double elapsed) {
    if (duration_ <= 0) {
        update(1);
        return;
    }
    update(float(std::clamp(elapsed / duration_, 0.0, 1.0)));
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    if (elapsed_ + Tolerance >= duration_) {
        advanceTo(duration_);
        return;
    }
    advanceTo(elapsed_);
}

bool ActionInterval::isDone() const { return elapsed_ + Tolerance >= duration_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) { advanceTo(0); }

void ActionInstant::advanceTo(double elapsed) {
    if (done_) return;
    done_ = true;
    update(1);
}

}  // namespace engine
