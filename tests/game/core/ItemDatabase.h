#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/ITemplateLookup.h"
#include "game/core/Item.h"
#include "game/core/Provider.h"
#include "game/core/TemplateDataBase.h"
#include "tests/support/TestWorld.h"

namespace test {

// Offers the template database, as the game manager does in the game.
class TemplateLookupStub final : public engine::Behaviour, public game::ITemplateLookup {
public:
    std::shared_ptr<game::TemplateDataBase> templates = std::make_shared<game::TemplateDataBase>();
    void Awake() override { game::Provider<game::ITemplateLookup>::Set(*this); }
    game::TemplateDataBase* Templates() const override { return templates.get(); }
};

// A template database that holds the items the test adds.
class ItemDatabase {
public:
    explicit ItemDatabase(TestWorld& world) : m_lookup(world.Spawn<TemplateLookupStub>("Templates")) {}

    std::shared_ptr<game::Item> Add(std::string id, game::EquipmentSlot slot, game::ItemClass itemClass) {
        return Add(std::make_shared<game::Item>(), std::move(id), slot, itemClass);
    }
    // The same with a template of the test's own class (a weapon, for example).
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> item, std::string id, game::EquipmentSlot slot,
                           game::ItemClass itemClass) {
        item->id = std::move(id);
        item->EquipmentSlot = slot;
        item->ItemClass = itemClass;
        AddTemplate(item);
        return item;
    }
    void AddTemplate(std::shared_ptr<game::TemplateBase> added) {
        m_lookup.templates->Templates.push_back(std::move(added));
        m_lookup.templates->Build();
    }
    // Takes the template out of the database, as a content update that removed it would.
    void Remove(const std::shared_ptr<game::Item>& item) {
        std::erase(m_lookup.templates->Templates, item);
        m_lookup.templates->Build();
    }

private:
    TemplateLookupStub& m_lookup;
};

}  // namespace test
