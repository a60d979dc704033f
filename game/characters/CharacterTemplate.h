#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/assets/JsonRecord.h"
#include "engine/math/SeededRandom.h"
#include "game/characters/CharacterOptions.h"
#include "game/characters/LootTemplate.h"
#include "game/characters/UnitFaction.h"
#include "game/core/Gender.h"
#include "game/core/MathExtensions.h"
#include "game/core/ParticleFXType.h"
#include "game/core/TemplateBase.h"
#include "game/core/WeaponSubType.h"

namespace game {

class CharacterControl;
class WeaponControl;

// Health drawn when a template is applied; the ends may be given in either order.
struct CharacterHealthRange {
    float minValue = 0.0f;
    float maxValue = 0.0f;

    static void Fields(engine::RecordFields<CharacterHealthRange>& f) {
        f.Add("minValue", &CharacterHealthRange::minValue).Add("maxValue", &CharacterHealthRange::maxValue);
    }
};

// A kind of character (class tag "CharacterTemplate"): body, health, temper, movement and the weighted
// choices of hair, armour and weapons. Applied once to each character when it starts, drawing every
// choice from the level's seeded generator in a fixed order, so that one seed and one spawn order give the
// same characters. Read only: what is drawn is copied into the character.
class CharacterTemplate final : public TemplateBase {
public:
    std::shared_ptr<engine::Blueprint> Blueprint;  // the character object to spawn
    std::string TalkStyle;
    std::shared_ptr<UnitFaction> Fraction;     // the faction, by content path; none reads as hostile to all
    game::Gender Gender = game::Gender::Male;  // Any draws Male or Female
    float GenderAnimationLayerWeight = 1.0f;
    CharacterHealthRange Health;
    float SpineTransformUpOffset = 0.1f;
    float DrunkRatio = 0.0f;   // chance (0..1) to be drunk
    float FrenzyRatio = 0.0f;  // chance (0..1) to be able to go frenzied
    float FrenzyAboveHealthPct = 30.0f;
    float InjuredLayerLimit = 0.5f;
    bool ExtraSpawnColliderRadius = false;
    bool NavAgentMovement = false;
    bool CanUse = false;
    bool CanSprint = false;
    bool CanFlee = false;  // also lets the character go frenzied
    bool CanFallForward = true;
    bool CanBeBashedByWeapon = true;
    game::WeaponSubType MeleeWeaponSubType = game::WeaponSubType::None;  // of the unarmed weapon
    float FleeRatio = 2.0f;
    float MovementSpeed = 4.0f;  // m/s
    float MovementSpeedScaleFrenzy = 1.0f;
    float MovementSpeedScaleWalk = 0.5f;
    int MaxWarnings = 0;
    bool TeamLeader = false;
    bool MainTextureVariants = false;    // armour texture variants are drawn
    bool UniqueueWeaponTypesSet = true;  // the secondary weapon is of another kind than the primary
    std::vector<game::CharacterWeaponOptions> CharacterWeaponOptions;
    std::vector<game::CharacterWeaponOptions> CharacterWeaponOptionsSecondary;
    std::vector<game::CharacterArmorOptions> CharacterArmorOptions;
    std::vector<game::CharacterHairOptions> CharacterHairOptions;
    std::shared_ptr<game::LootTemplate> LootTemplate;  // of the body; by content path
    float HeadColliderRadius = 0.2f;                   // m; 0 keeps the authored head sphere
    bool HideBackpack = false;
    bool AccountForThreatModifiers = false;
    bool WaitForIdleStateFinish = false;
    float MaxAttackDurationScale = 1.0f;
    float MaxAttackPauseDurationScale = 1.0f;
    ParticleFXType DeathFX = ParticleFXType::None;          // where a hit kills
    ParticleFXType CriticalDeathFX = ParticleFXType::None;  // where a hit kills with a critical death

    static void Fields(engine::RecordFields<CharacterTemplate>& f);
    static std::shared_ptr<CharacterTemplate> FromJson(const engine::Json& json, engine::JsonReader& reader) {
        return FromJsonAs<CharacterTemplate>(json, reader);
    }

    // Body, loot, health, temper, switches, hair, armour, primary and secondary weapon with their
    // ammunition, the head sphere and the backpack. Draws, in this order, from the level's generator: the
    // body (Any only), the loot rolled into the inventory (ToInventory tables only), health, frenzy,
    // drunkenness, hair, armour, the primary weapon and its ammunition, the secondary weapon and its
    // ammunition. Without the level's generator only the body is set (Any gives Male).
    void Apply(CharacterControl& character) const;
    void Apply(CharacterControl& character, engine::SeededRandom& rnd) const;

    // Picks one of the options whose weapon the character carries (of a WeaponType other than `except`
    // when it is not -1), gives it and its ammunition and equips them. The character's weapon, or nullptr
    // when none was chosen or the character already had it.
    WeaponControl* ApplyWeapon(CharacterControl& character,
                               std::span<const game::CharacterWeaponOptions> options, int except,
                               engine::SeededRandom& rnd) const;
    // A new entry of the weapon with a full clip, added and equipped; false when the character holds one.
    static bool AddWeapon(CharacterControl& character, const game::Item& weapon);
    // For a weapon that needs ammunition: the entry added and equipped in the ammunition slot.
    static void AddAmmo(CharacterControl& character, const game::Item& weapon, const InventoryItemRef& ammo);

    // The body of a kind that may be either: Female for a draw up to 0.35, else Male.
    static game::Gender BodyFor(float draw) {
        return draw <= 0.35f ? game::Gender::Female : game::Gender::Male;
    }

    // nullptr for no options; the only one without a draw; else one weighted draw.
    template <class Option>
    static const Option* SampleTemplate(std::span<const Option> options, engine::SeededRandom& rnd) {
        if (options.empty()) return nullptr;
        if (options.size() == 1) return &options.front();
        return &options[static_cast<std::size_t>(MathExtensions::Sample(options, rnd))];
    }
    template <class Option>
    static const Option* SampleTemplate(std::span<const Option* const> options, engine::SeededRandom& rnd) {
        if (options.empty()) return nullptr;
        if (options.size() == 1) return options.front();
        return options[static_cast<std::size_t>(MathExtensions::Sample(options, rnd))];
    }

private:
    static bool Draw(engine::SeededRandom& rnd, float ratio);
    // The body's container takes the table; one that goes to the inventory is rolled into it now.
    void ApplyLoot(CharacterControl& character, engine::SeededRandom& rnd) const;
};

}  // namespace game
