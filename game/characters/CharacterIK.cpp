/*
 * Runs a character's inverse-kinematics solvers by hand, late in the frame, so that one place
 * fixes their order. Awake collects the solvers from the character's object, switches off their
 * own updates and solves body and look once; after that LateUpdate goes through UpdateIK. A solver
 * the object lacks leaves an empty handle, and its step is skipped. Once the solvers are done, the
 * resulting spine, head and weapon barrel poses are stored. The aim chain is set apart from this:
 * SetAimChain has to run before SetAimBoneWeight has any effect.
 */
#include "game/characters/CharacterIK.h"

#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"

namespace game {
namespace {

constexpr int kBipedIterations = 2;

template <class Solver>
engine::Handle<Solver> TakeSolver(engine::GameObject& object) {
    Solver* solver = object.GetComponent<Solver>();
    if (solver != nullptr) solver->SetEnabled(false);  // only the late solve runs it
    return solver;
}

}  // namespace

void CharacterIK::SetAimChain(const std::array<engine::Handle<engine::Transform>, kAimChainLength>& bones,
                              engine::Transform* root) {
    platform::AimIK* aim = aimIK.Get();
    if (aim == nullptr) return;
    std::array<engine::Transform*, kAimChainLength> chain{};
    int kept = 0;
    for (int i = 0; i < kAimChainLength; ++i) {
        chain[static_cast<std::size_t>(i)] = bones[static_cast<std::size_t>(i)].Get();
        // Positions are the caller's six fixed places, indices are the solver's after missing
        // bones drop out. With the third bone missing, positions 0 to 5 map to 0, 1, -1, 2, 3, 4.
        m_aimChainIndex[static_cast<std::size_t>(i)] =
            chain[static_cast<std::size_t>(i)] != nullptr ? kept++ : -1;
    }
    aim->SetChain(chain, root);
    // A new chain starts without influence, so weights set for an earlier chain must be set again.
    for (int i = 0; i < aim->boneCount(); ++i)
        aim->SetBoneWeight(i, 0.0f);
}

void CharacterIK::SetAimBoneWeight(int position, float weight) {
    platform::AimIK* aim = aimIK.Get();
    if (aim == nullptr || position < 0 || position >= kAimChainLength) return;
    const int index = m_aimChainIndex[static_cast<std::size_t>(position)];
    if (index >= 0) aim->SetBoneWeight(index, weight);
}

float CharacterIK::LookWeight() const {
    const platform::LookAtIK* look = lookAtIk.Get();
    return look != nullptr ? look->positionWeight : 0.0f;
}

void CharacterIK::SetLookWeight(float weight) {
    if (platform::LookAtIK* look = lookAtIk.Get()) look->positionWeight = weight;
}

void CharacterIK::Awake() {
    engine::GameObject& object = gameObject();
    owner = object.GetComponent<CharacterControl>();
    animator = object.GetComponent<engine::Animator>();
    aimIK = TakeSolver<platform::AimIK>(object);
    leftHandIK = TakeSolver<platform::LimbIK>(object);
    bipedIK = TakeSolver<platform::BipedIK>(object);
    grounder = TakeSolver<platform::Grounder>(object);
    lookAtIk = TakeSolver<platform::LookAtIK>(object);
    recoil = object.GetComponent<platform::Recoil>();
    platform::BipedIK* biped = bipedIK.Get();
    if (biped != nullptr) {
        // Grounder and recoil both work through the biped solver, so without one neither is
        // connected.
        if (platform::Grounder* ground = grounder.Get()) ground->Bind(*biped);
        if (platform::Recoil* kick = recoil.Get()) kick->SetIK(biped);  // a shot's kick moves the hands
        biped->iterations = kBipedIterations;
        biped->Solve();
    }
    if (platform::LookAtIK* look = lookAtIk.Get()) look->Solve();
}

void CharacterIK::LateUpdate() {
    UpdateIK();
}

void CharacterIK::UpdateIK() {
    CharacterControl* character = owner.Get();
    // Leaving here also skips the stores below, so AfterIKPositions and the barrel fields keep the
    // values of the last solve.
    if (!ikActive || character == nullptr || character->IsDead() || !character->ShoulUpdateAI()) return;
    if (platform::Grounder* ground = grounder.Get(); ground != nullptr && groundIkActive && ground->enabled())
        ground->Solve();
    if (platform::BipedIK* biped = bipedIK.Get(); biped != nullptr && bipedIKActive) biped->Solve();
    if (platform::AimIK* aim = aimIK.Get(); aim != nullptr && aimIKActive) aim->Solve();
    if (platform::LookAtIK* look = lookAtIk.Get(); look != nullptr && lookIkActive) look->Solve();
    if (platform::LimbIK* limb = leftHandIK.Get(); limb != nullptr && leftHandTarget) limb->Solve();
    // Written after the solvers, so that none of them overwrites the hand's rotation in this pass.
    // Just the local rotation is copied; the hand stays where the solvers put it.
    if (HandRotationActive) {
        const engine::Animator* rig = animator.Get();
        engine::Transform* hand = rig != nullptr ? rig->GetBoneTransform(HandRotationBone) : nullptr;
        if (const engine::Transform* source = HandRotationTransform.Get();
            source != nullptr && hand != nullptr)
            hand->SetLocalRotation(source->localRotation());
    }
    if (const engine::Transform* spine = character->spineTransform.Get())
        AfterIKPositions.Spine = spine->position();
    if (const engine::Transform* head = character->headTransform.Get())
        AfterIKPositions.Head = head->position();
    // The barrel is read last, so its direction and position match the solved pose and not the
    // bare animation.
    const WeaponControl* weapon = character->Weapon.Get();
    if (const engine::Transform* barrel = weapon != nullptr ? weapon->Barrel.Get() : nullptr) {
        character->Fields.BarrelForward = barrel->forward();
        character->Fields.BarrelPosition = barrel->position();
        character->Fields.BarrelRotation = barrel->rotation();
    }
}

void CharacterIK::UpdateBoneRefs() {
    BonesReferences.clear();
    const engine::Animator* rig = animator.Get();
    for (int i = 0; i < engine::kHumanBoneCount; ++i) {
        const auto bone = static_cast<engine::HumanBodyBones>(i);
        // Bones the rig lacks are stored with an empty transform instead of being left out, so an
        // entry's index equals its bone's enum value.
        BonesReferences.push_back({rig != nullptr ? rig->GetBoneTransform(bone) : nullptr, bone});
    }
}

}  // namespace game
