/*
 * Drives a melee weapon through whole blows on a hand-built rig. OnFireStart picks a limb, moves
 * the weapon there and makes its collider live; ticks then carry the clock past the damage window,
 * after which the weapon returns to its rest pose in the right hand. Hits travel from the physics
 * contacts through the hit component to the recording damage system, where the tests count them.
 * Charges live in the equipped inventory item, and Fire is tested separately from OnFireStart
 * because it limits the rate of attacks.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/ICharacterLevel.h"
#include "game/combat/MeleeWeaponControl.h"
#include "game/core/InventoryItem.h"
#include "tests/game/combat/HitFixture.h"
#include "tests/game/core/ItemDatabase.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Vector3;
using game::HitPart;
using game::MeleeSlot;
using game::MeleeWeaponControl;

constexpr int kWeaponLayer = static_cast<int>(game::Layers::Weapon);
// The late-opponent test needs this between 0.25 s and 0.35 s: its 15 ticks must stay inside the
// window and one more step of 0.1 s must leave it.
constexpr float kWindow = 0.3f;
constexpr float kRadius = 0.1f;

using test::ExpectNear;

// The attacker (at the origin, facing +z) with a humanoid rig: hands, shins and head, weapon sockets at the
// hands; a melee weapon (a 0.1 m sphere on a body, a hit component open for 0.3 s) rests in the right hand.
class MeleeFixture : public test::HitFixture {
protected:
    MeleeFixture() : items(world) {
        items.Add(weaponTemplate, kWeaponId, game::EquipmentSlot::Main_Weapon, game::ItemClass::Weapon);
        weaponTemplate->Config.MeleeRadiusScale = kRadius;
        weaponTemplate->Config.Range = {0.0f, 2.0f};
        // Must run before the weapon is built, since it creates the WeaponR socket the weapon is
        // parented to.
        Rig();
        engine::GameObject& object = world.Spawn("Machete");
        // The object stays inactive until its template, collider, body and hit component are all
        // in place, so activation meets a finished weapon.
        object.SetActive(false);
        object.SetLayer(kWeaponLayer);
        object.transform().SetParent(attacker->WeaponR.Get(), false);
        object.AddComponent<game::TemplateBehavior>()->Template = weaponTemplate;
        // Differs from kRadius on purpose of the check: the rest test expects 0.1, which can only
        // come from the template's MeleeRadiusScale.
        object.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        object.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        hit = object.AddComponent<game::WeaponDamageComponent>();
        hit->DamageDuration = kWindow;
        melee = object.AddComponent<MeleeWeaponControl>();
        object.SetActive(true);
        entry = std::make_shared<game::InventoryItem>(kWeaponId, 1);
        // The weapon spends the charges of this equipped entry, so tests set entry->Charges and
        // read the result from the same object.
        attacker->Inventory->Equipment().SetItem(game::EquipmentSlot::Main_Weapon, entry);
        Frame();
        melee->OnActivate();
    }

    void Rig() {
        engine::Transform& root = attacker->transform();
        // Each bone hangs directly under the character's root, not under another bone, so the
        // positions below are offsets from the character. With the attacker at the origin they are
        // also world positions.
        const auto bone = [&](const std::string& name, Vector3 position) -> engine::Transform& {
            engine::GameObject& object = world.Spawn(name);
            object.transform().SetParent(&root, false);
            object.transform().SetLocalPosition(position);
            return object.transform();
        };
        // The socket sits two levels below the hand (hand, WeaponIK, socket). A weapon in it is
        // therefore a descendant of the hand and not its direct child.
        const auto socket = [&](engine::Transform& hand, const std::string& name) {
            engine::GameObject& ik = world.Spawn("WeaponIK");
            ik.transform().SetParent(&hand, false);
            engine::GameObject& object = world.Spawn(name);
            object.transform().SetParent(&ik.transform(), false);
            return &object.transform();
        };
        engine::Transform& rightHand = bone("RightHand", {0.3f, 1.2f, 0.4f});
        engine::Transform& leftHand = bone("LeftHand", {-0.3f, 1.2f, 0.4f});
        bone("RightLowerLeg", {0.15f, 0.4f, 0.3f});
        bone("LeftLowerLeg", {-0.15f, 0.4f, 0.3f});
        engine::Transform& head = bone("Head", {0.0f, 1.7f, 0.1f});
        // Both names of each pair equal the name of an object created above, so a bone renamed
        // there must be renamed here too. The foot slots strike with the lower legs, so no foot
        // bones are needed.
        attacker->gameObject().AddComponent<engine::Animator>()->SetHumanBones(
            {{"RightHand", "RightHand"},
             {"LeftHand", "LeftHand"},
             {"RightLowerLeg", "RightLowerLeg"},
             {"LeftLowerLeg", "LeftLowerLeg"},
             {"Head", "Head"}});
        attacker->WeaponR = socket(rightHand, "WeaponR");
        attacker->WeaponL = socket(leftHand, "WeaponL");
        attacker->headTransform = &head;
    }

    engine::Transform& Bone(engine::HumanBodyBones bone) const {
        return *attacker->Animator()->GetBoneTransform(bone);
    }

    // One frame, then the weapon's step as the character runs it for its current weapon.
    void Tick(float dt = test::TestWorld::kFrame) {
        // The frame comes first so that OnUpdate sees the advanced clock and the contacts of that
        // frame.
        Frame(dt);
        melee->OnUpdate();
    }

    // Ticks until the blow is over (at most two seconds).
    void UntilRest() {
        // The limit of 120 ticks keeps a blow that never ends from hanging the run; the caller's
        // checks then fail instead.
        for (int i = 0; i < 120 && melee->IsStriking(); ++i)
            Tick();
    }

    // An opponent standing at `z` whose torso and head boxes sit at the height of the attacker's right hand.
    game::CharacterControl& Opponent(float z) {
        game::CharacterControl& target = MakeCharacter("Target", 1, true, {0.0f, 0.0f, z});
        // The torso box spans heights 1.0 to 1.2 and the head box 1.2 to 1.4, so they meet at the
        // hand's height of 1.2. A sphere of radius 0.1 there overlaps both. With z = 0.45 the
        // boxes reach from 0.30 to 0.60 in depth, which includes the hand at 0.4.
        torso = &AddHitBox(target, HitPart::Torso, {0.3f, 1.1f, 0.0f}, {0.3f, 0.2f, 0.3f});
        head = &AddHitBox(target, HitPart::Head, {0.3f, 1.3f, 0.0f}, {0.3f, 0.2f, 0.3f});
        return target;
    }

    static constexpr const char* kWeaponId = "a0000000-0000-0000-0000-0000000000b1";
    test::ItemDatabase items;
    game::WeaponDamageComponent* hit = nullptr;
    MeleeWeaponControl* melee = nullptr;
    game::InventoryItemRef entry;
    game::CharacterHitBox* torso = nullptr;
    game::CharacterHitBox* head = nullptr;
};

TEST_F(MeleeFixture, RestsKinematicWithoutContactsInTheRightHandWithTheTemplatesRadius) {
    engine::Rigidbody& body = *melee->Rigidbody.Get();
    EXPECT_TRUE(body.isKinematic());
    // With detection off, a resting weapon that overlaps an opponent reports no contacts.
    EXPECT_FALSE(body.detectCollisions());
    EXPECT_FALSE(melee->IsStriking());
    EXPECT_EQ(melee->transform().parent(), attacker->WeaponR.Get());
    ExpectNear(melee->transform().position(), Bone(engine::HumanBodyBones::RightHand).position());
    EXPECT_FLOAT_EQ(melee->gameObject().GetComponent<engine::SphereCollider>()->radius(), kRadius);
}

// One row per limb: the slot passed to OnFireStart, then the bone, local scale and AimIK value
// expected during the blow.
struct SlotCase {
    const char* name;
    MeleeSlot slot;
    engine::HumanBodyBones bone;
    float scale;
    bool aimIK;
};

class MeleeSlots : public MeleeFixture, public testing::WithParamInterface<SlotCase> {};

TEST_P(MeleeSlots, ABlowPutsTheLiveColliderOnTheLimbScaledAndRestoresTheRestPoseAfterIt) {
    const SlotCase& c = GetParam();
    // Both flags start true, so a blow that turns aim IK off is visible, and so is its return to
    // the default afterwards.
    melee->AimIK = true;
    melee->DefaultAimIK = true;
    const Vector3 restPosition = melee->transform().localPosition();
    Tick();
    // No tick follows before the checks, so the move to the limb, the scale and the live body must
    // all be in place when this call returns.
    melee->OnFireStart(static_cast<int>(c.slot));
    engine::Transform& limb = Bone(c.bone);
    const engine::Transform* parent = melee->transform().parent();
    // A right-hand blow leaves the weapon in its socket below the hand, so being a descendant of
    // the limb counts as well as being its child.
    EXPECT_TRUE(parent == &limb || parent->IsChildOf(limb)) << "on the striking limb";
    ExpectNear(melee->transform().position(), limb.position());
    ExpectNear(melee->transform().localScale(), Vector3::One() * c.scale);
    EXPECT_EQ(melee->AimIK, c.aimIK);
    engine::Rigidbody& body = *melee->Rigidbody.Get();
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(body.detectCollisions());
    EXPECT_FLOAT_EQ(body.mass(), MeleeWeaponControl::kBlowMass);
    Tick();
    ExpectNear(melee->transform().localScale(), Vector3::One() * c.scale);  // kept during the blow

    UntilRest();
    // The extra ticks leave room for a return that takes a frame longer than the blow, and would
    // show a rest pose that does not hold.
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.detectCollisions());
    EXPECT_FLOAT_EQ(body.mass(), 1.0f);
    EXPECT_EQ(melee->transform().parent(), attacker->WeaponR.Get());
    ExpectNear(melee->transform().localPosition(), restPosition);
    ExpectNear(melee->transform().localScale(), Vector3::One());
    EXPECT_TRUE(melee->AimIK);
}

// Only the right hand, where the weapon rests, keeps aim IK during the blow.
INSTANTIATE_TEST_SUITE_P(
    Limbs, MeleeSlots,
    testing::Values(
        SlotCase{"RightHand", MeleeSlot::RightHand, engine::HumanBodyBones::RightHand, 1.0f, true},
        SlotCase{"LeftHand", MeleeSlot::LeftHand, engine::HumanBodyBones::LeftHand, 1.0f, false},
        SlotCase{"RightFoot", MeleeSlot::RightFoot, engine::HumanBodyBones::RightLowerLeg, 2.0f, false},
        SlotCase{"LeftFoot", MeleeSlot::LeftFoot, engine::HumanBodyBones::LeftLowerLeg, 2.0f, false},
        SlotCase{"Head", MeleeSlot::Head, engine::HumanBodyBones::Head, 1.5f, false}),
    [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST_F(MeleeFixture, AnOptionOutsideTheSlotsStrikesWhereTheWeaponIs) {
    const Vector3 before = melee->transform().position();
    // Option 7 matches no slot, so the weapon must keep its parent, position and scale instead of
    // moving to some limb.
    melee->OnFireStart(7);
    EXPECT_EQ(melee->transform().parent(), attacker->WeaponR.Get());
    ExpectNear(melee->transform().position(), before);
    ExpectNear(melee->transform().localScale(), Vector3::One());
}

TEST_F(MeleeFixture, TheBlowEndsInTheFirstFrameAfterTheWindow) {
    melee->OnFireStart(static_cast<int>(MeleeSlot::RightHand));
    const float start = engine::Time::time();
    while (melee->IsStriking()) {
        // Ends the test once 0.4 s have passed, so a blow that never finishes fails here and does
        // not loop forever.
        ASSERT_LE(engine::Time::time() - start, kWindow + 0.1f);
        // Steps of 0.07 s do not divide the window evenly: after four steps 0.28 s have passed and
        // the blow goes on, after five 0.35 s and it is over. The bounds below allow at most one
        // step beyond 0.3 s.
        Tick(0.07f);
    }
    EXPECT_GT(engine::Time::time() - start, kWindow);
    EXPECT_LE(engine::Time::time() - start, kWindow + 0.07f + 1e-4f);
}

TEST_F(MeleeFixture, ASwingIntoAnOpponentDamagesItOnceThroughTheEnginesContacts) {
    game::CharacterControl& target = Opponent(0.45f);
    // The opponent already overlaps the resting weapon in this tick, so the empty record shows
    // that being close is not enough without a blow.
    Tick();
    ASSERT_TRUE(damage->Applied.empty()) << "no contacts at rest";
    melee->OnFireStart(static_cast<int>(MeleeSlot::RightHand));
    // Read after OnFireStart because each blow takes a new cast id.
    const int cast = hit->CastId;
    for (int i = 0; i < 10; ++i)
        Tick();
    ASSERT_EQ(damage->Applied.size(), 1u) << "one blow, one event, though head and torso are touched";
    EXPECT_EQ(damage->Applied[0].Target.Get(), &target);
    EXPECT_EQ(damage->Applied[0].CastId, cast);
    EXPECT_NE(cast, 0);
    // Two recorded collisions prove that the single damage event is not just the result of one box
    // being missed.
    EXPECT_EQ(hit->HitCollisions.size(), 2u) << "both boxes touched";

    UntilRest();
    Tick();
    melee->OnFireStart(static_cast<int>(MeleeSlot::RightHand));
    // The recorder refuses a second event with the same source, cast and target. If the id were
    // reused, the second blow would add nothing to Applied.
    EXPECT_NE(hit->CastId, cast);
    for (int i = 0; i < 10; ++i)
        Tick();
    ASSERT_EQ(damage->Applied.size(), 2u) << "the next blow is a new cast";
    EXPECT_EQ(damage->Applied[1].CastId, hit->CastId);
}

TEST_F(MeleeFixture, AnOpponentReachedOnlyAfterTheWindowTakesNothing) {
    game::CharacterControl& target = Opponent(5.0f);
    melee->OnFireStart(static_cast<int>(MeleeSlot::RightHand));
    for (int i = 0; i < 15; ++i)
        Tick();  // 0.25 s: still striking
    ASSERT_TRUE(melee->IsStriking());
    // Brings the elapsed time to 0.35 s, past the window, before the opponent is moved into reach.
    Tick(0.1f);
    EXPECT_FALSE(melee->IsStriking());
    target.transform().SetPosition({0.0f, 0.0f, 0.45f});
    for (int i = 0; i < 10; ++i)
        Tick();
    const auto contact = Touch(*torso);
    // Feeds a hand-made contact straight to the hit component. This bypasses the body's disabled
    // detection, so the component itself has to reject a contact after its window.
    hit->ProcessCollision(contact->collision);
    EXPECT_TRUE(damage->Applied.empty()) << "neither the engine's contacts nor a late one count";
}

TEST_F(MeleeFixture, AFuelledWeaponBurnsChargesPerBlowAndWithNoneLeftStrikesNothingAndReloads) {
    weaponTemplate->RequireAmmo = true;
    melee->ConsumeChargesPerFire = 2;
    // Three charges at two per blow go 3, 1, 0: the second blow still strikes although only one
    // charge is left, and the third finds none.
    entry->Charges = 3;
    melee->OnFireStart(static_cast<int>(MeleeSlot::RightHand));
    EXPECT_EQ(entry->Charges, 1);
    EXPECT_TRUE(melee->IsStriking());
    UntilRest();
    melee->OnFireStart(static_cast<int>(MeleeSlot::RightHand));
    EXPECT_EQ(entry->Charges, 0) << "never below 0";
    UntilRest();
    // Uses the foot so that a refused blow that still moved the weapon would show up as a changed
    // parent.
    melee->OnFireStart(static_cast<int>(MeleeSlot::RightFoot));
    EXPECT_FALSE(melee->IsStriking());
    EXPECT_TRUE(melee->IsReloading());
    EXPECT_TRUE(melee->Rigidbody->isKinematic());
    EXPECT_EQ(melee->transform().parent(), attacker->WeaponR.Get());
}

TEST_F(MeleeFixture, AWeaponWithoutAmmoNeverConsumesCharges) {
    melee->ConsumeChargesPerFire = 2;
    // RequireAmmo keeps its default here, so zero charges neither stop the blow nor start a
    // reload.
    entry->Charges = 0;
    melee->OnFireStart(static_cast<int>(MeleeSlot::RightHand));
    EXPECT_TRUE(melee->IsStriking());
    EXPECT_EQ(entry->Charges, 0);
    EXPECT_FALSE(melee->IsReloading());
}

TEST_F(MeleeFixture, FireStartsAnAttackAtMostEveryTenthOfASecond) {
    attacker->Fields.ManualFireShots = 3;
    // Moves the clock past the 0.1 s spacing, so the first Fire is not held back. ManualFireShots
    // drops by one per started attack and serves as the counter.
    Tick(0.2f);
    melee->Fire(false);
    EXPECT_EQ(attacker->Fields.ManualFireShots, 2);
    const float first = attacker->Timings.lastFire;
    Tick(0.05f);
    // A marker value: finding it back at 0 shows that Fire still did its common work although it
    // was too early for an attack.
    hit->Hits = 4;
    melee->Fire(false);
    EXPECT_EQ(attacker->Fields.ManualFireShots, 2) << "no second attack";
    EXPECT_EQ(attacker->Timings.lastFire, first);
    EXPECT_EQ(hit->Hits, 0) << "the shared fire step still ran";
    // Now 0.11 s have passed since the first attack (0.05 + 0.06), just over the limit.
    Tick(0.06f);
    melee->Fire(false);
    EXPECT_EQ(attacker->Fields.ManualFireShots, 1);
}

// Takes the objects the dead drop.
class DropRecordingLevel final : public engine::Behaviour, public game::ICharacterLevel {
public:
    // Plain pointers to objects the world owns; the recorder never deletes them.
    std::vector<engine::GameObject*> Dropped;

    // Registers on waking, so the recorder must be spawned before the weapon's Death asks for the
    // level.
    void Awake() override { game::Provider<game::ICharacterLevel>::Set(*this); }
    engine::Transform* CharacterParent(bool) override { return nullptr; }
    const game::GameDifficultySetting* LevelDifficulty() const override { return nullptr; }
    void AddUnparentedObject(engine::GameObject& object) override { Dropped.push_back(&object); }
};

TEST_F(MeleeFixture, ACopyDroppedByTheDeadFallsFreeThoughTheHeldWeaponRestsKinematic) {
    DropRecordingLevel& drops = world.Spawn<DropRecordingLevel>("Drops");
    weaponTemplate->Config.DropOnDeath = true;
    melee->Death();
    ASSERT_EQ(drops.Dropped.size(), 1u);
    engine::GameObject& copy = *drops.Dropped[0];
    const engine::Rigidbody& body = *copy.GetComponent<engine::Rigidbody>();
    // The held weapon is kinematic and has detection off. A copy that kept this state would hang
    // in the air, so the body has to be switched over.
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(body.useGravity());
    EXPECT_TRUE(body.detectCollisions());
    const float height = copy.transform().position().y;
    for (int i = 0; i < 30; ++i)
        Frame();
    // Thirty frames are half a second, in which free fall covers about 1.2 m at normal gravity.
    // The 0.5 m asked for leaves a wide margin.
    EXPECT_LT(copy.transform().position().y, height - 0.5f);
}

TEST_F(MeleeFixture, FireWhileReloadingOnlyCancelsTheManualShots) {
    attacker->Fields.ManualFireShots = 3;
    melee->SetReloading(true);
    Tick(0.2f);
    melee->Fire(false);
    // All three shots are cleared at once, not one per call, and lastFire stays at 0 because no
    // attack began.
    EXPECT_EQ(attacker->Fields.ManualFireShots, 0);
    EXPECT_EQ(attacker->Timings.lastFire, 0.0f);
}

}  // namespace
