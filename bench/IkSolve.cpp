// The IK cost of 64 or 256 characters a frame: each with a biped solve (both hands on targets), a six-bone
// aim, a look-at and a left-hand limb solve. Compare with the same world stepped without IK: the difference
// is the solvers' cost (the pose restore of the Animation phase included).
#include <array>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "platform/ik/AimIK.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/LimbIK.h"
#include "platform/ik/LookAtIK.h"

namespace {

// Builds a crowd of simple skeletons and times a frame with or without running their IK solvers.
// Bone creates one transform below a parent, and MakeCharacter chains such calls into a body, then
// adds four solver components to its root and wires them to bones and targets. IkFrame steps the
// shared Runtime and, when asked, calls the solvers by hand after each step. Bone offsets are
// added to the parent's position, so they run along the world axes, and the parent must exist.
engine::Transform* Bone(const char* name, engine::Transform* parent, const engine::Vector3& position) {
    engine::GameObject* bone = engine::GameObject::Create(name);
    bone->transform().SetParent(parent);
    bone->transform().SetPosition(parent->position() + position);
    return &bone->transform();
}

// Plain pointers to components on the character's root object; the struct owns nothing, so it must
// not be used after the runtime is reset.
struct Character {
    platform::BipedIK* biped;
    platform::AimIK* aim;
    platform::LookAtIK* look;
    platform::LimbIK* limb;
};

// A humanoid of plain transforms with its solvers, standing at `at` and aiming at a point ahead.
Character MakeCharacter(const engine::Vector3& at) {
    engine::GameObject* root = engine::GameObject::Create("Character");
    root->transform().SetPosition(at);
    engine::Transform* hips = Bone("Hips", &root->transform(), {0, 1, 0});
    engine::Transform* spine = Bone("Spine", hips, {0, 0.1f, 0});
    engine::Transform* chest = Bone("Chest", spine, {0, 0.2f, 0});
    engine::Transform* neck = Bone("Neck", chest, {0, 0.2f, 0});
    engine::Transform* head = Bone("Head", neck, {0, 0.1f, 0});
    std::array<engine::Transform*, 3> left{}, right{};
    engine::Transform* parent = chest;
    // Each new bone becomes the parent of the next, giving a straight arm. Only the first offset
    // rises, because the comparison counts as 1 for i 0 and 0 after that: the left bones lie at x
    // -0.2, -0.49 and -0.78, all 0.15 above the chest.
    for (int i = 0; i < 3; ++i)
        parent = left[i] = Bone("Left", parent, {i == 0 ? -0.2f : -0.29f, 0.15f * (i == 0), 0});
    parent = chest;
    for (int i = 0; i < 3; ++i)
        parent = right[i] = Bone("Right", parent, {i == 0 ? 0.2f : 0.29f, 0.15f * (i == 0), 0});
    // A child of the last right-arm bone, so turning the arm or spine also turns the transform
    // that is being aimed.
    engine::Transform* barrel = Bone("Barrel", right[2], {0, 0.05f, 0.3f});

    Character character;
    character.biped = root->AddComponent<platform::BipedIK>();
    character.biped->references.pelvis = hips;
    character.biped->references.leftArm = {left[0], left[1], left[2]};
    character.biped->references.rightArm = {right[0], right[1], right[2]};
    // Targets hang from the root, not from the arm, so solving the arm does not move its own goal.
    character.biped->rightHand.target = Bone("RightTarget", &root->transform(), {0.3f, 1.2f, 0.4f});
    character.biped->rightHand.positionWeight = 1.0f;
    character.biped->leftHand.target = Bone("LeftTarget", &root->transform(), {-0.1f, 1.25f, 0.45f});
    character.biped->leftHand.positionWeight = 1.0f;

    character.aim = root->AddComponent<platform::AimIK>();
    const std::array<engine::Transform*, 6> chain{spine, chest, neck, right[0], right[1], right[2]};
    character.aim->SetChain(chain, &root->transform());
    // The first number is an index into the chain array above, so reordering the chain means
    // reordering these weights. The spine side gets 0.1, 0.05 and 0.05, and the three right-arm
    // bones 0.5 each.
    for (const auto& [bone, weight] :
         {std::pair{0, 0.1f}, {1, 0.05f}, {2, 0.05f}, {3, 0.5f}, {4, 0.5f}, {5, 0.5f}}) {
        character.aim->SetBoneWeight(bone, weight);
    }
    character.aim->aimTransform = barrel;
    character.aim->target = Bone("AimTarget", &root->transform(), {3, 1.5f, 10});

    character.look = root->AddComponent<platform::LookAtIK>();
    const std::array<engine::Transform*, 3> lookSpine{spine, chest, neck};
    character.look->SetBones(lookSpine, head);
    character.look->target = character.aim->target;

    character.limb = root->AddComponent<platform::LimbIK>();
    character.limb->SetChain(left[0], left[1], left[2], &root->transform());
    character.limb->target = Bone("GripTarget", &root->transform(), {0.1f, 1.3f, 0.5f});
    return character;
}

void IkFrame(benchmark::State& state) {
    const bool solve = state.range(0) != 0;
    const int count = static_cast<int>(state.range(1));
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.Reset();
    std::vector<Character> characters;
    for (int i = 0; i < count; ++i) {
        // Sixteen characters to a row, 3 apart both ways: character 20 stands at x 12, z 3.
        characters.push_back(
            MakeCharacter({static_cast<float>(i % 16) * 3.0f, 0, static_cast<float>(i / 16) * 3.0f}));
    }
    // One step outside the timing keeps the first frame's start-up work out of the result.
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
        if (!solve) continue;
        for (const Character& character : characters) {
            // The order matters because the solvers share bones. The aim and look-at chains
            // include the chest, which carries the left arm, so the limb solve comes last and sets
            // that arm after the body has moved.
            character.biped->Solve();
            character.aim->Solve();
            character.look->Solve();
            character.limb->Solve();
        }
    }
    // Time per character and frame: 256 characters in 512 microseconds read as 2 microseconds.
    // Subtract the run with solve 0 to get the solvers' share.
    state.counters["per_character"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    runtime.Reset();
}
// solve 0: the frame without IK; 1: with every solver of the 64 or 256 characters.
BENCHMARK(IkFrame)
    ->ArgsProduct({{0, 1}, {64, 256}})
    ->ArgNames({"solve", "characters"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
