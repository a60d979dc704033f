#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "game/core/Gender.h"
#include "game/core/Item.h"

namespace game {

// A piece worn over certain chest armours (a collar, pouches): shown while the character wears one of them,
// on a body it fits.
class ArmorAttachment final : public engine::Behaviour {
public:
    std::shared_ptr<game::Item> Armor;  // shown with this armour
    bool Any = false;  // shown with any armour of ArmorList, or every armour when it is empty
    std::vector<std::shared_ptr<game::Item>> ArmorList;
    bool HideHair = false;
    game::Gender Gender = game::Gender::Any;
    engine::Handle<engine::Renderer> Renderer;  // its own, taken at creation

    static void Fields(engine::FieldTable<ArmorAttachment>& t) {
        t.Add("Armor", &ArmorAttachment::Armor);
        t.Add("Any", &ArmorAttachment::Any);
        t.Add("ArmorList", &ArmorAttachment::ArmorList);
        t.Add("HideHair", &ArmorAttachment::HideHair);
        t.Add("Gender", &ArmorAttachment::Gender);
    }

    void Awake() override { Renderer = GetComponent<engine::Renderer>(); }

    // Whether it shows over `armor` on a body of `gender`.
    bool ShowsWith(const game::Item* armor, game::Gender gender) const;
};

}  // namespace game
