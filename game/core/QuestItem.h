#pragma once

#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace game {

// A thing to collect for a quest, identified by its own GUID text Id (kept outside the template database;
// profiles store the ids). Authored files carry the class tag "QuestItem" for the content check.
class QuestItem final : public engine::Asset {
public:
    std::string Id;

    static void Fields(engine::RecordFields<QuestItem>& f) { f.Add("Id", &QuestItem::Id); }
};

}  // namespace game
