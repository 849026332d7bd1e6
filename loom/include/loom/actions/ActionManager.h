#pragma once
// Runs the actions of every node, frame by frame.
//
// Actions added while the manager is updating start on the next frame. A node's actions are
// paused while it is off stage and go away with it. The manager does not keep nodes alive;
// a node's destructor removes its actions. During a step the target is retained, so an
// action whose callback removes its own target finishes safely.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace loom {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // retained; null marks one removed during an update
        bool paused = false;
    };

    Element* find(Node* target) const;
    void removeAt(Element& element, std::size_t index);
    void compact();

    std::vector<Element*> m_elements;  // in order of first arrival, for a repeatable order
    std::unordered_map<Node*, Element*> m_byTarget;
    struct Pending {
        Action* action;  // retained
        Node* target;
    };
    std::vector<Pending> m_pending;
    bool m_updating = false;
};

}  // namespace loom
