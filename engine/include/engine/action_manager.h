// Runs the actions of every node, once per frame, in the order the targets
// first got an action and, per target, the order the actions were added.
// Retains the actions it runs and their targets. Actions added while the
// manager runs start stepping on the next frame; actions stopped while it
// runs (also from an action's own callback) are not stepped again.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`; a paused target's new action waits for resume.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first action of `target` with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame of `dt` seconds.
    void update(float dt);

    // Number of actions running on all targets.
    std::size_t actionCount() const;

private:
    struct Element {
        Node* target = nullptr;        // retained while it has actions; null once dropped
        std::vector<Action*> actions;  // retained; null marks a removed slot
        std::size_t live = 0;          // non-null slots
        bool paused = false;
        bool dirty = false;  // has null slots to erase
    };
    Element* find(const Node* target) const;
    void removeSlot(Element& element, std::size_t index);
    // Erases removed slots and drops targets left without actions. Touches only
    // the elements that changed, so that clearing many nodes stays linear.
    void compact();
    void sweepDroppedElements();

    std::vector<Element*> elements_;   // in order of first action
    std::vector<std::size_t> limits_;  // per element: actions to step this frame
    std::vector<Element*> dirty_;      // elements with removed slots
    std::unordered_map<const Node*, Element*> byTarget_;
    std::size_t dropped_ = 0;  // elements in elements_ whose target was dropped
    bool updating_ = false;
};

}  // namespace engine
