#pragma once

#include <memory>

#include "engine/assets/Blueprint.h"
#include "engine/assets/JsonRecord.h"

namespace game {

// One weighted object of a list spawner.
struct ObjectCreationListItem {
    float Chance = 0.0f;                        // 0..1: the chance that the entry is created
    bool IgnoreNavmesh = false;                 // created at the scatter point, on the navigation mesh or not
    std::shared_ptr<engine::Blueprint> Object;  // none: the entry creates nothing

    static void Fields(engine::RecordFields<ObjectCreationListItem>& f) {
        f.Add("Chance", &ObjectCreationListItem::Chance)
            .Add("IgnoreNavmesh", &ObjectCreationListItem::IgnoreNavmesh)
            .Add("Object", &ObjectCreationListItem::Object);
    }
};

}  // namespace game
