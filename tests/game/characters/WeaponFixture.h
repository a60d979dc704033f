/*
 * Builds the world the weapon tests share: a level stub, a set of weapon templates, and characters
 * that carry weapon objects made from them. AddWeapon makes an object that points to a shared
 * template, so a test that changes a template reaches the weapons already made. Armed puts such
 * objects under a character before it wakes, and Give adds the inventory entries separately. A
 * test then selects a weapon by its index and runs frames until the switch is done.
 */
#pragma once

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "game/characters/ICharacterLevel.h"
#include "game/characters/WeaponControl.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/Provider.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/Weapon.h"
#include "tests/game/characters/InventoryFixture.h"

namespace test {

// The level as a character sees it: no parent for characters, a difficulty, and the dropped objects it
// was handed.
class CharacterLevelStub final : public engine::Behaviour, public game::ICharacterLevel {
public:
    game::GameDifficultySetting difficulty;
    // The stub does not own these objects, and an entry stays in the list when its object is
    // destroyed.
    std::vector<engine::GameObject*> unparented;

    // Registers the stub when it wakes. The fixture spawns it first in its constructor, so the
    // level can be found before a character exists.
    void Awake() override { game::Provider<game::ICharacterLevel>::Set(*this); }
    engine::Transform* CharacterParent(bool) override { return nullptr; }
    // Points to the stub's own member, so a rate that a test changes later is seen at the next
    // read.
    const game::GameDifficultySetting* LevelDifficulty() const override { return &difficulty; }
    void AddUnparentedObject(engine::GameObject& object) override { unparented.push_back(&object); }
};

// Weapon templates of every slot, characters that carry weapons of them, and an animator that knows the
// parameters the weapons write.
class WeaponFixture : public InventoryFixture {
protected:
    // The pistol and the carbine take the same ammunition, so one entry can feed both. The shells
    // are ammunition that none of the templates lists, for tests of the wrong kind. The clip sizes
    // 6 and 30 are numbers the tests count with.
    WeaponFixture() : level(world.Spawn<CharacterLevelStub>("CharacterLevel")) {
        pistol = AddTemplate("d0000000-0000-0000-0000-000000000001", game::EquipmentSlot::Secondary_Weapon);
        pistol->RequireAmmo = true;
        pistol->Clip = 6;
        pistol->Ammo = {ammo};
        carbine = AddTemplate("d0000000-0000-0000-0000-000000000002", game::EquipmentSlot::Main_Weapon);
        carbine->RequireAmmo = true;
        carbine->Clip = 30;
        carbine->Ammo = {ammo};
        fists = AddTemplate("d0000000-0000-0000-0000-000000000003", game::EquipmentSlot::None);
        grenade = AddTemplate("d0000000-0000-0000-0000-000000000004", game::EquipmentSlot::RangedThrowable);
        shells = items.Add("d0000000-0000-0000-0000-000000000005", game::EquipmentSlot::Ammo,
                           game::ItemClass::Ammo);
        // The range cases of the opponents are built around these limits: 31 is too far, and 0.85
        // is too near because it lies below 0.9 of 1.
        for (const auto& weapon : {pistol, carbine, fists, grenade})
            weapon->Config.Range = {1.0f, 30.0f};
    }

    std::shared_ptr<game::Weapon> AddTemplate(std::string id, game::EquipmentSlot slot) {
        auto weapon =
            items.Add(std::make_shared<game::Weapon>(), std::move(id), slot, game::ItemClass::Weapon);
        weapon->StackCount = 1;
        return weapon;
    }

    // A weapon object of that template under `holder` (a character's object or a socket).
    template <class T = game::WeaponControl>
    T& AddWeapon(engine::GameObject& holder, const std::shared_ptr<game::Weapon>& weapon,
                 game::WeaponType type = game::WeaponType::Twohand) {
        engine::GameObject& object = world.Spawn(holder.name() + "/" + weapon->id);
        object.transform().SetParent(&holder.transform(), false);
        // The template goes on before the control, so it is already there when the control wakes.
        // The weapon type is set last; under Armed the holder is still inactive at that point, so
        // the type is known before the waking too.
        object.AddComponent<game::TemplateBehavior>()->Template = weapon;
        T& control = *object.AddComponent<T>();
        control.WeaponType = type;
        return control;
    }

    // A started character with an animator and weapons of kind T of `carried` (WeaponType Melee for the
    // fists, Twohand for the others).
    template <class T = game::WeaponControl>
    game::CharacterControl& Armed(const std::string& name, int team, bool ai,
                                  const std::vector<std::shared_ptr<game::Weapon>>& carried) {
        engine::GameObject& object = world.Spawn(name);
        // Inactive while it is put together, so that nothing wakes until the animator, the control
        // and the weapons are in place. If the character woke earlier, it would look for weapons
        // that are not there yet.
        object.SetActive(false);
        AddAnimator(object);
        game::CharacterControl& armed = *object.AddComponent<game::CharacterControl>();
        armed.StaticFields.Team = team;
        armed.Flags.IsAI = ai;
        // The order of this list becomes the order of the character's weapons, so an index written
        // to Fields.Weapon is an index into it.
        for (const auto& weapon : carried)
            AddWeapon<T>(object, weapon,
                         weapon == fists ? game::WeaponType::Melee : game::WeaponType::Twohand);
        object.SetActive(true);
        Frame();
        return armed;
    }

    // A parameter that the tested code writes has to be in these lists with its right type, or a
    // test cannot read it back.
    static void AddAnimator(engine::GameObject& object) {
        std::vector<engine::AnimatorControllerParameter> parameters;
        using Type = engine::AnimatorControllerParameterType;
        const auto add = [&](const char* name, Type type) {
            engine::AnimatorControllerParameter parameter;
            parameter.name = name;
            parameter.nameHash = engine::Animator::StringToHash(name);
            parameter.type = type;
            parameters.push_back(parameter);
        };
        for (const char* name : {"RandomInt", "Combo", "Weapon", "WeaponSubType", "KnockbackType"})
            add(name, Type::Int);
        for (const char* name : {"Random", "RateOfFire"})
            add(name, Type::Float);
        for (const char* name : {"HipFire", "IsLeftHanded", "Reload", "ReloadManual", "KO"})
            add(name, Type::Bool);
        for (const char* name : {"PreAttack", "PostAttack", "SwitchWeapon", "Knockback"})
            add(name, Type::Trigger);
        // One state and no transitions: nothing uses up a trigger, so a test can still find it set
        // some frames after the weapon set it.
        engine::AnimatorState idle;
        idle.name = "Idle";
        engine::AnimatorControllerLayer base;
        base.name = "Base";
        base.states.push_back(idle);
        object.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
            std::make_shared<engine::AnimatorController>("Weapons", parameters, std::vector{base}));
    }

    // An entry of the item given to `holder` and equipped in its slot.
    game::InventoryItemRef Give(game::CharacterControl& holder, const std::shared_ptr<game::Item>& item,
                                int count, int charges = 0) {
        // Returns the entry the inventory holds, which is the one to check afterwards. It is also
        // equipped, so ammunition lands in its slot; a test that wants it merely carried calls
        // AddEntry itself.
        game::InventoryItemRef entry = item->ToInventory(count);
        entry->Charges = charges;
        game::InventoryItemRef held = holder.Inventory->AddEntry(entry, count);
        holder.Inventory->Equipment().EquipItem(held, false);
        return held;
    }

    // Frames until the game clock has moved on by `seconds`.
    void Wait(float seconds) {
        // Stops at the first frame at or past the end, so up to a frame more than asked can pass.
        // Tests close to a time limit leave room for that.
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end)
            Frame();
    }

    CharacterLevelStub& level;
    std::shared_ptr<game::Weapon> pistol, carbine, fists, grenade;
    std::shared_ptr<game::Item> shells;
};

// A weapon kind that counts its shots, stamps them and uses them up, as every real kind does.
class CountingWeapon final : public game::WeaponControl {
public:
    int fired = 0;
    // Answers IsAutomaticFirearm, so a test can choose the kind of weapon while it runs.
    bool automatic = false;

    // The stamp and the lowered count are what the character's own checks go by: the shot delay is
    // measured from lastFire, and ManualFireShots is the number of shots still wanted. The lower
    // bound keeps a shot fired without a pending press at 0. Owner must be set.
    void Fire(bool targetOnly) override {
        WeaponControl::Fire(targetOnly);
        ++fired;
        Owner->Timings.lastFire = engine::Time::time();
        Owner->Fields.ManualFireShots = std::max(0, Owner->Fields.ManualFireShots - 1);
    }
    bool IsAutomaticFirearm() const override { return automatic; }
};

}  // namespace test
