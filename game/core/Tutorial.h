#pragma once

#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace game {

// A step of the tutorial overlay, identified by its own GUID text Id (kept outside the template database;
// profiles store the ids of completed ones). Authored files carry the class tag "Tutorial".
class Tutorial final : public engine::Asset {
public:
    std::string Id;
    std::string Description;  // shown by the overlay

    static void Fields(engine::RecordFields<Tutorial>& f) {
        f.Add("Id", &Tutorial::Id);
        f.Add("Description", &Tutorial::Description);
    }
};

}  // namespace game
