#pragma once

#include "game/core/QueueProvider.h"

namespace game::Varnel {

// A provider of the blueprints authored on it, in the scene.
class AdditionnalQueueProvider : public QueueProvider {
public:
    std::shared_ptr<BlueprintList> addBlueprintList = std::make_shared<BlueprintList>();

    // The authored list itself (the same list object, not a copy).
    std::shared_ptr<BlueprintList> GetBlueprints() override { return addBlueprintList; }
};

}  // namespace game::Varnel
