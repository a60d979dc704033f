#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Asset.h"
#include "game/core/InventoryItem.h"
#include "game/core/Item.h"

namespace game {

// One section of a merchant's goods, an authored asset; items are named by their template file paths.
class MarketSection final : public engine::Asset {
public:
    std::string Name;
    std::vector<std::shared_ptr<Item>> Items;
    std::vector<InventoryItem> InventoryItems;
    int TagHash = 0;  // the item class, when the market groups by class

    static void Fields(engine::RecordFields<MarketSection>& f) {
        f.Add("Name", &MarketSection::Name);
        f.Add("Items", &MarketSection::Items);
        f.Add("InventoryItems", &MarketSection::InventoryItems);
        f.Add("TagHash", &MarketSection::TagHash);
    }
};

// A merchant's sections.
class MarketSectionsList final : public engine::Asset {
public:
    std::vector<std::shared_ptr<MarketSection>> Sections;
    bool Barter = false;

    static void Fields(engine::RecordFields<MarketSectionsList>& f) {
        f.Add("Sections", &MarketSectionsList::Sections);
        f.Add("Barter", &MarketSectionsList::Barter);
    }
};

}  // namespace game
