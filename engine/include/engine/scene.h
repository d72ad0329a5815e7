// The root of what the director shows: a node the size of the design
// resolution whose bottom-left corner sits at its position.
#pragma once

#include "engine/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // True for scenes that carry another scene in (the director then leaves
    // entering and leaving to them).
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
};

}  // namespace engine
