#include "game/core/ParticleFXType.h"

#include <array>

namespace game {
namespace {

constexpr std::array<std::string_view, kParticleFXTypeCount> kNames{
    "None",
    "BloodL",
    "DirtImpact",
    "MetalImpact",
    "PlasterImpact",
    "ShotgunFire",
    "RifleFire",
    "MeleeFire",
    "BulletEjection",
    "BulletWhoosh",
    "RifleReload",
    "ShotgunReload",
    "BloodGore",
    "SniperRifleFire",
    "MinigunFire",
    "Burn",
    "BurnLarge",
    "BloodBullet",
    "KnifeFire",
    "BloodKnife",
    "BloodSword",
    "PistolFire",
    "ChainSawFire",
    "MechFireExplosion",
    "LootFX",
    "PickupLargeFX",
    "WeaponMelee",
    "GrenadeExplosion",
    "GrenadeBounceFlesh",
    "GrenadeBounceFloor",
    "BloodSaw",
    "GrenadeFire",
    "SmokeField",
    "BloodDecal",
    "DeathBlood",
    "GrenadeFragDecal",
    "MetalCollideImpact",
    "SMGFire",
    "WoodImpact",
    "CoilgunFire",
    "LaserRifleFire",
    "LaserImpact",
    "LaserWhoosh",
    "ArrowWhoosh",
};

}  // namespace

std::string_view ParticleFXTypeName(ParticleFXType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= kParticleFXTypeCount) return {};
    return kNames[static_cast<std::size_t>(index)];
}

}  // namespace game
