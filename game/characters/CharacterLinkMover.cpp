/*
 * Carries a navigation agent across off-mesh links by moving the object itself. Start, or a later
 * enable, launches the Watch routine, which checks each frame whether the agent stands on a link.
 * When it does, Watch awaits the crossing chosen by m_Method and then tells the agent that the
 * link is complete. The crossings share the end point from EndPoint, and NextJumpTime keeps two of
 * them from starting too close together.
 */
#include "game/characters/CharacterLinkMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace game {

void CharacterLinkMover::Fields(engine::FieldTable<CharacterLinkMover>& t) {
    t.Add("m_Method", &CharacterLinkMover::m_Method);
    // The name "m_Curve" is bound to the plain key list, not to the member m_Curve, which Awake
    // builds from those keys.
    t.Add("m_Curve", &CharacterLinkMover::m_curveKeys);
    t.Add("IsRunning", &CharacterLinkMover::IsRunning);
}

void CharacterLinkMover::Awake() {
    if (m_curveKeys.empty()) return;
    std::vector<engine::Keyframe> keys;
    for (const LinkCurveKey& key : m_curveKeys)
        keys.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
    m_Curve = engine::AnimationCurve(std::move(keys));
}

void CharacterLinkMover::Start() {
    m_started = true;
    StartWatching();
}

void CharacterLinkMover::OnEnable() {
    // Before Start has run this does nothing, and a routine that is still running is not doubled.
    if (m_started && !m_watch.IsRunning()) StartWatching();
}

void CharacterLinkMover::StartWatching() {
    m_agent = GetComponent<engine::NavMeshAgent>();
    engine::NavMeshAgent* agent = m_agent.Get();
    if (agent == nullptr) {
        engine::Log::Error("CharacterLinkMover on '{}': no NavMeshAgent on the object; links are not crossed",
                           gameObject().name());
        return;
    }
    // With the agent's own traversal on, it would move along the link at the same time as Watch.
    agent->autoTraverseOffMeshLink = false;
    agent->areaMask = 5;
    m_watch = StartRoutine(Watch());
}

engine::Routine CharacterLinkMover::Watch() {
    // IsRunning is read between crossings, so clearing it lets a crossing already under way
    // finish.
    while (IsRunning) {
        engine::NavMeshAgent* agent = m_agent.Get();
        if (agent == nullptr) co_return;
        if (!agent->isOnOffMeshLink()) {
            co_await engine::NextFrame{};
            continue;
        }
        const float now = engine::Time::time();
        const engine::OffMeshLinkData link = agent->currentOffMeshLinkData();
        if (now > NextJumpTime && link.valid && link.activated) {
            isConsumed = false;
            // The cooldown counts from the start of the crossing, not from the landing, so a long
            // crossing uses up part of it.
            NextJumpTime = now + kCooldown;
            switch (m_Method) {
                case OffMeshLinkMoveMethodEx::Curve:
                    co_await Curve(kJumpDuration);
                    break;
                case OffMeshLinkMoveMethodEx::Parabola:
                    co_await Parabola(kParabolaHeight, kJumpDuration);
                    break;
                case OffMeshLinkMoveMethodEx::NormalSpeed:
                    co_await NormalSpeed();
                    break;
                case OffMeshLinkMoveMethodEx::Teleport:
                    transform().SetPosition(EndPoint(*agent));
                    break;
            }
            // Fetched again because the agent may have been destroyed during the awaited frames.
            agent = m_agent.Get();
            if (agent != nullptr && agent->isOnNavMesh()) agent->CompleteOffMeshLink();
        } else {
            isConsumed = true;
            // During the cooldown, or on a link that is invalid or inactive, the agent is set to
            // where the object stands and the link is closed without a crossing.
            agent->Warp(transform().position());
            agent->CompleteOffMeshLink();
        }
        // Gives up the frame even when nothing above awaited, as with Teleport; otherwise the loop
        // could run on within one frame.
        co_await engine::NextFrame{};
    }
}

engine::Vector3 CharacterLinkMover::EndPoint(const engine::NavMeshAgent& agent) const {
    // The object's origin sits baseOffset above the ground: a link ending at height 2 with an
    // offset of 0.5 gives 2.5.
    return agent.currentOffMeshLinkData().endPos + engine::Vector3::Up() * agent.baseOffset;
}

engine::Routine CharacterLinkMover::NormalSpeed() {
    engine::NavMeshAgent* agent = m_agent.Get();
    if (agent == nullptr) co_return;
    const engine::Vector3 end = EndPoint(*agent);
    // An agent without speed would never arrive: it lands at once.
    if (agent->speed <= 0.0f) {
        transform().SetPosition(end);
        co_return;
    }
    // The limit is a squared distance, so 1e-10 means within 0.00001 units. MoveTowards does not
    // overshoot, so the end is reached exactly and the loop stops.
    while (engine::Vector3::SqrDistance(transform().position(), end) >= 0.0000000001f) {
        agent = m_agent.Get();
        if (agent == nullptr) co_return;
        // Speed is read anew each frame, so a change during the crossing takes effect. At speed 4
        // and a frame of 0.02 s the step is 0.08.
        transform().SetPosition(engine::Vector3::MoveTowards(transform().position(), end,
                                                             agent->speed * engine::Time::DeltaTime()));
        co_await engine::NextFrame{};
    }
}

engine::Routine CharacterLinkMover::Parabola(float height, float duration) {
    engine::NavMeshAgent* agent = m_agent.Get();
    if (agent == nullptr) co_return;
    const engine::Vector3 start = transform().position();
    const engine::Vector3 end = EndPoint(*agent);
    float u = 0.0f;
    while (u < 1.0f) {
        // The factor 4 makes height the true peak: u - u² is at most 0.25, at u = 0.5. With height
        // 2, u = 0.25 gives 2 * 4 * 0.1875 = 1.5, and u = 0 gives 0.
        const float yOffset = height * 4.0f * (u - u * u);
        transform().SetPosition(start + (end - start) * engine::Mathf::Clamp01(u) +
                                engine::Vector3::Up() * yOffset);
        u += engine::Time::DeltaTime() / duration;
        co_await engine::NextFrame{};
    }
}

engine::Routine CharacterLinkMover::Curve(float duration) {
    engine::NavMeshAgent* agent = m_agent.Get();
    if (agent == nullptr) co_return;
    // Read once at the start, so both events carry the same link whatever the agent reports later.
    const engine::OffMeshLinkData link = agent->currentOffMeshLinkData();
    const engine::Vector3 start = transform().position();
    const engine::Vector3 end = EndPoint(*agent);
    JumpStart.Raise(link);
    float u = 0.0f;
    while (u < 1.0f) {
        // The curve's value is the height offset itself, with no scale as in Parabola; it should
        // be 0 at both ends for the path to meet start and end.
        const float yOffset = m_Curve.Evaluate(u);
        transform().SetPosition(start + (end - start) * engine::Mathf::Clamp01(u) +
                                engine::Vector3::Up() * yOffset);
        u += engine::Time::DeltaTime() / duration;
        // Raised from u above 0.6, so listeners hear of the end while the object is still in the
        // air.
        if (u > 0.6f) JumpEnd.Raise(link);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
