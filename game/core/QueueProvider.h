#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Blueprint;
}

namespace game::Varnel {

using BlueprintList = std::vector<std::shared_ptr<engine::Blueprint>>;

// Supplies blueprints of scene objects to whoever builds a queue of them.
class QueueProvider : public engine::Behaviour {
public:
    // A new, empty list.
    virtual std::shared_ptr<BlueprintList> GetBlueprints() { return std::make_shared<BlueprintList>(); }
};

}  // namespace game::Varnel
