#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/detail/AgentCorridor.h"

namespace engine::detail {

// What the agent component tells the motor each frame. Units: m, m/s, m/s².
struct AgentSettings {
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float height = 2.0f;  // binding reach
    bool autoBraking = true;
    bool autoTraverseOffMeshLink = true;
    bool isStopped = false;
    int areaMask = -1;
};

struct LinkState {
    bool active = false;
    int linkId = 0;
    Vector3 start;
    Vector3 end;
};

// The movement of one agent over a NavWorld, in mesh positions (the agent's feet): binding, planning,
// steering along the path corners, and crossing off-mesh links. Deterministic: the same calls in the
// same order give the same positions.
class AgentMotor {
public:
    explicit AgentMotor(const NavWorld& world) : m_world(world) {}

    // Binds to the nearest mesh point within settings.height of `feet`; false (and unbound) when none.
    bool Bind(const Vector3& feet, const AgentSettings& settings);
    void Unbind();
    bool bound() const { return m_bound; }

    // Plans at once from where the agent stands. False, with the path cleared, when no path exists.
    bool SetDestination(const Vector3& target, const AgentSettings& settings);
    void ResetPath();
    bool hasPath() const { return m_hasPath; }
    PathResult pathStatus() const { return m_status; }
    const Vector3& destination() const { return m_destination; }

    // Once a frame, before Advance: follows changes of the mesh and of the area mask, and works out the
    // corners, steering target and desired velocity.
    void Prepare(const AgentSettings& settings);
    // Moves for dt seconds, turning the velocity toward `wanted` by at most the acceleration.
    void Advance(float dt, const AgentSettings& settings, const Vector3& wanted);

    // Slides the agent over the surface toward `feet` (ignored while on a link).
    void MoveTo(const Vector3& feet, const AgentSettings& settings);
    // Puts the agent at the end of the link it is on; false when it is on none.
    bool CompleteLink();

    Vector3 position() const;
    const Vector3& velocity() const { return m_velocity; }
    const Vector3& desiredVelocity() const { return m_desired; }
    const Vector3& steeringTarget() const { return m_steering; }
    float remainingDistance() const { return m_remaining; }
    const std::vector<Vector3>& corners() const { return m_cornerPoints; }
    const LinkState& link() const { return m_link; }
    bool LinkStillInMesh() const { return m_link.active && m_world.FindLink(m_link.linkId) != nullptr; }

private:
    enum class Footing { Kept, Found, Lost };
    // After a change of the mesh: the polygon the agent stands in is still there (Kept), or another was
    // found within its height (Found, the corridor reset), or there is none (Lost).
    Footing Rebind(const AgentSettings& settings);
    void Replan(const AgentSettings& settings);
    void UpdateCorners();
    void CollectCorners();
    void EnterLink(dtPolyRef linkRef);
    void TraverseLink(float dt, const AgentSettings& settings);

    const NavWorld& m_world;
    AgentCorridor m_corridor;
    Corners m_corners;  // from the agent to the path's end
    // The path's corners are found a few at a time from the agent's position and joined to the rest as
    // found before; the rest is found again whenever the path changes.
    Corners m_near;
    Corners m_tail;
    bool m_tailValid = false;
    int m_tailCursor = 0;
    std::vector<Vector3> m_cornerPoints;
    PolyPath m_plan;
    bool m_bound = false;
    bool m_hasPath = false;
    PathResult m_status = PathResult::Invalid;
    Vector3 m_destination;
    Vector3 m_velocity;
    Vector3 m_desired;
    Vector3 m_steering;
    float m_remaining = 0.0f;
    int m_steerCorner = -1;  // index into m_corners of the corner steered to; -1 when none
    LinkState m_link;
    Vector3 m_linkPosition;
    uint64_t m_worldVersion = 0;
    int m_plannedMask = -1;
};

}  // namespace engine::detail
