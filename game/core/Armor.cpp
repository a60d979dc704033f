/*
 * Registers the armour fields for reading from JSON and adds the armour's two protection values to
 * the item description.
 */
#include "game/core/Armor.h"

#include <fmt/format.h>

#include "game/core/InvariantNumber.h"

namespace game {

void Armor::Fields(engine::RecordFields<Armor>& f) {
    // Brings in the fields of the Item base, which the lines below do not list.
    f.Inherit<Item>();
    f.Add("DamageResitance", &Armor::DamageResitance);
    f.Add("DamageThreshold", &Armor::DamageThreshold);
    f.Add("DamageFX", &Armor::DamageFX);
    f.Add("ImmuneFlame", &Armor::ImmuneFlame);
}

std::string Armor::GetDescriptionDynamic(const InventoryItem* entry) const {
    std::string text = Item::GetDescriptionDynamic(entry);
    // The value is already in percent, so it is printed unscaled.
    text += fmt::format("Damage Resistance: <color=#80FF00>{}%</color>\n", InvariantNumber(DamageResitance));
    text += fmt::format("Damage Threshold: <color=#80FF00>{}</color>\n", InvariantNumber(DamageThreshold));
    return text;
}

}  // namespace game
