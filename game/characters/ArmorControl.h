#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/core/Gender.h"
#include "game/core/Item.h"

namespace game {

// One chest armour's model group under a character, for one body (Any fits every body).
class ArmorControl : public engine::Behaviour {
public:
    std::shared_ptr<game::Item> Armor;  // authored as the armour template's content path
    game::Gender Gender = game::Gender::Male;
    bool isHidden = false;  // never offered

    static void Fields(engine::FieldTable<ArmorControl>& t) {
        t.Add("Armor", &ArmorControl::Armor);
        t.Add("Gender", &ArmorControl::Gender);
        t.Add("isHidden", &ArmorControl::isHidden);
    }
};

// One hair-style model under a character; its style is the template of the TemplateBehavior beside it.
class HairStyleControl : public engine::Behaviour {
public:
    game::Gender Gender = game::Gender::Male;

    static void Fields(engine::FieldTable<HairStyleControl>& t) {
        t.Add("Gender", &HairStyleControl::Gender);
    }
};

}  // namespace game
