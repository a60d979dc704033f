#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/FrameClock.h"

namespace engine {

class Component;

// The phases of one frame, in the order they run.
enum class Phase {
    MainThreadQueue,
    Start,
    Input,
    UIEvents,
    FixedUpdate,       // } once per fixed step,
    PhysicsStep,       // } zero or more
    PhysicsCallbacks,  // } times a frame
    Update,
    Routines,
    Navigation,
    Animation,
    LateUpdate,
    Audio,
    Render,
    EndOfFrameRoutines,
    Destroy,
    SceneLoad,
};
const char* PhaseName(Phase phase);

using HookId = std::uint64_t;

// Why a component is being destroyed (physics sends no trigger exits for the last two).
enum class DestroyReason { Destroy, SceneUnload, Quit };

// The one frame driver. Step runs a whole frame, its phases in the order of Phase; engine systems join phases
// with system hooks; the game never ticks them itself. Main thread only.
class Runtime {
public:
    static Runtime& Get();

    // One frame: the clock advances by unscaledDt (s, real time), then every phase runs in order. The
    // phases with components (Start, FixedUpdate, Update, LateUpdate) run their hooks of order < 0 before
    // the components and order >= 0 after them; other phases run their own work, then their hooks. After
    // a quit has finished Step does nothing.
    void Step(float unscaledDt);

    // Hooks of one phase run by ascending order, then in the order added. A hook added or removed during
    // its phase takes effect from the next run of that phase.
    HookId AddSystemHook(Phase phase, int order, std::function<void()> hook);
    void RemoveSystemHook(HookId id);

    // Tears the world down for tests: every object destroyed (OnDisable, OnDestroy), routines, posts and
    // deferred destroys dropped, clock and time scale back to the start, one empty active scene, quit
    // cleared; then WorldReset is raised. System hooks stay.
    void Reset();

    // Application::Quit was called.
    static bool QuitRequested();
    // The quit ran to its end (OnApplicationQuit, then everything destroyed).
    bool HasQuit() const { return m_hasQuit; }
    // Runs the quit sequence now if it has not run (app/ at the end of its loop).
    void Shutdown();

    // The phase now running; meaningful only while InFrame().
    Phase currentPhase() const { return m_phase; }
    bool InFrame() const { return m_inFrame; }
    const FrameClock& clock() const { return m_clock; }
    FrameClock& clock() { return m_clock; }
    bool InFixedStep() const { return m_inFixedStep; }

    // Raised for each component of a destroy after all of them are marked destroyed and before the first
    // OnDisable / OnDestroy, with every side still readable.
    Event<Component&, DestroyReason>& ComponentDestroying() { return m_componentDestroying; }
    // Raised at the end of Reset, for systems to drop their own state.
    Event<>& WorldReset() { return m_worldReset; }

    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

private:
    Runtime();
    ~Runtime();
    struct Hooks;

    void RunPhase(Phase phase);
    void RunHooks(Phase phase, bool beforeComponents);
    void RunQuit();

    FrameClock m_clock;
    std::unique_ptr<Hooks> m_hooks;
    Event<Component&, DestroyReason> m_componentDestroying;
    Event<> m_worldReset;
    Phase m_phase = Phase::MainThreadQueue;
    bool m_inFrame = false;
    bool m_inFixedStep = false;
    bool m_hasQuit = false;
};

}  // namespace engine
