/*
 * Binds a weapon template's authored fields, builds its stats text and checks its tuning. The text
 * and the check both read the damage and range held in Config, so they depend on the record having
 * been loaded first.
 */
#include "game/core/Weapon.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/InvariantNumber.h"

namespace game {

void Weapon::Fields(engine::RecordFields<Weapon>& f) {
    // Inherit brings in the item's own fields, which a weapon file holds beside the ones added
    // below.
    f.Inherit<Item>();
    f.Add("HudIcon", &Weapon::HudIcon);
    f.Add("Config", &Weapon::Config);
    f.Add("RequireAmmo", &Weapon::RequireAmmo);
    f.Add("Clip", &Weapon::Clip);
    f.Add("Ammo", &Weapon::Ammo);
    f.Add("ThreatModifier", &Weapon::ThreatModifier);
    f.Add("IsToolWeapon", &Weapon::IsToolWeapon);
}

std::string Weapon::GetDescriptionDynamic(const InventoryItem* entry) const {
    if (IsToolWeapon) return {};
    std::string text = Item::GetDescriptionDynamic(entry);
    // Each line ends in a newline, so the next can be appended directly; damage of 10 to 15 gives
    // "Damage: 10-15" with the numbers in colour.
    text += fmt::format("Damage: <color=#80FF00>{}-{}</color>\n", InvariantNumber(Config.Damage.minValue),
                        InvariantNumber(Config.Damage.maxValue));
    text += fmt::format("Range: <color=#80FF00>{}-{}</color>\n", InvariantNumber(Config.Range.Min),
                        InvariantNumber(Config.Range.Max));
    if (Config.ArmorPenetration > 0.0f)
        text +=
            fmt::format("Penetration: <color=#80FF00>{}</color>\n", InvariantNumber(Config.ArmorPenetration));
    return text;
}

bool Weapon::OnValidate() const {
    bool valid = true;
    // Only a range with both ends at 0 counts as unset, so 0 to 2 passes. Both checks run, so one
    // call can log two errors.
    if (Config.Range.Min == 0.0f && Config.Range.Max == 0.0f) {
        engine::Log::Error("Range is not set {}", name());
        valid = false;
    }
    if (Config.Damage.minValue == 0.0f && Config.Damage.maxValue == 0.0f) {
        engine::Log::Error("Damage is not set {}", name());
        valid = false;
    }
    return valid;
}

}  // namespace game
