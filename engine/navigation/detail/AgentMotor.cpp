/*
 * Carries one agent along its path. Each frame Prepare repairs footing and path after a change,
 * refreshes the corners and sets m_desired; Advance then takes a velocity to steer by, limits its
 * change by the acceleration and slides the corridor, or moves the agent along an off-mesh link.
 * Advance relies on the corners and remaining distance left by the last UpdateCorners, so Prepare
 * has to run before it. m_hasPath here means that m_destination is still wanted; it can outlast
 * the corridor's own path, and Prepare then plans again.
 */
#include "engine/navigation/detail/AgentMotor.h"

#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {
namespace {

constexpr float kArrived = 0.01f;   // m: a corner this close is reached
constexpr float kLinkReach = 0.1f;  // m: how close to a link's start the agent steps onto it
constexpr int kNearCorners = 2;     // corners found afresh each frame

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// On a link the corridor already stands at the far end, so the agent's place on the way is kept
// apart in m_linkPosition.
Vector3 AgentMotor::position() const {
    return m_link.active ? m_linkPosition : ToVector(m_corridor.position());
}

bool AgentMotor::Bind(const Vector3& feet, const AgentSettings& settings) {
    m_link = {};
    m_hasPath = false;
    m_status = PathResult::Invalid;
    m_velocity = m_desired = {};
    const dtQueryFilter filter = MakeFilter(m_world, settings.areaMask);
    NearestPoly nearest;
    const float point[3] = {feet.x, feet.y, feet.z};
    m_bound = FindNearest(m_world, point, settings.height, filter, nearest);
    if (!m_bound) {
        m_cornerPoints.clear();
        m_steering = feet;
        m_remaining = 0.0f;
        return false;
    }
    m_corridor.Reset(nearest.ref, nearest.point);
    m_tailValid = false;
    m_worldVersion = m_world.version();
    m_plannedMask = settings.areaMask;
    m_steering = position();
    UpdateCorners();
    return true;
}

void AgentMotor::Unbind() {
    m_bound = false;
    m_hasPath = false;
    m_link = {};
    m_velocity = m_desired = {};
    m_cornerPoints.clear();
}

bool AgentMotor::SetDestination(const Vector3& target, const AgentSettings& settings) {
    m_destination = target;
    m_hasPath = true;
    Replan(settings);
    return m_hasPath;
}

void AgentMotor::ResetPath() {
    m_hasPath = false;
    m_status = PathResult::Invalid;
    m_corridor.ClearPath();
    m_tailValid = false;
    m_velocity = m_desired = {};
    UpdateCorners();
}

void AgentMotor::Replan(const AgentSettings& settings) {
    m_plannedMask = settings.areaMask;
    if (!m_bound) {
        m_hasPath = false;
        return;
    }
    const dtQueryFilter filter = MakeFilter(m_world, settings.areaMask);
    const float to[3] = {m_destination.x, m_destination.y, m_destination.z};
    // Planning starts from the corridor, not from position(): on a link that is the landing point,
    // so a new destination takes effect from there.
    m_status = PlanPathFrom(m_world, m_corridor.firstPoly(), m_corridor.position(), to, filter,
                            kPathEndSearchRadius, m_plan);
    if (m_status == PathResult::Invalid) {
        m_hasPath = false;
        m_corridor.ClearPath();
    } else {
        m_corridor.SetPath(m_plan);
    }
    m_tailValid = false;
    UpdateCorners();
}

// Kept leaves the corridor alone, Found puts it on the nearest allowed polygon without a path, and
// Lost leaves it as it was for the caller to unbind.
AgentMotor::Footing AgentMotor::Rebind(const AgentSettings& settings) {
    const dtQueryFilter filter = MakeFilter(m_world, settings.areaMask);
    if (m_world.query().isValidPolyRef(m_corridor.firstPoly(), &filter)) return Footing::Kept;
    NearestPoly nearest;
    if (!FindNearest(m_world, m_corridor.position(), settings.height, filter, nearest)) return Footing::Lost;
    m_corridor.Reset(nearest.ref, nearest.point);
    m_tailValid = false;
    return Footing::Found;
}

void AgentMotor::Prepare(const AgentSettings& settings) {
    m_desired = {};
    if (!m_bound) return;
    if (m_world.version() != m_worldVersion || settings.areaMask != m_plannedMask) {
        m_worldVersion = m_world.version();
        const Footing footing = Rebind(settings);
        // Footing comes before the path, since a plan starts from the first polygon. Found has to
        // force a replan by itself: the reset corridor is one valid polygon, which IsValid would
        // accept.
        if (footing == Footing::Lost) {
            Unbind();
            return;
        }
        // A corridor found again has lost its path.
        if (m_hasPath && (footing == Footing::Found || settings.areaMask != m_plannedMask ||
                          !m_corridor.IsValid(m_world, MakeFilter(m_world, settings.areaMask))))
            Replan(settings);
        // Without a path no Replan has stored the mask; storing it here keeps this block from
        // running again every frame.
        m_plannedMask = settings.areaMask;
    }
    if (m_hasPath && m_corridor.offPath()) Replan(settings);
    UpdateCorners();

    if (!m_hasPath || settings.isStopped || m_link.active) return;
    if (m_remaining <= std::max(settings.stoppingDistance, kArrived)) return;
    float speed = std::max(settings.speed, 0.0f);
    // The braking speed is the root of 2 * acceleration * distance: at 8 m/s² with 1 m left before
    // the stopping distance it is 4 m/s, with 0.25 m it is 2 m/s.
    if (settings.autoBraking)
        speed = std::min(speed, std::sqrt(2.0f * std::max(settings.acceleration, 0.0f) *
                                          std::max(m_remaining - settings.stoppingDistance, 0.0f)));
    m_desired = (m_steering - position()).Normalized() * speed;
}

// Rebuilds the corner points, the corner to steer at and the remaining length. m_steerCorner
// indexes both m_cornerPoints and m_corners; it stays -1 on a link, where the extra first point
// shifts the two lists apart.
void AgentMotor::UpdateCorners() {
    m_cornerPoints.clear();
    m_steerCorner = -1;
    m_remaining = 0.0f;
    if (!m_bound) return;
    if (!m_hasPath && !m_link.active) {
        m_steering = position();
        return;
    }
    if (m_link.active) {
        // On a link the path shown runs from the agent over the rest of the link.
        m_cornerPoints.push_back(m_linkPosition);
        m_steering = m_link.end;
    }
    CollectCorners();
    const Vector3 from = position();
    // The first corner farther than kArrived is steered at, so the agent does not aim at its own
    // place. Corners 0, 3 and 7 m along a straight line give m_steerCorner 1 and a remaining
    // distance of 3 + 4 = 7 m.
    for (int i = 0; i < m_corners.Count(); ++i) {
        m_cornerPoints.push_back(ToVector(&m_corners.points[3 * i]));
        if (!m_link.active && m_steerCorner < 0 && Vector3::Distance(from, m_cornerPoints.back()) > kArrived)
            m_steerCorner = i;
    }
    if (m_link.active) {
        for (size_t i = 1; i < m_cornerPoints.size(); ++i)
            m_remaining += Vector3::Distance(m_cornerPoints[i - 1], m_cornerPoints[i]);
        return;
    }
    if (m_steerCorner < 0) {
        m_steering = m_cornerPoints.empty() ? from : m_cornerPoints.back();
        return;
    }
    m_steering = m_cornerPoints[m_steerCorner];
    m_remaining = Vector3::Distance(from, m_steering);
    for (size_t i = m_steerCorner + 1; i < m_cornerPoints.size(); ++i)
        m_remaining += Vector3::Distance(m_cornerPoints[i - 1], m_cornerPoints[i]);
}

// Finds only the nearest corners afresh and takes the rest from m_tail, the result of the last
// full search. With near corners P, C1 and a tail S, C1, C2, E, the join is at 1 and the result is
// P, C1, C2, E.
void AgentMotor::CollectCorners() {
    m_corridor.FindCorners(m_world, m_near, kNearCorners);
    const int count = m_near.Count();
    if (count < kNearCorners || (m_near.flags[count - 1] & DT_STRAIGHTPATH_END)) {
        std::swap(m_corners, m_near);
        return;
    }
    // From a corner on, the corners depend only on that corner and the polygons after it. The polygon
    // Detour names with a corner may differ between a search cut short after it and a longer one, so
    // corners are matched by point and flags; a link's start, whose polygon is the link, by that too.
    const float* last = &m_near.points[3 * (count - 1)];
    const bool linkStart = m_near.flags[count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION;
    int join = -1;
    if (m_tailValid) {
        // The search starts at the last join, as corners before it are normally behind the agent.
        // If the next corner does lie before it, nothing matches and a full search follows.
        for (int i = m_tailCursor; i < m_tail.Count() && join < 0; ++i) {
            const float* p = &m_tail.points[3 * i];
            if (p[0] == last[0] && p[1] == last[1] && p[2] == last[2] &&
                m_tail.flags[i] == m_near.flags[count - 1] &&
                (!linkStart || m_tail.refs[i] == m_near.refs[count - 1]))
                join = i;
        }
    }
    if (join < 0) {
        m_corridor.FindCorners(m_world, m_tail);
        m_tailValid = true;
        m_tailCursor = 0;
        m_corners = m_tail;
        return;
    }
    m_tailCursor = join;
    m_corners = m_near;
    m_corners.points.insert(m_corners.points.end(), m_tail.points.begin() + 3 * (join + 1),
                            m_tail.points.end());
    m_corners.flags.insert(m_corners.flags.end(), m_tail.flags.begin() + join + 1, m_tail.flags.end());
    m_corners.refs.insert(m_corners.refs.end(), m_tail.refs.begin() + join + 1, m_tail.refs.end());
}

void AgentMotor::Advance(float dt, const AgentSettings& settings, const Vector3& wanted) {
    if (!m_bound || !(dt > 0.0f)) return;
    if (m_link.active) {
        TraverseLink(dt, settings);
        return;
    }
    const bool arrived = m_hasPath && m_remaining <= std::max(settings.stoppingDistance, kArrived);
    // Stopping is immediate, not slowed by the acceleration limit. Without a path, a non-zero
    // wanted still moves the agent.
    if (settings.isStopped || arrived || (!m_hasPath && wanted.SqrMagnitude() == 0.0f)) {
        m_velocity = {};
        return;
    }
    Vector3 change = wanted - m_velocity;
    const float maxChange = std::max(settings.acceleration, 0.0f) * dt;
    if (change.Magnitude() > maxChange) change = change.Normalized() * maxChange;
    m_velocity += change;

    const Vector3 from = position();
    const Vector3 step = m_velocity * dt;
    Vector3 target = from + step;
    dtPolyRef linkRef = 0;
    if (m_hasPath && m_steerCorner >= 0) {
        const Vector3& corner = m_cornerPoints[m_steerCorner];
        const float distance = Vector3::Distance(from, corner);
        // Only the part of the step toward the corner counts, so a sideways step does not pass for
        // reaching it.
        const float along = Vector3::Dot(step, (corner - from).Normalized());
        if (along >= distance) {
            const unsigned char flags = m_corners.flags[m_steerCorner];
            if (flags & (DT_STRAIGHTPATH_END | DT_STRAIGHTPATH_OFFMESH_CONNECTION) ||
                m_steerCorner + 1 >= static_cast<int>(m_cornerPoints.size())) {
                target = corner;
                if (flags & DT_STRAIGHTPATH_OFFMESH_CONNECTION) linkRef = m_corners.refs[m_steerCorner];
            } else {
                // Turn the corner rather than cut it.
                const Vector3& next = m_cornerPoints[m_steerCorner + 1];
                // At 0.1 m from the corner, a 0.3 m step leaves 0.2 m for the next leg; the cap at
                // that leg's length lets one step turn one corner at most.
                const float leftover = std::min(step.Magnitude() - distance, Vector3::Distance(corner, next));
                target = corner + (next - corner).Normalized() * leftover;
            }
        }
    }
    const dtQueryFilter filter = MakeFilter(m_world, settings.areaMask);
    const float wantedPoint[3] = {target.x, target.y, target.z};
    if (!m_corridor.MoveTo(m_world, filter, wantedPoint)) return;
    // The slide may end short of the corner, so the link is entered only from close by. Height is
    // left out because the move takes its y from the surface.
    if (linkRef && HorizontalDistance(position(), m_cornerPoints[m_steerCorner]) <= kLinkReach)
        EnterLink(linkRef);
}

// Takes the corridor over the link at once, while m_linkPosition starts at the near end and does
// the travelling.
void AgentMotor::EnterLink(dtPolyRef linkRef) {
    float start[3], end[3];
    const dtOffMeshConnection* connection = m_world.mesh().getOffMeshConnectionByRef(linkRef);
    if (!connection || !m_corridor.CrossLink(m_world, linkRef, start, end)) return;
    m_link = {true, static_cast<int>(connection->userId), ToVector(start), ToVector(end)};
    m_tailValid = false;
    m_linkPosition = m_link.start;
    m_velocity = {};
    UpdateCorners();
}

void AgentMotor::TraverseLink(float dt, const AgentSettings& settings) {
    m_velocity = {};
    if (!settings.autoTraverseOffMeshLink || settings.isStopped || !(settings.speed > 0.0f)) return;
    const Vector3 toEnd = m_link.end - m_linkPosition;
    const float step = settings.speed * dt;
    if (step >= toEnd.Magnitude()) {
        CompleteLink();
        return;
    }
    m_velocity = toEnd.Normalized() * settings.speed;
    m_linkPosition += m_velocity * dt;
}

// Ends the link from wherever the agent is on it: with m_link cleared, position() reads the
// corridor, which waits past the link. With autoTraverseOffMeshLink off, TraverseLink does not
// move the agent, and this call is what takes it across.
bool AgentMotor::CompleteLink() {
    if (!m_link.active) return false;
    m_link = {};
    UpdateCorners();
    return true;
}

// The corners are not rebuilt here; the next Prepare does that, and plans again if the move left
// the path.
void AgentMotor::MoveTo(const Vector3& feet, const AgentSettings& settings) {
    if (!m_bound || m_link.active) return;
    const float wanted[3] = {feet.x, feet.y, feet.z};
    m_corridor.MoveTo(m_world, MakeFilter(m_world, settings.areaMask), wanted);
}

}  // namespace engine::detail
