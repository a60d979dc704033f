#include "game/characters/WeaponControl.h"

#include "engine/core/Time.h"
#include "game/characters/CharacterControl.h"

namespace game {

void WeaponControl::Fields(engine::FieldTable<WeaponControl>& t) {
    t.Add("WeaponType", &WeaponControl::WeaponType);
    t.Add("WeaponSubType", &WeaponControl::WeaponSubType);
    t.Add("WeaponClass", &WeaponControl::WeaponClass);
    t.Add("Priority", &WeaponControl::Priority);
    t.Add("Owner", &WeaponControl::Owner);
    t.Add("ShotDelay", &WeaponControl::ShotDelay);
    t.Add("BonusCritChance", &WeaponControl::BonusCritChance);
}

void WeaponControl::Awake() {
    localTransform = &transform();
    Template = GetComponent<TemplateBehavior>();
    if (!Owner) Owner = GetComponentInParent<CharacterControl>(true);
}

void WeaponControl::Start() {}

const game::Weapon* WeaponControl::Weapon() const {
    const TemplateBehavior* behavior = Template.Get();
    return behavior != nullptr ? dynamic_cast<const game::Weapon*>(behavior->Template.get()) : nullptr;
}

int WeaponControl::Clip() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr ? weapon->Clip : 0;
}

FloatRange WeaponControl::Range() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr ? weapon->Config.Range : FloatRange{};
}

float WeaponControl::ComfortRange() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr ? weapon->Config.ComfortRange : 0.0f;
}

float WeaponControl::AIEngageRange() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr ? weapon->Config.Range.Max * weapon->Config.AIMaxRangeScale : 0.0f;
}

bool WeaponControl::IsWeaponMelee() const {
    return engine::Time::time() < weaponMeleeTime;
}

bool WeaponControl::IsComboFinisher() const {
    const game::Weapon* weapon = Weapon();
    return weapon != nullptr && Combo == weapon->Config.ComboCount;
}

bool WeaponControl::HasAnyAmmo() const {
    return false;
}
bool WeaponControl::CanReload() const {
    return false;
}
bool WeaponControl::IsOutOfAmmoPerAttack() const {
    return false;
}

bool WeaponControl::IsUsing() const {
    const float now = engine::Time::time();
    return UseStartTime > 0.0f && UseEndTime > 0.0f && UseEndTime > UseStartTime && now < UseEndTime;
}

void WeaponControl::OnReset() {}
void WeaponControl::Death() {}
void WeaponControl::Fire(bool) {}
void WeaponControl::OnActivate() {}
engine::Vector3 WeaponControl::AimPrediction(const CharacterControl&, const CharacterControl&) const {
    return {};
}
void WeaponControl::OnDeactivate() {}
void WeaponControl::OnFireStart(int) {}
void WeaponControl::OnReload() {}
bool WeaponControl::OnPreattack() {
    return true;
}
void WeaponControl::OnPostAttack() {}
void WeaponControl::OnUpdate() {}
void WeaponControl::ReloadClip() {}
void WeaponControl::ReloadOne() {}
void WeaponControl::OnEventEject() {}
void WeaponControl::OnEventInject() {}
void WeaponControl::OnEventMag(int) {}
void WeaponControl::EquipAmmo() {}
bool WeaponControl::HasBarrelCollision() const {
    return false;
}
void WeaponControl::SetVisible(bool) {}
void WeaponControl::UseStart(const Item&) {}
void WeaponControl::RecoilHitReact() {}

}  // namespace game
