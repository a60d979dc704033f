// 64 or 256 animators for 1,000 frames: the animation budget of a level of 64 characters, and of a crowd.
//
//   cmake -S . -B build/h-anim-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DSURVIVAL_TESTS=OFF
//   cmake --build build/h-anim-rel --target bench_Animation && build/h-anim-rel/bench/bench_Animation
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/animation/IAnimatorMoveHandler.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr int kFrames = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// A character-sized controller: 20 parameters and 13 layers of looping and one-shot states with events,
// the base layer moving by root motion.
std::shared_ptr<AnimatorController> CharacterController() {
    // Doubled braces are fmt's escape for a literal one; only the layer's number and weight are
    // filled in.
    constexpr std::string_view kLayer = R"({{"name": "Layer{}", "weight": {},
      "states": [
        {{"name": "Idle", "tag": "Idle", "length": 2, "loop": true,
         "events": [{{"time": 0.5, "function": "FootStep", "int": 0}}],
         "transitions": [{{"to": "Move", "duration": 0.2,
                          "conditions": [{{"parameter": "Forward", "mode": "greater", "threshold": 0.5}}]}}]}},
        {{"name": "Move", "tag": "Grounded_K", "length": 0.8, "loop": true, "speedParameter": "WalkAimSpeedScale",
         "rootVelocity": [0, 0, 1.5],
         "events": [{{"time": 0.25, "function": "FootStep", "int": 0}}, {{"time": 0.75, "function": "FootStep", "int": 1}}],
         "transitions": [{{"to": "Idle", "duration": 0.2,
                          "conditions": [{{"parameter": "Forward", "mode": "less", "threshold": 0.5}}]}}]}},
        {{"name": "Fire", "tag": "Fire", "length": 0.4, "speedParameter": "RateOfFire",
         "events": [{{"time": 0.3, "function": "EventFire", "int": 1}}],
         "transitions": [{{"to": "Idle", "hasExitTime": true, "duration": 0.1}}]}}],
      "anyStateTransitions": [{{"to": "Fire", "conditions": [{{"parameter": "Fire", "mode": "if"}}]}}]}})";
    std::string layers;
    for (int l = 0; l < 13; ++l) {
        if (l > 0) layers += ",";
        // Layers 0, 3, 6, 9 and 12 get full weight, the other eight half.
        layers += fmt::format(kLayer, l, l % 3 == 0 ? 1.0 : 0.5);
    }
    std::string parameters;
    // The value goes in unquoted, so "1", "false" and "null" become a JSON number, boolean and
    // null. The comma depends on what earlier calls have appended, since all the calls build one
    // list.
    const auto add = [&](std::string_view type, std::string_view value,
                         std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (!parameters.empty()) parameters += ",";
            parameters += fmt::format(R"({{"name": "{}", "type": "{}", "default": {}}})", name, type, value);
        }
    };
    // The states use WalkAimSpeedScale and RateOfFire as speed parameters and DriveFrame never
    // writes them, so they keep this default of 1.
    add("float", "1", {"Forward", "Turn", "Injured", "Random", "WalkAimSpeedScale", "RateOfFire"});
    add("int", "0", {"Weapon", "WeaponSubType", "RandomInt", "Option"});
    add("bool", "false", {"KO", "Crawling", "IsInMelee", "Sprint", "Aiming"});
    add("trigger", "null", {"Fire", "Use", "UseEnd", "Hit", "CombatTrigger"});
    // The finished layers and parameters go in as arguments, so fmt does not read their single
    // braces as placeholders.
    return ReadAnimatorController(
        Json::parse(fmt::format(R"({{"parameters": [{}], "layers": [{}]}})", parameters, layers)), "bench");
}

// The receivers a character carries: root motion taken over, and the events' methods.
class Character final : public Behaviour, public IAnimatorMoveHandler {
public:
    int steps = 0;
    // Applies only the movement, not a rotation. At the Move state's 1.5 units a second, one frame
    // at normal speed and full weight is 0.025 units along z.
    void OnAnimatorMove() override {
        Transform& self = transform();
        self.SetPosition(self.position() + m_animator->deltaPosition());
    }
    void FootStep(int) { ++steps; }
    void EventFire(int) { ++steps; }
    // Looked up once, so the Animator must be on the object before Awake runs; BuildLevel adds it
    // before the Character.
    void Awake() override { m_animator = GetComponent<Animator>(); }
    // These strings must match the "function" names in the controller's events.
    static void Fields(FieldTable<Character>& table) {
        table.Method("FootStep", &Character::FootStep);
        table.Method("EventFire", &Character::EventFire);
    }

private:
    Animator* m_animator = nullptr;
};

// Other components a character has, for the searches an animator makes on its object.
class Filler final : public Behaviour {};

// The Reset comes first because it ends the previous level, whose animators the list may still
// point to. Without animators the objects get no Character either, so the difference between the
// two frame benchmarks includes its callbacks as well as the animation, and the list stays empty.
void BuildLevel(int characters, bool withAnimators, const std::shared_ptr<AnimatorController>& controller,
                std::vector<Animator*>& animators) {
    Runtime::Get().Reset();
    animators.clear();
    for (int i = 0; i < characters; ++i) {
        GameObject* object = GameObject::Create(fmt::format("Character{}", i));
        for (int f = 0; f < 8; ++f)
            object->AddComponent<Filler>();
        if (!withAnimators) continue;
        Animator* animator = object->AddComponent<Animator>();
        // One controller is shared by all characters.
        animator->SetRuntimeAnimatorController(controller);
        object->AddComponent<Character>();
        animators.push_back(animator);
    }
}

// What the game writes each frame: damped locomotion floats, a bool, now and then a trigger.
void DriveFrame(std::vector<Animator*>& animators, int frame) {
    // Static, so the names are hashed once and not in every measured frame.
    static const int forward = Animator::StringToHash("Forward");
    static const int turn = Animator::StringToHash("Turn");
    static const int aiming = Animator::StringToHash("Aiming");
    static const int fire = Animator::StringToHash("Fire");
    for (size_t i = 0; i < animators.size(); ++i) {
        // Each character switches between moving and standing every 120 frames, two simulated
        // seconds, and neighbours do the opposite: at frame 0 the even ones move, at frame 120 the
        // odd ones. This keeps transitions going in both directions.
        const bool moving = ((frame / 120) + static_cast<int>(i)) % 2 == 0;
        animators[i]->SetFloat(forward, moving ? 1.0f : 0.0f, 0.1f, kFrame);
        animators[i]->SetFloat(turn, 0.0f, 0.1f, kFrame);
        animators[i]->SetBool(aiming, moving);
        // Each character fires every 90 frames, shifted by 7 from its neighbour so that the shots
        // do not all fall in one frame: character 0 at frames 0 and 90, character 1 at 83 and 173.
        if ((frame + static_cast<int>(i) * 7) % 90 == 0) animators[i]->SetTrigger(fire);
    }
}

// The controller and level are built before the timed loop, so only driving and stepping are
// measured. Further iterations go on with the same level while the frame count starts again at 0.
void RunFrames(benchmark::State& state, bool withAnimators) {
    ComponentRegistry::Get().Register<Character>("BenchCharacter");
    const auto controller = CharacterController();
    std::vector<Animator*> animators;
    BuildLevel(static_cast<int>(state.range(0)), withAnimators, controller, animators);
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            DriveFrame(animators, frame);
            Runtime::Get().Step(kFrame);
        }
    }
    // The rate divides the frames by the elapsed time and the inversion turns that into seconds
    // per frame: 10 iterations are 10,000 frames, and over 20 s that gives 0.002.
    state.counters["s_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    // Leaves no characters behind for the next benchmark.
    Runtime::Get().Reset();
}

// 64 or 256 characters with animators, 1,000 whole frames.
void BM_AnimatorsFrames(benchmark::State& state) {
    RunFrames(state, true);
}
// The same characters without animators: the frame's own cost, to subtract.
void BM_EmptyFrames(benchmark::State& state) {
    RunFrames(state, false);
}

// The state machines alone, 64 of them for 1,000 updates.
void BM_StateMachinesOnly(benchmark::State& state) {
    // Declared before the machines, which are built from it, and so destroyed after them.
    const auto controller = CharacterController();
    // Every machine is a copy of one fresh prototype; no game objects or runtime steps are
    // involved.
    std::vector<AnimatorStateMachine> machines(static_cast<size_t>(state.range(0)),
                                               AnimatorStateMachine(*controller));
    std::vector<FiredAnimationEvent> events;
    // Looked up once outside the loop; the machines take this index where the Animator takes a
    // hash.
    const int forward = controller->FindParameter(Animator::StringToHash("Forward"));
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (size_t i = 0; i < machines.size(); ++i) {
                // The same two-second alternation as in DriveFrame, but here the odd machines
                // start with 1. The Fire trigger is never set, so the Fire state and its event
                // play no part in this measurement.
                machines[i].SetFloatDamped(forward, ((frame / 120) + static_cast<int>(i)) % 2 ? 1.0f : 0.0f,
                                           0.1f, kFrame);
                // Emptied for each machine so that events do not pile up; the vector keeps its
                // memory, so later updates seldom allocate.
                events.clear();
                // Keeps the compiler from discarding an update whose result nobody reads.
                benchmark::DoNotOptimize(machines[i].Update(kFrame, events));
            }
        }
    }
    state.counters["s_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// The reported time is for one iteration of 1,000 frames, so 1 ms here means 1 microsecond per
// frame. The arguments arrive as state.range(0).
BENCHMARK(BM_AnimatorsFrames)->ArgName("characters")->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrames)->ArgName("characters")->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StateMachinesOnly)->ArgName("characters")->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
