/*
 * Generates a level in a coroutine: it plans the main path and the branches, places the tiles,
 * then links doorways and computes bounds between two groups of registered steps. Planning is not
 * spread over frames, placing can be. Stop raises m_run, and the coroutine tests its own number
 * with Stale after waits, steps and those status changes that more work follows, because a
 * listener or step may have stopped or restarted generation meanwhile. m_tiles and m_plan.tiles
 * run in parallel, so an index means the same tile in both.
 */
#include "platform/dungeon/DungeonGenerator.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "platform/dungeon/LevelPlanner.h"

namespace platform {

namespace {

// The world box of `local` (in `space`'s coordinates).
engine::Bounds WorldBounds(const engine::Transform& space, const engine::Bounds& local) {
    // Starts as a point at the box's own centre; a default box could pull in space the tile
    // doesn't cover.
    engine::Bounds world(space.TransformPoint(local.center), engine::Vector3::Zero());
    const engine::Vector3 e = local.extents;
    // The three bits of corner pick the signs of x, y and z: 5 is binary 101, so +x, -y, +z. All
    // eight corners are needed, since after a rotation any of them can be the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 offset{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y,
                                     corner & 4 ? e.z : -e.z};
        world.Encapsulate(space.TransformPoint(local.center + offset));
    }
    return world;
}

}  // namespace

void DungeonGenerator::Fields(engine::FieldTable<DungeonGenerator>& table) {
    table.Add("seed", &DungeonGenerator::seed);
    table.Add("flow", &DungeonGenerator::flow);
    table.Add("tilesPerFrame", &DungeonGenerator::tilesPerFrame);
    table.Add("root", &DungeonGenerator::root);
}

// Defined by exclusion, so a status added between start and end counts as generating without a
// change here.
bool DungeonGenerator::isGenerating() const {
    return m_status != GenerationStatus::NotStarted && m_status != GenerationStatus::Complete &&
           m_status != GenerationStatus::Failed;
}

bool DungeonGenerator::Generate() {
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Error("Dungeon generator '{}': cannot generate while its object is inactive",
                           gameObject().name());
        return false;
    }
    Stop();
    // Read after Stop has raised it, so this number belongs to the new run.
    const std::uint64_t run = m_run;
    DestroyLevel();
    // The run works from this member, so assigning another flow while it is under way has no
    // effect until the next Generate.
    m_generating = flow;
    m_attempts = 0;
    SetStatus(GenerationStatus::Initialising);
    // A listener told of Initialising may itself have called Generate or Clear. Starting the
    // routine then would put an outdated run in m_routine in place of the newer one.
    if (!Stale(run)) m_routine = StartRoutine(Run(run));
    return true;
}

void DungeonGenerator::Clear() {
    Stop();
    DestroyLevel();
    SetStatus(GenerationStatus::NotStarted);
}

// Unlike Clear, this leaves the placed objects, the tile list, the plan and the bounds as they
// are.
void DungeonGenerator::Reset() {
    Stop();
    SetStatus(GenerationStatus::NotStarted);
}

void DungeonGenerator::Stop() {
    // Stopping the routine is not enough on its own: the call can come from a listener or step
    // that the routine is running at that moment, and the raised number tells it to quit once
    // control returns.
    ++m_run;
    m_routine.Stop();
}

void DungeonGenerator::DestroyLevel() {
    // Everything under the root goes, including children the generator didn't place. The root
    // itself stays for the next level.
    if (engine::GameObject* level = root.Get()) {
        const engine::Transform& parent = level->transform();
        for (int i = 0; i < parent.childCount(); ++i)
            engine::Object::Destroy(&parent.GetChild(i)->gameObject());
    }
    m_tiles.clear();
    m_plan = LevelPlan{};
    m_bounds = engine::Bounds();
}

// The serial lets subscribers skip outdated news. Say MainPath goes out as 5 and the first
// listener calls Clear, which raises the serial to 6: listeners still due to get 5 find it no
// longer current and ignore it. They are thus not told of MainPath after NotStarted.
void DungeonGenerator::SetStatus(GenerationStatus status) {
    m_status = status;
    m_statusChanged.Raise(*this, status, ++m_statusSerial);
}

engine::EventToken DungeonGenerator::SubscribeStatus(StatusListener listener) {
    return m_statusChanged.Subscribe([this, listener = std::move(listener)](DungeonGenerator& generator,
                                                                            GenerationStatus status,
                                                                            std::uint64_t serial) {
        if (serial == m_statusSerial) listener(generator, status);
    });
}

engine::EventToken DungeonGenerator::SubscribeStatus(const engine::Object& holder, StatusListener listener) {
    return m_statusChanged.Subscribe(
        holder, [this, listener = std::move(listener)](DungeonGenerator& generator, GenerationStatus status,
                                                       std::uint64_t serial) {
            if (serial == m_statusSerial) listener(generator, status);
        });
}

bool DungeonGenerator::UnsubscribeStatus(engine::EventToken token) {
    return m_statusChanged.Unsubscribe(token);
}

// Steps are kept in order of registration and sorted when they run. The id returned is the one
// just stored, and ids are not reused after a step is removed.
int DungeonGenerator::RegisterPostProcessStep(PostProcessStep step, int order, PostProcessPhase phase) {
    m_steps.push_back(Step{m_nextStepId, order, phase, std::move(step)});
    return m_nextStepId++;
}

bool DungeonGenerator::UnregisterPostProcessStep(int id) {
    return std::erase_if(m_steps, [id](const Step& step) { return step.id == id; }) > 0;
}

// This is the position of the root, or of the generator while there is no root, and not the middle
// of the computed bounds.
engine::Vector3 DungeonGenerator::reportedCentre() const {
    const engine::GameObject* level = root.Get();
    return level != nullptr ? level->transform().position() : transform().position();
}

engine::GameObject& DungeonGenerator::EnsureRoot() {
    // An assigned root is used as it is. One is made only when needed, and again if the former one
    // has been destroyed.
    if (!root) {
        engine::GameObject* made = engine::GameObject::Create("Dungeon");
        made->transform().SetParent(&transform(), false);
        root = made;
    }
    return *root;
}

engine::Routine DungeonGenerator::Run(std::uint64_t run) {
    SetStatus(GenerationStatus::MainPath);
    if (Stale(run)) co_return;
    if (!m_generating) {
        // Waiting a frame means that the caller of Generate has its return value before Failed is
        // raised. The failed main path below waits for the same reason.
        co_await engine::NextFrame{};
        if (Stale(run)) co_return;
        engine::Log::Error("Dungeon generator '{}': no flow to generate from (seed {})", gameObject().name(),
                           seed);
        SetStatus(GenerationStatus::Failed);
        co_return;
    }
    LevelPlanner planner(*m_generating, seed);
    const bool fitted = planner.PlanMainPath();
    // Stored before the result is looked at, so the count is there after success and failure
    // alike.
    m_attempts = planner.attempts();
    if (!fitted) {
        co_await engine::NextFrame{};
        if (Stale(run)) co_return;
        engine::Log::Error(
            "Dungeon generator '{}': the main path of '{}' did not fit in {} attempts (seed {})",
            gameObject().name(), m_generating->source(), m_attempts, seed);
        SetStatus(GenerationStatus::Failed);
        co_return;
    }
    SetStatus(GenerationStatus::Branching);
    if (Stale(run)) co_return;
    planner.PlanBranches();
    // Kept in a member because ConnectDoorways and PlaceTile read it, while the planner lives only
    // as long as this coroutine.
    m_plan = planner.plan();

    SetStatus(GenerationStatus::Placing);
    if (Stale(run)) co_return;
    const int count = static_cast<int>(m_plan.tiles.size());
    for (int i = 0; i < count; ++i) {
        // With tilesPerFrame at 4, ten tiles are placed as 4, 4 and 2, with a wait before indices
        // 4 and 8. A value of 0 or less places them all in one frame, and testing it first also
        // keeps the remainder from dividing by 0.
        if (tilesPerFrame > 0 && i > 0 && i % tilesPerFrame == 0) {
            co_await engine::NextFrame{};
            if (Stale(run)) co_return;
        }
        PlaceTile(m_plan.tiles[static_cast<std::size_t>(i)], i);
    }
    // Every object placed has had its Start by the next frame's routines.
    co_await engine::NextFrame{};
    if (Stale(run)) co_return;

    SetStatus(GenerationStatus::PostProcessing);
    // Steps of this first phase find the tiles in place but no linked tile handles and no level
    // bounds yet; those of the second phase find both.
    if (Stale(run) || !RunSteps(PostProcessPhase::BeforeBuiltInSteps, run)) co_return;
    ConnectDoorways();
    ComputeBounds();
    if (!RunSteps(PostProcessPhase::AfterBuiltInSteps, run)) co_return;
    SetStatus(GenerationStatus::Complete);
}

void DungeonGenerator::PlaceTile(const PlannedTile& planned, int index) {
    const DungeonFlow::Tile& source = m_generating->tiles()[static_cast<std::size_t>(planned.flowTile)];
    engine::Transform& parent = EnsureRoot().transform();
    engine::GameObject* object = source.blueprint ? source.blueprint->Instantiate(&parent) : nullptr;
    // Covers a tile without a blueprint as well as an Instantiate that yields nothing. The empty
    // object still gets a Tile, so the indices stay in step with the plan.
    if (object == nullptr) {
        object = engine::GameObject::Create(source.name);
        object->transform().SetParent(&parent, false);
    }
    const engine::Quaternion yaw =
        engine::Quaternion::Euler(0.0f, 90.0f * static_cast<float>(planned.yawSteps), 0.0f);
    object->transform().SetLocalPositionAndRotation(planned.position, yaw);

    Tile* tile = object->AddComponent<Tile>();
    tile->m_tileName = source.name;
    tile->m_index = index;
    tile->m_branch = planned.branch;
    tile->m_depth = planned.depth;
    tile->m_placementBounds = WorldBounds(parent, planned.bounds);
    for (std::size_t d = 0; d < source.doorways.size(); ++d) {
        const DungeonFlow::Doorway& doorway = source.doorways[d];
        Doorway placed;
        // Turned about the tile's origin first, then moved, then taken from the root's space to
        // the world. Moving before turning would swing the doorway around the root instead.
        placed.position =
            parent.TransformPoint(planned.position + RotateYaw(doorway.position, planned.yawSteps));
        // The quarter turns of doorway and tile add up and may pass 3: facing 3 with 2 yaw steps
        // makes 5, the same direction as 1.
        placed.direction = parent.TransformDirection(
            RotateYaw(engine::Vector3::Forward(), doorway.facing + planned.yawSteps));
        placed.socket = doorway.socket;
        placed.size = doorway.size;
        // connections runs parallel to the flow tile's doorways. The index and the used flag can
        // be set now, but the handle of the other tile must wait, as that tile may not be placed
        // yet.
        placed.connectedDoorway = planned.connections[d].doorway;
        placed.used = planned.connections[d].tile >= 0;
        tile->m_doorways.push_back(std::move(placed));
    }
    m_tiles.emplace_back(tile);
}

void DungeonGenerator::ConnectDoorways() {
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        Tile* tile = m_tiles[i].Get();
        // A tile can be destroyed during the waits or by a step. It is skipped but keeps its slot,
        // because removing it would shift the indices that the plan's connections use.
        if (tile == nullptr) continue;
        const PlannedTile& planned = m_plan.tiles[i];
        for (std::size_t d = 0; d < tile->m_doorways.size(); ++d) {
            const int other = planned.connections[d].tile;
            if (other >= 0) tile->m_doorways[d].connected = m_tiles[static_cast<std::size_t>(other)];
        }
    }
}

void DungeonGenerator::ComputeBounds() {
    bool first = true;
    for (const engine::Handle<Tile>& handle : m_tiles) {
        const Tile* tile = handle.Get();
        if (tile == nullptr) continue;
        // The first tile replaces the default box, which would otherwise stretch the level's
        // bounds to take in the default's own position. With no tile left, m_bounds stays as
        // DestroyLevel set it.
        if (first) {
            m_bounds = tile->placementBounds();
            first = false;
        } else {
            m_bounds.Encapsulate(tile->placementBounds());
        }
    }
}

// Works on a copy, because a step may register or unregister steps while the loop runs. One added
// to this phase meanwhile waits for the next run. Returns false when the run has gone stale, which
// tells Run to end.
bool DungeonGenerator::RunSteps(PostProcessPhase phase, std::uint64_t run) {
    std::vector<Step> steps;
    for (const Step& step : m_steps) {
        if (step.phase == phase) steps.push_back(step);
    }
    // A stable sort keeps steps of equal order in the order they were registered.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.order < b.order; });
    for (const Step& step : steps) {
        // A step that an earlier one unregistered is still in the copy and must not be called.
        const bool registered =
            std::any_of(m_steps.begin(), m_steps.end(), [&](const Step& s) { return s.id == step.id; });
        if (!registered) continue;
        try {
            step.run(*this);
        } catch (const std::exception& e) {
            engine::Log::Error(
                "Dungeon generator '{}': post-processing step {} (order {}) threw: {}; going on",
                gameObject().name(), step.id, step.order, e.what());
        } catch (...) {
            engine::Log::Error("Dungeon generator '{}': post-processing step {} (order {}) threw; going on",
                               gameObject().name(), step.id, step.order);
        }
        // Tested after a throw too, since the step may have restarted generation before it failed.
        if (Stale(run)) return false;
    }
    return true;
}

}  // namespace platform
