/*
 * Holds the name tables of the core enumerations and hands them out through one EnumEntries
 * overload per enumeration. Generic code calls EnumEntries with a value of its enumeration,
 * overload resolution picks the function, and that returns a view of the matching table. The
 * tables are constants with static storage, so the views stay valid while the program runs and
 * nothing is allocated. A new enumerator has to be added in its header and in its table here, at
 * the same position.
 */
#include <array>

#include "game/core/ConditionalAction.h"
#include "game/core/CraftAnimation.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/Gender.h"
#include "game/core/ItemClass.h"
#include "game/core/ItemUseTrigger.h"
#include "game/core/LocationType.h"
#include "game/core/ParticleFXType.h"

namespace game {
namespace {

// The count is part of the type. One row too many fails to compile, but one too few compiles and
// leaves a last row with value 0 and an empty name, so raise the count and add the row together.
constexpr std::array<EnumEntry<ItemClass>, 16> kItemClassEntries{{
    {ItemClass::Consumable, "Consumable"},
    {ItemClass::Container, "Container"},
    {ItemClass::Weapon, "Weapon"},
    {ItemClass::Gem, "Gem"},
    {ItemClass::Armor, "Armor"},
    {ItemClass::Resource, "Resource"},
    {ItemClass::Ammo, "Ammo"},
    {ItemClass::TradeGoods, "TradeGoods"},
    {ItemClass::Recipe, "Recipe"},
    {ItemClass::Money, "Money"},
    {ItemClass::Quiver, "Quiver"},
    {ItemClass::Quest, "Quest"},
    {ItemClass::Key, "Key"},
    {ItemClass::Miscellaneous, "Miscellaneous"},
    {ItemClass::Glyph, "Glyph"},
    {ItemClass::Created_Item, "Created_Item"},
}};

// Values run from 0 to 22 without gaps, so here a row's index equals its value: row 16 is
// Main_Weapon. Other tables don't all have this property.
constexpr std::array<EnumEntry<EquipmentSlot>, 23> kEquipmentSlotEntries{{
    {EquipmentSlot::None, "None"},
    {EquipmentSlot::Head, "Head"},
    {EquipmentSlot::Neck, "Neck"},
    {EquipmentSlot::Shoulder, "Shoulder"},
    {EquipmentSlot::Shirt, "Shirt"},
    {EquipmentSlot::Chest, "Chest"},
    {EquipmentSlot::Belt, "Belt"},
    {EquipmentSlot::Legs, "Legs"},
    {EquipmentSlot::Feet, "Feet"},
    {EquipmentSlot::Wrist, "Wrist"},
    {EquipmentSlot::Gloves, "Gloves"},
    {EquipmentSlot::Finger_1_Top, "Finger_1_Top"},
    {EquipmentSlot::Finger_2_Bottom, "Finger_2_Bottom"},
    {EquipmentSlot::Trinket_1_Top, "Trinket_1_Top"},
    {EquipmentSlot::Trinket_2_Bottom, "Trinket_2_Bottom"},
    {EquipmentSlot::Back, "Back"},
    {EquipmentSlot::Main_Weapon, "Main_Weapon"},
    {EquipmentSlot::Secondary_Weapon, "Secondary_Weapon"},
    {EquipmentSlot::RangedThrowable, "RangedThrowable"},
    {EquipmentSlot::Tabard, "Tabard"},
    {EquipmentSlot::Ammo, "Ammo"},
    {EquipmentSlot::FirstAid, "FirstAid"},
    {EquipmentSlot::CraftUtility, "CraftUtility"},
}};

// Lists each gender a record can name, though the CharacterProfile constructor draws only the
// first two.
constexpr std::array<EnumEntry<Gender>, 7> kGenderEntries{{
    {Gender::Male, "Male"},
    {Gender::Female, "Female"},
    {Gender::Zombie, "Zombie"},
    {Gender::Mutant, "Mutant"},
    {Gender::Mech, "Mech"},
    {Gender::Creature, "Creature"},
    {Gender::Any, "Any"},
}};

// The compiler checks the enumerator but not the text beside it, so a misspelt name would go
// unnoticed until it is shown or looked up.
constexpr std::array<EnumEntry<ItemUseTrigger>, 3> kItemUseTriggerEntries{{
    {ItemUseTrigger::None, "None"},
    {ItemUseTrigger::Heal, "Heal"},
    {ItemUseTrigger::Use, "Use"},
}};

// The outer braces are for std::array, the inner ones for the plain array inside it; without the
// inner pair these braced rows would not compile.
constexpr std::array<EnumEntry<ConditionalAction>, 2> kConditionalActionEntries{{
    {ConditionalAction::Disable, "Disable"},
    {ConditionalAction::Enable, "Enable"},
}};

constexpr std::array<EnumEntry<LocationType>, 4> kLocationTypeEntries{{
    {LocationType::Generic, "Generic"},
    {LocationType::Corpse, "Corpse"},
    {LocationType::Tent, "Tent"},
    {LocationType::City, "City"},
}};

// Values have gaps, so an index is not a value: Food is row 3 but has value 100. Find a row by
// comparing its value field.
constexpr std::array<EnumEntry<CraftAnimation>, 5> kCraftAnimationEntries{{
    {CraftAnimation::Empty, "Empty"},
    {CraftAnimation::Kneeling, "Kneeling"},
    {CraftAnimation::Standing, "Standing"},
    {CraftAnimation::Food, "Food"},
    {CraftAnimation::FoodLoop, "FoodLoop"},
}};

// The longest table; keep the rows in the order of the enumeration, since readers of the view get
// them in exactly this order.
constexpr std::array<EnumEntry<ParticleFXType>, 44> kParticleFXTypeEntries{{
    {ParticleFXType::None, "None"},
    {ParticleFXType::BloodL, "BloodL"},
    {ParticleFXType::DirtImpact, "DirtImpact"},
    {ParticleFXType::MetalImpact, "MetalImpact"},
    {ParticleFXType::PlasterImpact, "PlasterImpact"},
    {ParticleFXType::ShotgunFire, "ShotgunFire"},
    {ParticleFXType::RifleFire, "RifleFire"},
    {ParticleFXType::MeleeFire, "MeleeFire"},
    {ParticleFXType::BulletEjection, "BulletEjection"},
    {ParticleFXType::BulletWhoosh, "BulletWhoosh"},
    {ParticleFXType::RifleReload, "RifleReload"},
    {ParticleFXType::ShotgunReload, "ShotgunReload"},
    {ParticleFXType::BloodGore, "BloodGore"},
    {ParticleFXType::SniperRifleFire, "SniperRifleFire"},
    {ParticleFXType::MinigunFire, "MinigunFire"},
    {ParticleFXType::Burn, "Burn"},
    {ParticleFXType::BurnLarge, "BurnLarge"},
    {ParticleFXType::BloodBullet, "BloodBullet"},
    {ParticleFXType::KnifeFire, "KnifeFire"},
    {ParticleFXType::BloodKnife, "BloodKnife"},
    {ParticleFXType::BloodSword, "BloodSword"},
    {ParticleFXType::PistolFire, "PistolFire"},
    {ParticleFXType::ChainSawFire, "ChainSawFire"},
    {ParticleFXType::MechFireExplosion, "MechFireExplosion"},
    {ParticleFXType::LootFX, "LootFX"},
    {ParticleFXType::PickupLargeFX, "PickupLargeFX"},
    {ParticleFXType::WeaponMelee, "WeaponMelee"},
    {ParticleFXType::GrenadeExplosion, "GrenadeExplosion"},
    {ParticleFXType::GrenadeBounceFlesh, "GrenadeBounceFlesh"},
    {ParticleFXType::GrenadeBounceFloor, "GrenadeBounceFloor"},
    {ParticleFXType::BloodSaw, "BloodSaw"},
    {ParticleFXType::GrenadeFire, "GrenadeFire"},
    {ParticleFXType::SmokeField, "SmokeField"},
    {ParticleFXType::BloodDecal, "BloodDecal"},
    {ParticleFXType::DeathBlood, "DeathBlood"},
    {ParticleFXType::GrenadeFragDecal, "GrenadeFragDecal"},
    {ParticleFXType::MetalCollideImpact, "MetalCollideImpact"},
    {ParticleFXType::SMGFire, "SMGFire"},
    {ParticleFXType::WoodImpact, "WoodImpact"},
    {ParticleFXType::CoilgunFire, "CoilgunFire"},
    {ParticleFXType::LaserRifleFire, "LaserRifleFire"},
    {ParticleFXType::LaserImpact, "LaserImpact"},
    {ParticleFXType::LaserWhoosh, "LaserWhoosh"},
    {ParticleFXType::ArrowWhoosh, "ArrowWhoosh"},
}};

}  // namespace

// The parameter has no name because only its type matters: it selects the overload, and any
// ItemClass value returns the whole table.
std::span<const EnumEntry<ItemClass>> EnumEntries(ItemClass) {
    return kItemClassEntries;
}

// The std::array converts to a span of constant rows, which carries the length 23 with it; no row
// is copied.
std::span<const EnumEntry<EquipmentSlot>> EnumEntries(EquipmentSlot) {
    return kEquipmentSlotEntries;
}

// Being in the same namespace as the enumeration lets a template find this function by
// argument-dependent lookup, without naming game.
std::span<const EnumEntry<Gender>> EnumEntries(Gender) {
    return kGenderEntries;
}

std::span<const EnumEntry<ItemUseTrigger>> EnumEntries(ItemUseTrigger) {
    return kItemUseTriggerEntries;
}

// The signature must match the declaration in the enumeration's header. If the two drift apart,
// callers still compile against the header but fail to link.
std::span<const EnumEntry<ConditionalAction>> EnumEntries(ConditionalAction) {
    return kConditionalActionEntries;
}

std::span<const EnumEntry<LocationType>> EnumEntries(LocationType) {
    return kLocationTypeEntries;
}

std::span<const EnumEntry<CraftAnimation>> EnumEntries(CraftAnimation) {
    return kCraftAnimationEntries;
}

// A lookup by value through this view is a linear search over at most 44 rows.
std::span<const EnumEntry<ParticleFXType>> EnumEntries(ParticleFXType) {
    return kParticleFXTypeEntries;
}

}  // namespace game
