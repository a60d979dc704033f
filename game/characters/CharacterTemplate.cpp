/*
 * Turns a shared, read-only template into one concrete character, writing the drawn values into
 * the character, its inventory and its loot container. Apply runs the steps in a fixed order, and
 * its second ApplyWeapon call depends on the weapon type the first one gave. The steps share one
 * generator, so adding, removing or reordering a draw changes what later steps, and later
 * characters, get from the same seed. ApplyWeapon picks among the weapons the character carries
 * and leaves the inventory entries to AddWeapon and AddAmmo.
 */
#include "game/characters/CharacterTemplate.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterBackpackContainer.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/Lootable.h"
#include "game/characters/WeaponControl.h"
#include "game/core/ILevelRandom.h"
#include "game/core/IWeaponTemplate.h"
#include "game/core/Provider.h"
#include "game/core/TemplateBehavior.h"

namespace game {

// The strings are the keys used in authored templates, so they must stay as spelled,
// "UniqueueWeaponTypesSet" included, even if a member is renamed.
void CharacterTemplate::Fields(engine::RecordFields<CharacterTemplate>& f) {
    f.Inherit<TemplateBase>();
    f.Add("Blueprint", &CharacterTemplate::Blueprint)
        .Add("TalkStyle", &CharacterTemplate::TalkStyle)
        .Add("Fraction", &CharacterTemplate::Fraction)
        .Add("Gender", &CharacterTemplate::Gender)
        .Add("GenderAnimationLayerWeight", &CharacterTemplate::GenderAnimationLayerWeight)
        .Add("Health", &CharacterTemplate::Health)
        .Add("SpineTransformUpOffset", &CharacterTemplate::SpineTransformUpOffset)
        .Add("DrunkRatio", &CharacterTemplate::DrunkRatio)
        .Add("FrenzyRatio", &CharacterTemplate::FrenzyRatio)
        .Add("FrenzyAboveHealthPct", &CharacterTemplate::FrenzyAboveHealthPct)
        .Add("InjuredLayerLimit", &CharacterTemplate::InjuredLayerLimit)
        .Add("ExtraSpawnColliderRadius", &CharacterTemplate::ExtraSpawnColliderRadius)
        .Add("NavAgentMovement", &CharacterTemplate::NavAgentMovement)
        .Add("CanUse", &CharacterTemplate::CanUse)
        .Add("CanSprint", &CharacterTemplate::CanSprint)
        .Add("CanFlee", &CharacterTemplate::CanFlee)
        .Add("CanFallForward", &CharacterTemplate::CanFallForward)
        .Add("CanBeBashedByWeapon", &CharacterTemplate::CanBeBashedByWeapon)
        .Add("MeleeWeaponSubType", &CharacterTemplate::MeleeWeaponSubType)
        .Add("FleeRatio", &CharacterTemplate::FleeRatio)
        .Add("MovementSpeed", &CharacterTemplate::MovementSpeed)
        .Add("MovementSpeedScaleFrenzy", &CharacterTemplate::MovementSpeedScaleFrenzy)
        .Add("MovementSpeedScaleWalk", &CharacterTemplate::MovementSpeedScaleWalk)
        .Add("MaxWarnings", &CharacterTemplate::MaxWarnings)
        .Add("TeamLeader", &CharacterTemplate::TeamLeader)
        .Add("MainTextureVariants", &CharacterTemplate::MainTextureVariants)
        .Add("UniqueueWeaponTypesSet", &CharacterTemplate::UniqueueWeaponTypesSet)
        .Add("CharacterWeaponOptions", &CharacterTemplate::CharacterWeaponOptions)
        .Add("CharacterWeaponOptionsSecondary", &CharacterTemplate::CharacterWeaponOptionsSecondary)
        .Add("CharacterArmorOptions", &CharacterTemplate::CharacterArmorOptions)
        .Add("CharacterHairOptions", &CharacterTemplate::CharacterHairOptions)
        .Add("LootTemplate", &CharacterTemplate::LootTemplate)
        .Add("HeadColliderRadius", &CharacterTemplate::HeadColliderRadius)
        .Add("HideBackpack", &CharacterTemplate::HideBackpack)
        .Add("AccountForThreatModifiers", &CharacterTemplate::AccountForThreatModifiers)
        .Add("WaitForIdleStateFinish", &CharacterTemplate::WaitForIdleStateFinish)
        .Add("MaxAttackDurationScale", &CharacterTemplate::MaxAttackDurationScale)
        .Add("MaxAttackPauseDurationScale", &CharacterTemplate::MaxAttackPauseDurationScale)
        .Add("DeathFX", &CharacterTemplate::DeathFX)
        .Add("CriticalDeathFX", &CharacterTemplate::CriticalDeathFX);
}

void CharacterTemplate::Apply(CharacterControl& character) const {
    ILevelRandom* level = Provider<ILevelRandom>::Get();
    if (level == nullptr) {
        // With no generator nothing may be drawn, so Any falls back to a fixed body, and health,
        // loot and weapons are left untouched.
        character.SetGender(Gender == game::Gender::Any ? game::Gender::Male : Gender,
                            GenderAnimationLayerWeight);
        return;
    }
    Apply(character, level->LevelRnd());
}

// Takes exactly one number whatever the ratio, so tuning a ratio does not shift later draws. With
// a ratio of 0.3, a draw of 0.25 passes and one of 0.4 does not.
bool CharacterTemplate::Draw(engine::SeededRandom& rnd, float ratio) {
    return static_cast<float>(rnd.NextDouble()) <= ratio;
}

void CharacterTemplate::Apply(CharacterControl& character, engine::SeededRandom& rnd) const {
    // Works on a local copy because the template is shared by its characters; the resolved body,
    // never Any, also decides the health bonus below.
    game::Gender gender = Gender;
    if (gender == game::Gender::Any) gender = BodyFor(static_cast<float>(rnd.NextDouble()));
    character.SetGender(gender, GenderAnimationLayerWeight);
    ApplyLoot(character, rnd);

    const float low = std::min(Health.minValue, Health.maxValue);
    const float high = std::max(Health.minValue, Health.maxValue);
    // A range of 80 to 120 and a draw of 0.5 give 100, which a male body raises to 105. The bonus
    // comes after the draw, so a male can exceed the authored upper end, here up to 126.
    float health = low + (high - low) * static_cast<float>(rnd.NextDouble());
    if (gender == game::Gender::Male) health *= 1.05f;
    character.StaticFields.Health = character.StaticFields.MaxHealth = health;

    // The draw stands on the left of || so that it is taken even when CanFlee is set. Swapped, the
    // short circuit would skip it and shift each draw that follows.
    character.StaticFlags.CanGoFrenzy = Draw(rnd, FrenzyRatio) || CanFlee;
    character.StaticFields.Drunk = Draw(rnd, DrunkRatio) ? 1.0f : 0.0f;
    character.StaticFlags.CanUse = CanUse;
    character.StaticFlags.CanSprint = CanSprint;
    character.StaticFlags.NavAgentMovement = NavAgentMovement;
    character.StaticFlags.IsTeamLeader = TeamLeader;

    if (const auto* hair = SampleTemplate(std::span(CharacterHairOptions), rnd);
        hair != nullptr && hair->Item) {
        const auto style = character.GetHairStyle(hair->Item->id);
        // A negative index means the character has no such style; its hair then stays as it was,
        // though the choice may already have used a draw.
        if (style.index >= 0) character.StaticFields.HairStyle = style.index;
    }
    if (const auto* armor = SampleTemplate(std::span(CharacterArmorOptions), rnd);
        armor != nullptr && armor->Item) {
        const auto model = character.GetChestArmor(armor->Item->id);
        if (model.index >= 0) {
            character.Fields.Armor = model.index;
            character.Fields.LastArmor = -1;
        }
    }

    // The primary goes first because its weapon type filters the secondary options.
    WeaponControl* primary = ApplyWeapon(character, CharacterWeaponOptions, -1, rnd);
    character.AIWeapon = primary;
    // -1 switches the filter off. It stays so when no primary was given, or when the template
    // allows both weapons to be of one type.
    int except = -1;
    if (primary != nullptr && UniqueueWeaponTypesSet) except = static_cast<int>(primary->WeaponType);
    character.AIWeaponSecondary = ApplyWeapon(character, CharacterWeaponOptionsSecondary, except, rnd);

    if (HeadColliderRadius > 0.0f) {
        // Only a sphere has a radius to set; a head collider of another shape, or none, is left
        // alone.
        if (auto* head = dynamic_cast<engine::SphereCollider*>(character.HeadCollider.Get()))
            head->SetRadius(HeadColliderRadius);
    }
    if (auto* backpack = character.CharacterBackpackContainer.Get())
        backpack->gameObject().SetActive(!HideBackpack);
}

// Runs before the health draw, and takes numbers from the generator only for a table that goes to
// the inventory, so switching ToInventory on a table changes the rest of the character for the
// same seed.
void CharacterTemplate::ApplyLoot(CharacterControl& character, engine::SeededRandom& rnd) const {
    if (LootTemplate == nullptr) return;
    Lootable* loot = character.Loot.Get();
    if (loot == nullptr) {
        engine::Log::Warning("{} has no loot container for the table of {}", character.GetName(), id);
        return;
    }
    // The container gets the table even when nothing is rolled here, or when the character turns
    // out to have no inventory.
    loot->Loot = LootTemplate;
    if (!LootTemplate->ToInventory) return;
    CharacterInventoryManager* inventory = character.Inventory.Get();
    if (inventory == nullptr) {
        engine::Log::Error("{} has no inventory to take its loot", character.GetName());
        return;
    }
    for (const InventoryItemRef& entry : loot->GetItems(rnd))
        if (entry != nullptr) inventory->Add(entry, entry->Count);
    // The body hands over the inventory instead.
    loot->LootTable.clear();
}

WeaponControl* CharacterTemplate::ApplyWeapon(CharacterControl& character,
                                              std::span<const game::CharacterWeaponOptions> options,
                                              int except, engine::SeededRandom& rnd) const {
    // Only the weapons the character carries can be given; the type filter keeps a second weapon apart.
    const auto carriedOf = [&](const game::Item* weapon) -> WeaponControl* {
        // Looks the weapon up among the character's own weapon controls; nullptr means it has no
        // model for it, or that the option names no item.
        return weapon != nullptr ? character.GetWeaponByTemplate(*weapon).weapon.Get() : nullptr;
    };
    // Filtering comes before sampling, so the weights of weapons that cannot be given do not
    // count. If three options shrink to one, that one is taken without a draw. The pointers refer
    // to the caller's options, which must outlive this call.
    std::vector<const game::CharacterWeaponOptions*> filtered;
    for (const game::CharacterWeaponOptions& option : options) {
        const WeaponControl* held = carriedOf(option.Item.get());
        if (held == nullptr) continue;
        if (except != -1 && static_cast<int>(held->WeaponType) == except) continue;
        filtered.push_back(&option);
    }
    const game::CharacterWeaponOptions* choice =
        SampleTemplate(std::span<const game::CharacterWeaponOptions* const>(filtered), rnd);
    if (choice == nullptr || choice->Item == nullptr) return nullptr;
    WeaponControl* weapon = carriedOf(choice->Item.get());
    // AddWeapon refuses a weapon already in the inventory. If the secondary choice is the same
    // item as the primary, the result is nullptr and no ammunition is drawn for it.
    if (weapon == nullptr || !AddWeapon(character, *choice->Item)) return nullptr;
    if (!choice->AddAmmo) return weapon;
    const auto* ammo = SampleTemplate(std::span(choice->Ammos), rnd);
    // Without an ammunition choice the weapon is still given, with just the charges AddWeapon put
    // in it.
    if (ammo == nullptr || ammo->Item == nullptr) return weapon;
    // A count range authored upside down counts as its lower end; the template itself is never changed.
    const int low = ammo->Count.Min;
    // Min 10 and Max 4 give the range 10 to 10, so the bounds passed on are always in order.
    const int high = std::max(ammo->Count.Min, ammo->Count.Max);
    // The count is drawn before AddAmmo checks whether the weapon needs ammunition, so the draw is
    // used up even when the entry is then dropped.
    AddAmmo(character, *choice->Item, ammo->Item->ToInventory(rnd.Range(low, high)));
    return weapon;
}

bool CharacterTemplate::AddWeapon(CharacterControl& character, const game::Item& weapon) {
    CharacterInventoryManager* inventory = character.Inventory.Get();
    if (inventory == nullptr) {
        engine::Log::Error("{} has no inventory to take {}", character.GetName(), weapon.id);
        return false;
    }
    // Checked before an entry is made, so a refusal leaves the inventory and the equipment
    // unchanged.
    if (inventory->Contains(weapon)) return false;
    InventoryItemRef entry = weapon.ToInventory(1);
    const IWeaponTemplate* rules = IWeaponTemplate::Of(&weapon);
    // An item without weapon rules has no clip size and starts with no charges.
    entry->Charges = rules != nullptr ? rules->ClipSize() : 0;
    if (InventoryItemRef held = inventory->AddEntry(entry, entry->Count))
        inventory->Equipment().EquipItem(held, false);
    return true;
}

void CharacterTemplate::AddAmmo(CharacterControl& character, const game::Item& weapon,
                                const InventoryItemRef& ammo) {
    const IWeaponTemplate* rules = IWeaponTemplate::Of(&weapon);
    CharacterInventoryManager* inventory = character.Inventory.Get();
    // Nothing is logged here: a weapon that uses no ammunition is an ordinary case, and the entry
    // is simply dropped.
    if (rules == nullptr || !rules->RequiresAmmo() || inventory == nullptr || ammo == nullptr) return;
    // The stack that took the cartridges is the one equipped: after a merge the given entry is in no list.
    if (InventoryItemRef held = inventory->AddEntry(ammo, ammo->Count))
        inventory->Equipment().EquipItem(held, false);
}

}  // namespace game
