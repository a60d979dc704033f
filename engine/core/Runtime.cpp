/*
 * Drives the frame: Step advances the clock and then walks the phases in a fixed order, repeating
 * the physics group as often as the clock asks. Each phase runs its hooks of negative order, then
 * the engine's own work, then the remaining hooks. A quit request is acted on at the end of the
 * frame, after which Step does nothing until Reset.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/QualitySettings.h"
#include "engine/core/Screen.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace detail {
void ClearQuitRequest();
}

// Names for log messages; a value outside the enum gives "?".
const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::MainThreadQueue:
            return "MainThreadQueue";
        case Phase::Start:
            return "Start";
        case Phase::Input:
            return "Input";
        case Phase::UIEvents:
            return "UIEvents";
        case Phase::FixedUpdate:
            return "FixedUpdate";
        case Phase::PhysicsStep:
            return "PhysicsStep";
        case Phase::PhysicsCallbacks:
            return "PhysicsCallbacks";
        case Phase::Update:
            return "Update";
        case Phase::Routines:
            return "Routines";
        case Phase::Navigation:
            return "Navigation";
        case Phase::Animation:
            return "Animation";
        case Phase::LateUpdate:
            return "LateUpdate";
        case Phase::Audio:
            return "Audio";
        case Phase::Render:
            return "Render";
        case Phase::EndOfFrameRoutines:
            return "EndOfFrameRoutines";
        case Phase::Destroy:
            return "Destroy";
        case Phase::SceneLoad:
            return "SceneLoad";
    }
    return "?";
}

struct Runtime::Hooks {
    struct Hook {
        HookId id;
        Phase phase;
        int order;
        std::function<void()> run;
    };
    std::vector<Hook> hooks;  // sorted by order, then id
    HookId lastId = 0;
};

Runtime& Runtime::Get() {
    // Never destroyed: objects may outlive any static destruction order.
    static Runtime* instance = new Runtime();
    return *instance;
}

Runtime::Runtime() : m_hooks(std::make_unique<Hooks>()) {}

// Defaulted here, where Hooks is complete, because the unique_ptr must be able to delete it.
Runtime::~Runtime() = default;

HookId Runtime::AddSystemHook(Phase phase, int order, std::function<void()> hook) {
    // Incremented before use, so the first id is 1 and 0 is never handed out.
    const HookId id = ++m_hooks->lastId;
    auto& hooks = m_hooks->hooks;
    // Finds the place after the hooks of equal order, which keeps the list sorted without a sort:
    // with orders -5, 0, 0, 10, a new 0 goes in at index 3.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), order,
                               [](int o, const Hooks::Hook& h) { return o < h.order; });
    hooks.insert(at, Hooks::Hook{id, phase, order, std::move(hook)});
    return id;
}

void Runtime::RemoveSystemHook(HookId id) {
    // An unknown or already removed id erases nothing.
    std::erase_if(m_hooks->hooks, [id](const Hooks::Hook& h) { return h.id == id; });
}

void Runtime::RunHooks(Phase phase, bool beforeComponents) {
    // Works on copies, so a hook may add or remove hooks while it runs. One removed during the
    // pass still runs in it if it was due; one added waits for the next pass.
    std::vector<std::function<void()>> due;
    for (const Hooks::Hook& hook : m_hooks->hooks) {
        // Order -1 runs before the components, 0 and above after them.
        if (hook.phase == phase && (hook.order < 0) == beforeComponents) due.push_back(hook.run);
    }
    for (const auto& run : due) {
        try {
            run();
        } catch (const std::exception& e) {
            Log::Error("A system hook of phase {} threw: {}", PhaseName(phase), e.what());
        }
    }
}

void Runtime::RunPhase(Phase phase) {
    // Set before the first hooks, so they already see the new phase.
    m_phase = phase;
    detail::World& world = detail::World::Get();
    RunHooks(phase, true);
    switch (phase) {
        case Phase::MainThreadQueue:
            MainThreadQueue::RunPending();
            break;
        case Phase::Start:
            world.RunStartPass();
            break;
        case Phase::FixedUpdate:
            world.RunComponentPhase(FramePhase::FixedUpdate, &Component::FixedUpdate, "FixedUpdate");
            break;
        case Phase::Update:
            world.RunComponentPhase(FramePhase::Update, &Component::Update, "Update");
            break;
        case Phase::Routines:
            detail::RoutineScheduler::Get().ResumeFrame();
            break;
        case Phase::LateUpdate:
            world.RunComponentPhase(FramePhase::LateUpdate, &Component::LateUpdate, "LateUpdate");
            break;
        case Phase::EndOfFrameRoutines:
            detail::RoutineScheduler::Get().ResumeEndOfFrame();
            break;
        case Phase::Destroy:
            world.RunDeferredDestroys();
            break;
        // Input, UIEvents, PhysicsStep, PhysicsCallbacks, Navigation, Animation, Audio, Render and
        // SceneLoad have no work of their own here; what happens in them comes from hooks.
        default:
            break;
    }
    RunHooks(phase, false);
}

void Runtime::Step(float unscaledDt) {
    if (m_hasQuit) return;
    assert(!m_inFrame && "Runtime::Step called from inside a frame");
    m_inFrame = true;
    // Comes before the phases so that they run with this frame's time.
    const FrameSteps steps = m_clock.Advance(unscaledDt);
    RunPhase(Phase::MainThreadQueue);
    RunPhase(Phase::Start);
    RunPhase(Phase::Input);
    RunPhase(Phase::UIEvents);
    // With two fixed steps, FixedUpdate, PhysicsStep and PhysicsCallbacks run as a group twice,
    // each group on its own clock step; with zero, the frame goes straight to Update.
    for (int i = 0; i < steps.fixedSteps; ++i) {
        m_clock.BeginFixedStep();
        m_inFixedStep = true;
        RunPhase(Phase::FixedUpdate);
        RunPhase(Phase::PhysicsStep);
        RunPhase(Phase::PhysicsCallbacks);
        m_inFixedStep = false;
    }
    // Destroy follows rendering and the end-of-frame routines, so deferred objects are still there
    // for both, and it precedes the scene load.
    for (Phase phase :
         {Phase::Update, Phase::Routines, Phase::Navigation, Phase::Animation, Phase::LateUpdate,
          Phase::Audio, Phase::Render, Phase::EndOfFrameRoutines, Phase::Destroy}) {
        RunPhase(phase);
    }
    // Quitting is tested twice because a request can also arrive during SceneLoad. The frame is
    // marked finished before RunQuit takes the world down.
    if (!Application::isQuitting()) RunPhase(Phase::SceneLoad);
    m_inFrame = false;
    if (Application::isQuitting()) RunQuit();
}

bool Runtime::QuitRequested() {
    return Application::isQuitting();
}

void Runtime::Shutdown() {
    // Does nothing when a quit has already run, so the quit callbacks are not repeated.
    if (!m_hasQuit) RunQuit();
}

void Runtime::RunQuit() {
    detail::World& world = detail::World::Get();
    // The quit callbacks run while the objects still exist. The scheduler is cleared after the
    // teardown, which drops routines left over from those callbacks as well.
    world.RunApplicationQuit();
    world.DestroyAll(DestroyReason::Quit);
    detail::RoutineScheduler::Get().Clear();
    m_hasQuit = true;
}

void Runtime::Reset() {
    assert(!m_inFrame && "Runtime::Reset called from inside a frame");
    // The world goes first, so posts and routines left by its teardown are dropped by the clears
    // that follow. System hooks are not touched and stay registered.
    detail::World::Get().Reset();
    detail::RoutineScheduler::Get().Clear();
    MainThreadQueue::Clear();
    m_clock = FrameClock();
    m_inFixedStep = false;
    m_hasQuit = false;
    m_phase = Phase::MainThreadQueue;
    detail::ClearQuitRequest();
    Screen::Reset();
    QualitySettings::Reset();
    // Raised last, so listeners find the clock, screen and quality settings already reset.
    m_worldReset.Raise();
}

}  // namespace engine
