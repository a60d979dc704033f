/*
 * Turns a scripted gamepad's right stick, and in Fire mode presses a key, according to where the
 * nearest visible opponent stands. Each BeforeFrame searches the rosters afresh, measures the
 * signed ground-plane angle from the main camera's forward to the line between player and
 * opponent, and maps that angle to a deflection. Between frames only the mode, the state of the
 * key and the last logged target are kept, so the target may change from one frame to the next.
 * All output goes through the ScriptedInputSource given at construction, which must outlive this
 * object.
 */
#include "app/OpponentAim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/core/LayerMasks.h"
#include "game/core/Provider.h"

namespace app {
namespace {

constexpr int kTeams = 4;  // the level's rosters: the player's side is 0
constexpr const char* kFireButton = "Fire3";

// Drops the height so that only sideways direction counts. A vector with almost no horizontal
// part, such as a view straight down, gives zero instead of a division by a tiny length.
engine::Vector3 Planar(engine::Vector3 v) {
    v.y = 0.0f;
    return v.Magnitude() > 1e-5f ? v / v.Magnitude() : engine::Vector3::Zero();
}

bool Sees(const game::CharacterControl& from, const game::CharacterControl& to) {
    // A zero mask names no layer, so the line would meet no wall and every opponent would count as
    // visible; the default layers stand in for it.
    const int solid = game::LayerMasks::RaycastSolidMask != 0 ? game::LayerMasks::RaycastSolidMask
                                                              : engine::Physics::kDefaultRaycastLayers;
    return !engine::Physics::Linecast(from.HeadPosition(), to.HeadPosition(), solid,
                                      engine::QueryTriggerInteraction::Ignore);
}

struct Sighting {
    game::CharacterControl* player = nullptr;
    game::CharacterControl* opponent = nullptr;
    float distance = 0.0f;
};

// Without a living player the result is empty. With a player but nobody in sight, `opponent` is
// null and `distance` stays 0, so callers must test `opponent` before they use the distance.
Sighting NearestVisibleOpponent() {
    Sighting found;
    game::ITeamRosters* rosters = game::Provider<game::ITeamRosters>::Get();
    if (rosters == nullptr) return found;
    if (game::TeamStatus* own = rosters->FindTeam(0)) {
        for (const auto& member : own->Characters)
            if (game::CharacterControl* c = member.Get(); c != nullptr && c->IsPlayer() && !c->IsDead())
                found.player = c;
    }
    if (found.player == nullptr) return found;
    const engine::Vector3 from = found.player->transform().position();
    // Starting from the sight range makes it an exclusive limit: an opponent at exactly 60 m is
    // not taken.
    float nearest = OpponentAim::kSightRange;
    for (int team = 1; team < kTeams; ++team) {
        game::TeamStatus* roster = rosters->FindTeam(team);
        if (roster == nullptr) continue;
        for (const auto& member : roster->Characters) {
            game::CharacterControl* c = member.Get();
            if (c == nullptr || c->IsDead()) continue;
            const float distance = engine::Vector3::Distance(from, c->transform().position());
            // The cheap distance test comes first, so a line is cast only for a candidate closer
            // than the best so far. With visible opponents at 30, 20 and 40 m, the third costs no
            // cast.
            if (distance < nearest && Sees(*found.player, *c)) {
                nearest = distance;
                found.opponent = c;
                found.distance = distance;
            }
        }
    }
    return found;
}

}  // namespace

// Forgetting the last target makes the next one be logged again, even if it is the same. Off has
// to centre the stick here, because BeforeFrame returns at once in that mode and would leave the
// last deflection standing.
void OpponentAim::SetMode(Mode mode) {
    m_mode = mode;
    m_aimedAt.clear();
    if (mode == Mode::Off) m_source.SetGamepadAxis(1, engine::GamepadAxis::RightX, 0.0f);
    if (mode != Mode::Fire) HoldFire(false);
}

// Both limits are inclusive and the angle counts to either side: 15 m at -20 degrees is in reach.
bool OpponentAim::InFireReach(float distance, float degrees) {
    return distance <= kFireRange && std::fabs(degrees) <= kFireDegrees;
}

// Acts only on a change, so the key gets one press and one release however many frames it is held.
// m_firing changes only after a key was found, so it matches what the source was told.
void OpponentAim::HoldFire(bool down) {
    if (down == m_firing) return;
    const engine::VirtualButton* fire = engine::Input::map().FindButton(kFireButton);
    if (fire == nullptr || fire->keys.empty()) {
        engine::Log::Error("script: aim cannot fire: the input map has no key for '{}'", kFireButton);
        return;
    }
    if (down)
        m_source.PressKey(fire->keys.front());
    else
        m_source.ReleaseKey(fire->keys.front());
    m_firing = down;
}

// Proportional up to 45 degrees, with a floor for small angles: 90 gives 1, 22.5 gives 0.5, and -9
// would give -0.2 but is raised to -0.3. Within 3 degrees it is 0, which keeps the floor from
// swinging the view back and forth around the target.
float OpponentAim::Deflection(float degrees) {
    if (std::fabs(degrees) <= kAlignedDegrees) return 0.0f;
    const float share = std::min(std::fabs(degrees) / kFullTurnDegrees, 1.0f);
    return std::copysign(std::max(share, kMinDeflection), degrees);
}

void OpponentAim::BeforeFrame() {
    if (m_mode == Mode::Off) return;
    const Sighting sighting = NearestVisibleOpponent();
    const engine::Camera* camera = engine::Camera::Main();
    // Stays 0 without an opponent or a camera, which centres the stick below.
    float degrees = 0.0f;
    if (sighting.opponent != nullptr && camera != nullptr) {
        const engine::Vector3 forward = Planar(camera->transform().forward());
        const engine::Vector3 toward =
            Planar(sighting.opponent->transform().position() - sighting.player->transform().position());
        degrees = engine::Vector3::SignedAngle(forward, toward, engine::Vector3::Up());
        // The instance ID tells apart opponents that share a name, so a switch between two of them
        // is logged too.
        const std::string name = sighting.opponent->gameObject().name() + " " +
                                 std::to_string(sighting.opponent->gameObject().GetInstanceID());
        if (name != m_aimedAt) {
            const engine::Vector3 at = sighting.opponent->transform().position();
            engine::Log::Info("script: aiming at '{}' at ({:.2f}, {:.2f}, {:.2f}), {:.0f} degrees away",
                              sighting.opponent->gameObject().name(), at.x, at.y, at.z, degrees);
            m_aimedAt = name;
        }
    }
    m_source.SetGamepadAxis(1, engine::GamepadAxis::RightX, Deflection(degrees));
    // The null test is needed: with no opponent, distance and angle are both 0 and would pass as
    // in reach.
    HoldFire(m_mode == Mode::Fire && sighting.opponent != nullptr && InFireReach(sighting.distance, degrees));
}

}  // namespace app
