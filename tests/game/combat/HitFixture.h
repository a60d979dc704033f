#pragma once

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterHitBox.h"
#include "game/characters/DamageInfo.h"
#include "game/characters/ICameraShake.h"
#include "game/characters/IDamageSystem.h"
#include "game/characters/WeaponControl.h"
#include "game/combat/CollisionManager.h"
#include "game/combat/CombatRegistration.h"
#include "game/combat/WeaponDamageComponent.h"
#include "game/core/Layers.h"
#include "game/core/Provider.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/Weapon.h"
#include "game/effects/EffectsRegistration.h"
#include "game/effects/ParticleFXSystem.h"
#include "tests/game/characters/CharacterFixture.h"

namespace test {

// A damage system that records each event and, like the real one, refuses dead targets and a second event
// of one (source, cast, target); with `lethal` every applied event kills its target.
class RecordingDamageSystem final : public engine::Behaviour, public game::IDamageSystem {
public:
    std::vector<game::DamageInfo> Applied;
    int Refused = 0;
    bool lethal = false;

    void Awake() override { game::Provider<game::IDamageSystem>::Set(*this); }

    bool ApplyDamage(const game::DamageInfo& info) override {
        game::CharacterControl* target = info.Target.Get();
        const auto key = std::tuple(info.Source.Get(), info.CastId, target);
        if (target == nullptr || target->IsDead() || (info.CastId != 0 && !m_casts.insert(key).second)) {
            ++Refused;
            return false;
        }
        Applied.push_back(info);
        if (lethal) target->Flags.IsDead = true;
        return true;
    }
    float GetDamageDone(const game::CharacterControl*, const game::CharacterControl*, float) const override {
        return 0.0f;
    }
    float GetDamageRecieved(const game::CharacterControl&, float) const override { return 0.0f; }

private:
    std::set<std::tuple<game::CharacterControl*, int, game::CharacterControl*>> m_casts;
};

class RecordingCameraShake final : public engine::Behaviour, public game::ICameraShake {
public:
    std::vector<std::pair<float, float>> Shakes;  // amount, duration

    void Awake() override { game::Provider<game::ICameraShake>::Set(*this); }
    void ShakeCamera(float amount, float duration) override { Shakes.emplace_back(amount, duration); }
};

// Characters in a playing sandbox level with the collision service, the effects system, a recording damage
// system and camera shake; an attacker (the player, team 0) holding a weapon whose template deals 10.
class HitFixture : public CharacterFixture {
protected:
    HitFixture() {
        game::RegisterEffectsTypes();
        game::RegisterCombatTypes();
        world.Spawn<game::CollisionManager>("CollisionManager");
        effects = &world.Spawn<game::ParticleFXSystem>("Effects");
        damage = &world.Spawn<RecordingDamageSystem>("Damage");
        shake = &world.Spawn<RecordingCameraShake>("Shake");
        weaponTemplate = std::make_shared<game::Weapon>();
        weaponTemplate->Config.Damage = {10.0f, 10.0f};
        attacker = &MakeCharacter("Attacker", 0, false);
    }

    // A weapon object under `owner` with the fixture's template; T is the weapon's kind.
    template <class T = game::WeaponControl>
    T& MakeWeapon(game::CharacterControl& owner, const std::string& name = "Weapon") {
        engine::GameObject& object = world.Spawn(name);
        object.transform().SetParent(&owner.transform(), false);
        object.AddComponent<game::TemplateBehavior>()->Template = weaponTemplate;
        return *object.AddComponent<T>();
    }

    // A free projectile (sphere of radius 0.1 with a body, no gravity) bound to `weapon`.
    game::WeaponDamageComponent& MakeProjectile(game::WeaponControl& weapon, engine::Vector3 position = {}) {
        engine::GameObject& object = world.Spawn("Projectile");
        object.transform().SetPosition(position);
        object.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        object.AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        game::WeaponDamageComponent& hit = *object.AddComponent<game::WeaponDamageComponent>();
        hit.Bind(weapon);
        return hit;
    }

    // A kinematic box (0.5 m unless said) under `character` carrying a hit box of `part`.
    game::CharacterHitBox& AddHitBox(game::CharacterControl& character, game::HitPart part,
                                     engine::Vector3 local = {}, engine::Vector3 size = {0.5f, 0.5f, 0.5f}) {
        engine::GameObject& object = world.Spawn(character.gameObject().name() + "HitBox");
        object.transform().SetParent(&character.transform(), false);
        object.transform().SetLocalPosition(local);
        object.AddComponent<engine::BoxCollider>()->SetSize(size);
        engine::Rigidbody& body = *object.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        game::CharacterHitBox& box = *object.AddComponent<game::CharacterHitBox>();
        box.Character = &character;
        box.HitPart = part;
        box.Rigidbody = &body;
        box.Collider = object.GetComponent<engine::Collider>();
        return box;
    }

    // A contact of `box` as the engine reports it to the projectile: the projectile moving at `velocity`.
    struct Contact {
        engine::ContactPoint point;
        engine::Collision collision;
    };
    static std::unique_ptr<Contact> Touch(game::CharacterHitBox& box, engine::Vector3 velocity = {0, 0, 20}) {
        return Touch(*box.Collider.Get(), box.Rigidbody.Get(), velocity);
    }
    static std::unique_ptr<Contact> Touch(engine::Collider& collider, engine::Rigidbody* body,
                                          engine::Vector3 velocity = {0, 0, 20}) {
        auto contact = std::make_unique<Contact>();
        contact->point.point = collider.transform().position();
        contact->point.normal = -velocity.Normalized();
        contact->point.otherCollider = &collider;
        contact->collision.collider = &collider;
        contact->collision.rigidbody = body;
        contact->collision.gameObject = &collider.gameObject();
        contact->collision.transform = &collider.transform();
        contact->collision.relativeVelocity = -velocity;
        contact->collision.contacts = std::span(&contact->point, 1);
        return contact;
    }

    game::ParticleFXSystem* effects = nullptr;
    RecordingDamageSystem* damage = nullptr;
    RecordingCameraShake* shake = nullptr;
    std::shared_ptr<game::Weapon> weaponTemplate;
    game::CharacterControl* attacker = nullptr;
};

}  // namespace test
