#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/OffMeshLinkData.h"

namespace engine {

namespace detail {
class AgentMotor;
class AgentSystem;
struct AgentSettings;
}  // namespace detail

// Moves its object over the navigation mesh toward a destination. Agents move once a frame, after the
// Update routines and before animation, in creation order. Paths are planned at once (pathPending is
// always false). An agent enabled or warped within `height` of the mesh binds to it; otherwise it is not
// on the mesh and does nothing until warped or enabled again.
//
// Positions: the agent's mesh point is its feet; the object sits baseOffset above it. With updatePosition
// the agent writes the object's position each frame, and a position written by others is taken as a move
// there; without it the game moves the object and feeds the agent with SetNextPosition.
class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;                   // m/s, top speed along the path and over links
    float acceleration = 8.0f;            // m/s², also used to brake
    float angularSpeed = 120.0f;          // degrees/s, turning toward the velocity (updateRotation)
    float radius = 0.5f;                  // m, for avoidance
    float height = 2.0f;                  // m, also the reach for binding to the mesh
    float baseOffset = 0.0f;              // m, the object above the agent's feet
    float stoppingDistance = 0.0f;        // m, stops this far short of the destination
    bool autoBraking = true;              // slows down to stop at the destination
    bool autoTraverseOffMeshLink = true;  // crosses links by itself, straight at `speed`
    bool obstacleAvoidance = true;        // steers round other avoiding agents
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  // holds still, keeping the path
    int areaMask = -1;       // areas the agent may use (bit 1 << area)

    NavMeshAgent();
    ~NavMeshAgent() override;

    // Plans a path to the mesh point nearest `target` (within NavMesh::PathEndSearchRadius). False, with the
    // path cleared, when the agent is off the mesh (logged) or no path exists.
    bool SetDestination(const Vector3& target);
    // The last target given to SetDestination.
    Vector3 destination() const;
    void ResetPath();
    bool hasPath() const;
    bool pathPending() const { return false; }
    // Corners from the agent's feet to the path's end; status as planned (Invalid without a path).
    const NavMeshPath& path() const { return m_path; }
    PathStatus pathStatus() const { return m_path.status(); }
    // The corner the agent heads for; its own position without a path.
    Vector3 steeringTarget() const;
    // m along the corners to the path's end; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;

    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;
    // Puts the agent at the end of the link it is on, then it goes on along its path.
    void CompleteOffMeshLink();

    // Moves the object to `position` and binds the agent to the mesh there (within `height`), leaving any
    // link; a path in hand is planned again from there. False, logged, when no mesh is near.
    bool Warp(const Vector3& position);
    // Slides the agent by `offset` (m) over the surface.
    void Move(const Vector3& offset);
    // The agent's simulated position (its feet plus baseOffset).
    Vector3 nextPosition() const;
    // Slides the simulated position toward `position` over the surface (the object's position with
    // updatePosition).
    void SetNextPosition(const Vector3& position);

    static void Fields(FieldTable<NavMeshAgent>& t);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::AgentSystem;

    detail::AgentSettings CurrentSettings() const;
    bool Bind(const Vector3& objectPosition);
    Vector3 Feet(const Vector3& objectPosition) const;
    // Frame work, called by the agent system in this order.
    void FollowTransform();
    void Prepare();
    void Advance(float dt, const Vector3& wantedVelocity);
    void WriteTransform(float dt);
    void RefreshPath();

    std::unique_ptr<detail::AgentMotor> m_motor;  // owned; never null
    NavMeshPath m_path;
    Vector3 m_written;  // the object position last written, to tell a move by others
    bool m_wrote = false;
};

}  // namespace engine
