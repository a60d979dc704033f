/*
 * Binds the weapon tuning record to its authored JSON keys, one line per member. Nothing is
 * computed or range-checked here; the values are used as they were read.
 */
#include "game/core/WeaponConfig.h"

namespace game {

// A member's default comes from its initializer in the struct, so a key absent from the file is
// meant to leave, for example, ComboCount at 3. Renaming a key here means changing the authored
// files with it.
void WeaponConfig::Fields(engine::RecordFields<WeaponConfig>& f) {
    f.Add("FireDelay", &WeaponConfig::FireDelay);
    f.Add("FireCountPerAttack", &WeaponConfig::FireCountPerAttack);
    f.Add("FireAttackCooldown", &WeaponConfig::FireAttackCooldown);
    f.Add("AIManualShotsScale", &WeaponConfig::AIManualShotsScale);
    f.Add("AIMaxRangeScale", &WeaponConfig::AIMaxRangeScale);
    f.Add("Damage", &WeaponConfig::Damage);
    f.Add("ArmorPenetration", &WeaponConfig::ArmorPenetration);
    f.Add("UpdateAimTarget", &WeaponConfig::UpdateAimTarget);
    f.Add("AimPrediction", &WeaponConfig::AimPrediction);
    f.Add("AimPredictionHeight", &WeaponConfig::AimPredictionHeight);
    f.Add("CrossHairSize", &WeaponConfig::CrossHairSize);
    // The key repeats the member's spelling letter for letter, and authored files have to match
    // it.
    f.Add("ShakeAmmount", &WeaponConfig::ShakeAmmount);
    f.Add("ShakeDuration", &WeaponConfig::ShakeDuration);
    f.Add("ShakeOnHit", &WeaponConfig::ShakeOnHit);
    f.Add("ShakeOnHitOnlyIfVictim", &WeaponConfig::ShakeOnHitOnlyIfVictim);
    f.Add("ShakeOnHitAmmount", &WeaponConfig::ShakeOnHitAmmount);
    f.Add("ShakeOnHitDuration", &WeaponConfig::ShakeOnHitDuration);
    // This value and ReloadConfig are nested records with types of their own, so their inner keys
    // are defined by those types.
    f.Add("AimSwipeConfig", &WeaponConfig::AimSwipeConfig);
    f.Add("ReloadConfig", &WeaponConfig::ReloadConfig);
    f.Add("BarrelCollisionCheckDistance", &WeaponConfig::BarrelCollisionCheckDistance);
    // Weapon::OnValidate reports a range left at 0 for both ends, and the description text prints
    // the same two numbers.
    f.Add("Range", &WeaponConfig::Range);
    f.Add("ComfortRange", &WeaponConfig::ComfortRange);
    f.Add("ExtraAudioDistance", &WeaponConfig::ExtraAudioDistance);
    f.Add("CrawlingDistance", &WeaponConfig::CrawlingDistance);
    f.Add("CanGoMelee", &WeaponConfig::CanGoMelee);
    f.Add("ComboCount", &WeaponConfig::ComboCount);
    f.Add("LookAtConfigOverride", &WeaponConfig::LookAtConfigOverride);
    f.Add("DropOnDeath", &WeaponConfig::DropOnDeath);
    f.Add("MeleeRadiusScale", &WeaponConfig::MeleeRadiusScale);
}

}  // namespace game
