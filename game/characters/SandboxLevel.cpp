/*
 * Stands in for a full level by registering itself as the provider of status, rosters, random
 * numbers and, if it has them, templates. Awake sets up the providers, generator and teams, Start
 * bakes navigation, and Update then ticks the rosters while the status is Playing.
 */
#include "game/characters/SandboxLevel.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "game/characters/CharacterControl.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr int kTeamCount = 4;

}  // namespace

void SandboxLevel::Fields(engine::FieldTable<SandboxLevel>& t) {
    t.Add("logInterval", &SandboxLevel::logInterval).Min(0.0);
    t.Add("seed", &SandboxLevel::seed);
    t.Add("ItemData", &SandboxLevel::ItemData);
}

void SandboxLevel::Awake() {
    Provider<ILevelStatus>::Set(*this);
    Provider<ITeamRosters>::Set(*this);
    Provider<ILevelRandom>::Set(*this);
    // Without a database no lookup is registered, so one already provided is not replaced by an
    // empty one.
    if (ItemData != nullptr) Provider<ITemplateLookup>::Set(*this);
    m_rnd = engine::SeededRandom(seed);
    for (int team = 0; team < kTeamCount; ++team)
        Teams.emplace(team, TeamStatus());
}

// Every object of the scene has woken by now, so the bake sees all of its geometry, and characters placed
// in this Start pass find the mesh.
void SandboxLevel::Start() {
    std::vector<engine::NavMeshSurface*> surfaces;
    engine::Object::FindObjectsOfType(surfaces, false);
    // A surface that fails to bake is logged and the rest are still built.
    for (engine::NavMeshSurface* surface : surfaces)
        if (!surface->BuildNavMesh())
            engine::Log::Error("SandboxLevel: the navigation surface '{}' baked nothing walkable",
                               surface->gameObject().name());
}

void SandboxLevel::Update() {
    if (!IsPlaying()) return;
    // A tick may add a team through FindOrAddTeam, since inserting into a std::map leaves this
    // loop's iterators valid.
    for (auto& [team, roster] : Teams)
        roster.Update();
    if (logInterval > 0.0f && engine::Time::time() >= m_nextLog) {
        // The next line is timed from now, not from when this one was due, so a long frame gives
        // one line instead of a burst. With an interval of 2, a line at 5.3 puts the next at 7.3
        // or later.
        m_nextLog = engine::Time::time() + logInterval;
        LogPlayer();
    }
}

TeamStatus* SandboxLevel::FindTeam(int team) {
    const auto found = Teams.find(team);
    // The pointer stays valid while other teams are added, as std::map does not move its elements.
    return found == Teams.end() ? nullptr : &found->second;
}

void SandboxLevel::LogPlayer() {
    for (const engine::Handle<CharacterControl>& member : Teams[0].Characters) {
        const CharacterControl* player = member.Get();
        if (player == nullptr || !player->IsPlayer()) continue;
        const engine::Vector3 p = player->transform().position();
        engine::Log::Info("player '{}' at ({:.2f}, {:.2f}, {:.2f}) t={:.2f}", player->gameObject().name(),
                          p.x, p.y, p.z, engine::Time::time());
    }
}

}  // namespace game
