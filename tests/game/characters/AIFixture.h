#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/IDamageSystem.h"
#include "game/characters/WeaponControl.h"
#include "game/core/Provider.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/Weapon.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/WalkableFloor.h"

namespace test {

// The damage log as the AI reads it: what each source dealt each target in the window asked for.
class FakeDamageLog final : public engine::Behaviour, public game::IDamageSystem {
public:
    bool ApplyDamage(const game::DamageInfo&) override { return true; }
    float GetDamageDone(const game::CharacterControl* target, const game::CharacterControl* source,
                        float) const override {
        const auto found = done.find({target, source});
        return found != done.end() ? found->second : 0.0f;
    }
    float GetDamageRecieved(const game::CharacterControl& target, float) const override {
        float sum = 0.0f;
        for (const auto& [key, amount] : done)
            if (key.first == &target) sum += amount;
        return sum;
    }
    std::map<std::pair<const game::CharacterControl*, const game::CharacterControl*>, float> done;
};

// Characters with bodies, walls and a floor for the AI's perception and decisions. The level's first two
// seconds, in which calm characters choose no target, are over when a test begins.
class AIFixture : public CharacterFixture {
protected:
    AIFixture() {
        damage = &world.Spawn<FakeDamageLog>("DamageLog");
        game::Provider<game::IDamageSystem>::Set(*damage);
    }

    void SetUp() override { world.Steps(130); }

    game::CharacterControl& Fighter(const std::string& name, int team, engine::Vector3 at, bool ai = true) {
        game::CharacterControl& character = MakeCharacter(name, team, ai, at, true);
        Frame();
        return character;
    }

    // Gives the character a weapon of that kind and reach and makes it the one held.
    game::WeaponControl& Arm(game::CharacterControl& character, game::WeaponType type, game::FloatRange range,
                             float threat = 1.0f) {
        engine::GameObject& object = world.Spawn(character.GetName() + "Weapon");
        object.transform().SetParent(&character.transform(), false);
        auto weapon = std::make_shared<game::Weapon>();
        weapon->Config.Range = range;
        weapon->ThreatModifier = threat;
        game::TemplateBehavior& held = *object.AddComponent<game::TemplateBehavior>();
        held.Template = weapon;
        game::WeaponControl& control = *object.AddComponent<game::WeaponControl>();
        control.WeaponType = type;
        control.Template = &held;
        character.Weapon = &control;
        return control;
    }

    // A solid box of scenery.
    void Wall(engine::Vector3 centre, engine::Vector3 size) {
        engine::GameObject& wall = world.Spawn("Wall");
        wall.transform().SetPosition(centre);
        wall.AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    // A walkable square from -half to half on x and z.
    static void Floor(float half) { test::AddWalkableFloor(half); }

    // The next scoring comes at this call.
    static void ScoreNow(game::CharacterControl& character) {
        character.Timings.EnemyCheck = 0.0f;
        character.AiControl->UpdateManaged();
        character.AiControl->UpdateTarget();
    }

    FakeDamageLog* damage = nullptr;
};

}  // namespace test
