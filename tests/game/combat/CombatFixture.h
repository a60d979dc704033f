/*
 * Sets up combat between bare characters on top of the character fixture. The constructor
 * registers the combat types before it spawns the faction manager, which gets an empty
 * configuration, and the damage system. Tests then build factions, relate them and create fighters
 * that carry those factions in a template.
 */
#pragma once

#include <memory>
#include <string>

#include "game/characters/CharacterTemplate.h"
#include "game/characters/UnitFaction.h"
#include "game/combat/CombatRegistration.h"
#include "game/combat/DamageSystem.h"
#include "game/combat/FactionManager.h"
#include "game/combat/FactionManagerConfig.h"
#include "tests/game/characters/CharacterFixture.h"

namespace test {

// A sandbox level with the scene's faction manager and damage system, and fighters: bare characters of a
// team and faction with 100 of 100 health that never land a critical hit unless told to.
class CombatFixture : public CharacterFixture {
protected:
    CombatFixture() {
        game::RegisterCombatTypes();
        factions = &world.Spawn<game::FactionManager>("Factions");
        factions->Config = std::make_shared<game::FactionManagerConfig>();
        damage = &world.Spawn<game::DamageSystem>("Damage");
    }

    // The id goes into the name as well, so Faction(2) is named "Factions/2".
    static std::shared_ptr<game::UnitFaction> Faction(int id) {
        auto faction = std::make_shared<game::UnitFaction>();
        faction->SetIdentity("Factions/" + std::to_string(id), id);
        return faction;
    }
    void Relate(const std::shared_ptr<game::UnitFaction>& a, const std::shared_ptr<game::UnitFaction>& b,
                game::UnitRelation relation) {
        factions->Config->Relations.Set({a, b}, relation);
    }

    // Runs one frame per call, so time moves on with each fighter made; a null faction leaves the
    // template without one.
    game::CharacterControl& Fighter(const std::string& name, int team,
                                    std::shared_ptr<game::UnitFaction> faction = nullptr,
                                    engine::Vector3 position = {}) {
        game::CharacterControl& character = MakeCharacter(name, team, true, position);
        auto kind = std::make_shared<game::CharacterTemplate>();
        kind->Fraction = std::move(faction);
        m_templates.push_back(kind);
        Frame();  // Start: the roster, then the template
        character.CharacterTemplate = kind;
        // Set after the frame above, so that nothing Start does can replace them.
        character.StaticFields.MaxHealth = 100.0f;
        character.StaticFields.Health = 100.0f;
        character.StaticFields.CritChance = 0.0f;
        return character;
    }

    game::FactionManager* factions = nullptr;
    game::DamageSystem* damage = nullptr;

private:
    // Holds a reference to each template for as long as the fixture lives.
    std::vector<std::shared_ptr<game::CharacterTemplate>> m_templates;
};

}  // namespace test
