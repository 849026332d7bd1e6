#pragma once
// The base of every action. An action is started on a target, stepped by the action manager
// with the frame time, and stopped when done or when its target stops it.

#include "loom/base/Ref.h"

namespace loom {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action is run on a node; captures start values.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Sets the state for progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* target) { m_target = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_originalTarget = nullptr;
    Node* m_target = nullptr;  // kept alive by the action manager while the action runs
    int m_tag = kInvalidTag;
};

}  // namespace loom
