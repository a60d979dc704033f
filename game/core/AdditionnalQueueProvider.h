#pragma once

#include "engine/assets/Blueprint.h"
#include "engine/core/FieldTable.h"
#include "game/core/QueueProvider.h"

namespace game::Varnel {

// A provider of the blueprints authored on it, in the scene.
class AdditionnalQueueProvider : public QueueProvider {
public:
    // Authored as a list of blueprint paths; a path that names no blueprint is logged and left empty.
    std::shared_ptr<BlueprintList> addBlueprintList = std::make_shared<BlueprintList>();

    // The authored list itself (the same list object, not a copy).
    std::shared_ptr<BlueprintList> GetBlueprints() override { return addBlueprintList; }

    static void Fields(engine::FieldTable<AdditionnalQueueProvider>& t) {
        t.Add("addBlueprintList", &AdditionnalQueueProvider::addBlueprintList);
    }
};

}  // namespace game::Varnel
