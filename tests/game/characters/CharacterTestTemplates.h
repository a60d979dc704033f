#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/core/Item.h"
#include "game/core/TemplateDataBase.h"
#include "tests/support/TestWorld.h"

namespace test {

// A game manager whose template database holds the items the test adds.
class ItemDatabase {
public:
    explicit ItemDatabase(TestWorld& world) : m_manager(world.Spawn<game::GameManager>("GameManager")) {
        m_manager.ItemData = std::make_shared<game::TemplateDataBase>();
    }

    std::shared_ptr<game::Item> Add(std::string id, game::EquipmentSlot slot, game::ItemClass itemClass) {
        auto item = std::make_shared<game::Item>();
        item->id = std::move(id);
        item->EquipmentSlot = slot;
        item->ItemClass = itemClass;
        m_manager.ItemData->Templates.push_back(item);
        m_manager.ItemData->Build();
        return item;
    }
    // Takes the template out of the database, as a content update that removed it would.
    void Remove(const std::shared_ptr<game::Item>& item) {
        std::erase(m_manager.ItemData->Templates, item);
        m_manager.ItemData->Build();
    }

private:
    game::GameManager& m_manager;
};

}  // namespace test
