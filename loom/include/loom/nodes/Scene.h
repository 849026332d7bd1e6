#pragma once
// The root of what the director runs; as large as the window.

#include "loom/nodes/Node.h"

namespace loom {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Public for the two-phase create; use create().
    Scene() = default;

protected:
};

}  // namespace loom
