#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Bounds.h"
#include "platform/dungeon/DungeonFlow.h"
#include "platform/dungeon/GenerationStatus.h"
#include "platform/dungeon/LevelPlan.h"
#include "platform/dungeon/Tile.h"

namespace platform {

// Whether a post-processing step runs before or after the generator's own steps (which connect the tiles'
// doorways and work out the level's bounds).
enum class PostProcessPhase { BeforeBuiltInSteps, AfterBuiltInSteps };

// Builds a level from a flow and a seed under a root object, as a routine on this behaviour.
//
// Generate, frame by frame: in the call, the previous level is cleared (Initialising), the main path is
// fitted (MainPath; an impossible flow fails after the flow's maxAttempts), branches grow (Branching) and the
// tiles start to be instantiated under the root (Placing), tilesPerFrame a frame. In the frame after the last
// tile was placed, when every placed object has started: PostProcessing (the registered steps of the first
// phase, the built-in steps, then those of the second phase, each phase by ascending order, then registration
// order), then Complete. Failed always comes in a later frame than the Generate that led to it, so a listener
// that generates again on Failed never recurses. The same flow and seed always give the same level.
//
// Every status change is told to the status listeners, in subscription order. A listener may Reset, Clear
// or Generate again; the listeners after it are then not told of the status the generator has left.
class DungeonGenerator final : public engine::Behaviour {
public:
    using StatusListener = std::function<void(DungeonGenerator&, GenerationStatus)>;
    using PostProcessStep = std::function<void(DungeonGenerator&)>;

    // Authored.
    int seed = 0;
    std::shared_ptr<DungeonFlow> flow;  // nullptr: Generate fails
    int tilesPerFrame = 10;             // 0 or less: all in one frame
    // The object the tiles are made under; made ("Dungeon", under this object) at the first Generate when
    // none is set.
    engine::Handle<engine::GameObject> root;

    static void Fields(engine::FieldTable<DungeonGenerator>& table);

    // Starts a new generation with the current flow and seed. False, with an error and nothing changed, when
    // this object is inactive.
    bool Generate();
    // Stops a generation in progress and destroys the level (every object under the root, at the end of the
    // frame); the tiles, bounds and centre are forgotten. Status NotStarted.
    void Clear();
    // Stops a generation in progress; what was placed stays until the next Generate or Clear. Status
    // NotStarted.
    void Reset();

    GenerationStatus status() const { return m_status; }
    // Between Initialising and PostProcessing.
    bool isGenerating() const;

    engine::EventToken SubscribeStatus(StatusListener listener);
    // Dropped once `holder` is destroyed.
    engine::EventToken SubscribeStatus(const engine::Object& holder, StatusListener listener);
    bool UnsubscribeStatus(engine::EventToken token);

    // A step run at every post-processing; returns its id for Unregister. A step that throws is logged and
    // the others still run.
    int RegisterPostProcessStep(PostProcessStep step, int order, PostProcessPhase phase);
    bool UnregisterPostProcessStep(int id);

    // The level placed last (also while it is being placed), in level order: the main path from start to
    // goal, then the branches.
    const std::vector<engine::Handle<Tile>>& tiles() const { return m_tiles; }
    // World box of every tile's placement bounds, from the built-in post-processing on; zero without tiles.
    const engine::Bounds& levelBounds() const { return m_bounds; }
    // The level's origin, where the start tile stands: the root's world position.
    engine::Vector3 reportedCentre() const;
    engine::GameObject* rootObject() const { return root.Get(); }
    // Main-path attempts of the last generation.
    int attempts() const { return m_attempts; }

private:
    engine::Routine Run(std::uint64_t run);
    bool Stale(std::uint64_t run) const { return run != m_run; }
    // Ends the generation in progress, if any: its routine stops at once or, from inside, at once after the
    // listener that called returns.
    void Stop();
    void DestroyLevel();
    void SetStatus(GenerationStatus status);
    engine::GameObject& EnsureRoot();
    void PlaceTile(const PlannedTile& planned, int index);
    void ConnectDoorways();
    void ComputeBounds();
    // False when a step made this run stale.
    bool RunSteps(PostProcessPhase phase, std::uint64_t run);

    struct Step {
        int id;
        int order;
        PostProcessPhase phase;
        PostProcessStep run;
    };

    GenerationStatus m_status = GenerationStatus::NotStarted;
    std::uint64_t m_run = 0;           // grows with every Generate, Clear and Reset
    std::uint64_t m_statusSerial = 0;  // grows with every status change
    engine::Event<DungeonGenerator&, GenerationStatus, std::uint64_t> m_statusChanged;
    engine::RoutineHandle m_routine;
    std::shared_ptr<DungeonFlow> m_generating;  // the flow of the run, kept even if `flow` changes
    LevelPlan m_plan;
    std::vector<Step> m_steps;
    int m_nextStepId = 1;
    std::vector<engine::Handle<Tile>> m_tiles;
    engine::Bounds m_bounds;
    int m_attempts = 0;
};

}  // namespace platform
