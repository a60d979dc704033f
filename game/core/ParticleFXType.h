#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/core/EnumEntry.h"

namespace game {

// The kinds of visual effect. Each kind's name is also the content path of its effect resource; stored as
// these numbers.
enum class ParticleFXType : std::int32_t {
    None = 0,
    BloodL = 1,
    DirtImpact = 2,
    MetalImpact = 3,
    PlasterImpact = 4,
    ShotgunFire = 5,
    RifleFire = 6,
    MeleeFire = 7,
    BulletEjection = 8,
    BulletWhoosh = 9,
    RifleReload = 10,
    ShotgunReload = 11,
    BloodGore = 12,
    SniperRifleFire = 13,
    MinigunFire = 14,
    Burn = 15,
    BurnLarge = 16,
    BloodBullet = 17,
    KnifeFire = 18,
    BloodKnife = 19,
    BloodSword = 20,
    PistolFire = 21,
    ChainSawFire = 22,
    MechFireExplosion = 23,
    LootFX = 24,
    PickupLargeFX = 25,
    WeaponMelee = 26,
    GrenadeExplosion = 27,
    GrenadeBounceFlesh = 28,
    GrenadeBounceFloor = 29,
    BloodSaw = 30,
    GrenadeFire = 31,
    SmokeField = 32,
    BloodDecal = 33,
    DeathBlood = 34,
    GrenadeFragDecal = 35,
    MetalCollideImpact = 36,
    SMGFire = 37,
    WoodImpact = 38,
    CoilgunFire = 39,
    LaserRifleFire = 40,
    LaserImpact = 41,
    LaserWhoosh = 42,
    ArrowWhoosh = 43,
};

// Every kind, None included, counts from 0 to kParticleFXTypeCount - 1.
inline constexpr int kParticleFXTypeCount = 44;

// The kind's name ("PistolFire"); empty for a number that is no kind.
std::string_view ParticleFXTypeName(ParticleFXType type);
std::span<const EnumEntry<ParticleFXType>> EnumEntries(ParticleFXType);

}  // namespace game
