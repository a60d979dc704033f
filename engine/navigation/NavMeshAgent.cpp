/*
 * Ties a scene object to a path-following motor: the public fields go into the motor as settings,
 * and its position, velocity and path come back out to the transform and to m_path. The motor
 * works in feet positions, so Feet and nextPosition convert at the border. Bind and WriteTransform
 * record the object position they leave behind, and FollowTransform compares against it to notice
 * moves made elsewhere. m_path is a copy, so calls that change the motor's path end in
 * RefreshPath, except in the frame steps, where it is a step of its own.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/detail/AgentMotor.h"
#include "engine/navigation/detail/AgentSystem.h"
#include "engine/navigation/detail/NavMeshWorld.h"

namespace engine {
namespace {
constexpr float kMinTurnSpeed = 0.1f;  // m/s: slower than this the agent keeps its facing
}

NavMeshAgent::NavMeshAgent() : m_motor(std::make_unique<detail::AgentMotor>(detail::NavMeshWorld())) {}

// Defined here because destroying the unique_ptr needs the complete AgentMotor type, which the
// header only declares.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Fields(FieldTable<NavMeshAgent>& t) {
    t.Add("speed", &NavMeshAgent::speed).Min(0.0);
    t.Add("acceleration", &NavMeshAgent::acceleration).Min(0.0);
    t.Add("angularSpeed", &NavMeshAgent::angularSpeed).Min(0.0);
    t.Add("radius", &NavMeshAgent::radius).Min(0.0);
    t.Add("height", &NavMeshAgent::height).Min(0.0);
    // No minimum here: a negative offset puts the object below the agent's feet.
    t.Add("baseOffset", &NavMeshAgent::baseOffset);
    t.Add("stoppingDistance", &NavMeshAgent::stoppingDistance).Min(0.0);
    t.Add("autoBraking", &NavMeshAgent::autoBraking);
    t.Add("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink);
    t.Add("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance);
    t.Add("updatePosition", &NavMeshAgent::updatePosition);
    t.Add("updateRotation", &NavMeshAgent::updateRotation);
    t.Add("isStopped", &NavMeshAgent::isStopped);
    t.Add("areaMask", &NavMeshAgent::areaMask);
    t.Method("ResetPath", &NavMeshAgent::ResetPath);
    t.Method("CompleteOffMeshLink", &NavMeshAgent::CompleteOffMeshLink);
}

// Taken afresh for each motor call, so a changed field takes effect at the next call. Turning,
// offset and transform-writing fields are not passed on; this class applies them itself.
detail::AgentSettings NavMeshAgent::CurrentSettings() const {
    detail::AgentSettings s;
    s.speed = speed;
    s.acceleration = acceleration;
    s.stoppingDistance = stoppingDistance;
    s.height = height;
    s.autoBraking = autoBraking;
    s.autoTraverseOffMeshLink = autoTraverseOffMeshLink;
    s.isStopped = isStopped;
    s.areaMask = areaMask;
    return s;
}

// Inverse of the offset in nextPosition, along world up whatever the object's rotation: with
// baseOffset 1, an object at y = 3 has its feet at y = 2.
Vector3 NavMeshAgent::Feet(const Vector3& objectPosition) const {
    return objectPosition - Vector3::Up() * baseOffset;
}

bool NavMeshAgent::Bind(const Vector3& objectPosition) {
    const bool bound = m_motor->Bind(Feet(objectPosition), CurrentSettings());
    if (!bound)
        Log::Warning("NavMeshAgent on '{}': no navigation mesh within {} m of ({}, {}, {}); not on the mesh",
                     gameObject().name(), height, objectPosition.x, objectPosition.y, objectPosition.z);
    // Recorded even when binding failed, so FollowTransform does not try again, and log again,
    // each frame until the object moves.
    m_written = transform().position();
    m_wrote = true;
    return bound;
}

void NavMeshAgent::OnEnable() {
    Bind(transform().position());
    RefreshPath();
    detail::AgentSystem::Add(*this);
}

void NavMeshAgent::OnDisable() {
    // Leaves the system before unbinding, so it is no longer listed there once its motor has let
    // go of the mesh.
    detail::AgentSystem::Remove(*this);
    m_motor->Unbind();
    RefreshPath();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!m_motor->bound()) {
        Log::Warning("NavMeshAgent on '{}': SetDestination needs an enabled agent on the navigation mesh",
                     gameObject().name());
        return false;
    }
    const bool found = m_motor->SetDestination(target, CurrentSettings());
    // Refreshed on failure too, so path() does not keep showing the previous route.
    RefreshPath();
    return found;
}

Vector3 NavMeshAgent::destination() const {
    return m_motor->destination();
}

void NavMeshAgent::ResetPath() {
    m_motor->ResetPath();
    RefreshPath();
}

bool NavMeshAgent::hasPath() const {
    return m_motor->hasPath();
}
Vector3 NavMeshAgent::steeringTarget() const {
    return m_motor->steeringTarget();
}
float NavMeshAgent::remainingDistance() const {
    return m_motor->remainingDistance();
}
Vector3 NavMeshAgent::velocity() const {
    return m_motor->velocity();
}
Vector3 NavMeshAgent::desiredVelocity() const {
    return m_motor->desiredVelocity();
}
bool NavMeshAgent::isOnNavMesh() const {
    return m_motor->bound();
}
bool NavMeshAgent::isOnOffMeshLink() const {
    return m_motor->link().active;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    const detail::LinkState& link = m_motor->link();
    if (!link.active) return {};
    return {true, m_motor->LinkStillInMesh(), link.start, link.end};
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (!m_motor->CompleteLink()) return;
    // A zero time step writes the position but leaves the rotation alone.
    if (updatePosition) WriteTransform(0.0f);
    RefreshPath();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    const bool hadPath = m_motor->hasPath();
    // Must come before Bind, which records the transform's position; otherwise the next
    // FollowTransform would take the warp for a move by someone else.
    transform().SetPosition(position);
    const bool bound = Bind(position);
    if (bound && hadPath) m_motor->SetDestination(m_motor->destination(), CurrentSettings());
    RefreshPath();
    return bound;
}

void NavMeshAgent::Move(const Vector3& offset) {
    SetNextPosition(nextPosition() + offset);
}

Vector3 NavMeshAgent::nextPosition() const {
    if (!m_motor->bound()) return transform().position();
    return m_motor->position() + Vector3::Up() * baseOffset;
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    // The motor decides where the slide ends, so the position written below may differ from the
    // one asked for.
    m_motor->MoveTo(Feet(position), CurrentSettings());
    if (updatePosition) WriteTransform(0.0f);
    RefreshPath();
}

void NavMeshAgent::FollowTransform() {
    if (!updatePosition || !m_wrote) return;
    const Vector3 now = transform().position();
    // Exact comparison works because m_written is read back from the transform after writing, not
    // taken from the value passed in.
    if (now.x == m_written.x && now.y == m_written.y && now.z == m_written.z) return;
    // Someone else moved the object: the agent goes with it.
    const bool hadPath = m_motor->hasPath();
    if (Bind(now) && hadPath) m_motor->SetDestination(m_motor->destination(), CurrentSettings());
}

void NavMeshAgent::Prepare() {
    m_motor->Prepare(CurrentSettings());
}

void NavMeshAgent::Advance(float dt, const Vector3& wantedVelocity) {
    m_motor->Advance(dt, CurrentSettings(), wantedVelocity);
}

void NavMeshAgent::WriteTransform(float dt) {
    if (!m_motor->bound()) return;
    if (updatePosition) {
        transform().SetPosition(nextPosition());
        m_written = transform().position();
        m_wrote = true;
    }
    const Vector3 v = m_motor->velocity();
    // Compares squared horizontal speeds, so climbing or falling alone does not turn the agent: v
    // = (0.05, 3, 0.05) gives 0.005, below 0.01, and the facing stays.
    if (!updateRotation || dt <= 0.0f || v.x * v.x + v.z * v.z < kMinTurnSpeed * kMinTurnSpeed) return;
    const Quaternion facing = Quaternion::LookRotation({v.x, 0.0f, v.z});
    // Limits the turn per step: 120 degrees/s over 0.02 s allows at most 2.4 degrees.
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), facing, angularSpeed * dt));
}

void NavMeshAgent::RefreshPath() {
    const PathStatus status =
        m_motor->hasPath() ? detail::ToStatus(m_motor->pathStatus()) : PathStatus::Invalid;
    detail::NavMeshPathWriter::Write(m_path, status, m_motor->corners());
}

}  // namespace engine
