/*
 * Runs actions on nodes frame by frame. Each target with live actions has one Element, found
 * through byTarget_ and walked through elements_; the manager holds a reference to the target and
 * to its actions. A removal only empties the action's slot, so the indexes of a running loop stay
 * valid when a callback adds or removes actions. compact() later closes the gaps and lets go of
 * targets left without actions, and sweepDroppedElements() frees their Elements. Both do nothing
 * while update() is running.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
    sweepDroppedElements();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logLevel(LogLevel::Error, "ACTIONS: cannot add a null action or target");
        return;
    }
    if (action->getTarget()) {
        log("ACTIONS: action is already running; run a clone() to play it again");
        return;
    }
    // The paused argument counts only when the target gets a new Element; a target that already
    // has one keeps its own flag.
    Element* element = find(target);
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        elements_.push_back(element);
        byTarget_[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    ++element->live;
    action->startWithTarget(target);
}

// Empties the slot before stop() and release(), since either can run code that comes back here and
// must not find the action again. The dirty flag puts the element into dirty_ once, however many
// slots it loses.
void ActionManager::removeSlot(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    --element.live;
    if (!element.dirty) {
        element.dirty = true;
        dirty_.push_back(&element);
    }
    if (action->getTarget()) action->stop();
    action->release();
}

// Looks up by the original target, which Action::stop() leaves in place. For an action that never
// ran it is null, and no Element has a null target.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    removeSlot(*element, std::size_t(it - element->actions.begin()));
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeSlot(*element, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) removeSlot(*element, i);
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]) removeSlot(*element, i);
    }
    compact();
}

// Called from inside update(), this only empties slots; update() compacts when its loop is over.
void ActionManager::removeAllActions() {
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e];
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i]) removeSlot(*element, i);
        }
    }
    compact();
    sweepDroppedElements();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* element = find(target)) {
        for (Action* action : element->actions) {
            if (action && action->getTag() == tag) return action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    return element ? element->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

// If an element had 2 actions at the start, one added by a callback lands at index 2 and takes its
// first step next frame. The pause flag is read before each action, so a callback that pauses its
// target also holds back the rest of its actions in this frame.
void ActionManager::update(float dt) {
    sweepDroppedElements();
    updating_ = true;
    // Elements and actions added during this frame lie past these counts.
    const std::size_t elementCount = elements_.size();
    limits_.resize(elementCount);
    for (std::size_t e = 0; e < elementCount; ++e) limits_[e] = elements_[e]->actions.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e];
        const std::size_t count = limits_[e];
        for (std::size_t i = 0; i < count && !element->paused; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            action->retain();  // it may be stopped (and dropped) by its own callback
            action->step(dt);
            // The callback may already have removed this action, and a second removal would spoil
            // the live count.
            if (element->actions[i] == action && action->isDone()) removeSlot(*element, i);
            action->release();
        }
    }
    updating_ = false;
    compact();
}

// dirty_ is swapped out first, so a nested call through release() works on a list of its own. An
// element emptied and then refilled during update() has live above 0 here and stays.
void ActionManager::compact() {
    if (updating_ || dirty_.empty()) return;
    std::vector<Element*> dirty;
    dirty.swap(dirty_);
    std::vector<Node*> freedTargets;
    for (Element* element : dirty) {
        element->dirty = false;
        std::erase(element->actions, nullptr);
        if (element->live > 0 || !element->target) continue;
        byTarget_.erase(element->target);
        freedTargets.push_back(element->target);
        element->target = nullptr;
        ++dropped_;
    }
    // Last: releasing a target can free nodes whose clean-up comes back here.
    for (Node* target : freedTargets) target->release();
}

// Elements are freed here and not in compact(), which can run nested inside a loop over elements_,
// such as the one in removeAllActions().
void ActionManager::sweepDroppedElements() {
    if (dropped_ == 0 || updating_) return;
    dropped_ = 0;
    std::erase_if(elements_, [](Element* element) {
        if (element->target) return false;
        delete element;
        return true;
    });
}

std::size_t ActionManager::actionCount() const {
    std::size_t count = 0;
    for (const Element* element : elements_) count += element->live;
    return count;
}

}  // namespace engine
