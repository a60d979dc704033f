#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Asset.h"
#include "game/core/QuestItem.h"

namespace game {

// A quest, identified by its own GUID text Id (kept outside the template database; profiles store the ids
// of completed ones). Authored files carry the class tag "Quest"; items are named by content path.
class Quest final : public engine::Asset {
public:
    std::string Id;
    std::vector<std::shared_ptr<QuestItem>> Items;          // to collect
    std::vector<std::shared_ptr<QuestItem>> CompleteItems;  // that complete it

    static void Fields(engine::RecordFields<Quest>& f) {
        f.Add("Id", &Quest::Id);
        f.Add("Items", &Quest::Items);
        f.Add("CompleteItems", &Quest::CompleteItems);
    }
};

}  // namespace game
