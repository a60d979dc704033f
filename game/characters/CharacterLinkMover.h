#pragma once

#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/OffMeshLinkData.h"

namespace game {

// One authored key of the Curve method's height curve.
struct LinkCurveKey {
    float time = 0.0f;   // normalized crossing time, 0..1
    float value = 0.0f;  // m above the straight line
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    static void Fields(engine::RecordFields<LinkCurveKey>& f) {
        f.Add("time", &LinkCurveKey::time);
        f.Add("value", &LinkCurveKey::value);
        f.Add("inTangent", &LinkCurveKey::inTangent);
        f.Add("outTangent", &LinkCurveKey::outTangent);
    }
};

// How a character crosses off-mesh links; stored as these numbers.
enum class OffMeshLinkMoveMethodEx { Teleport = 0, NormalSpeed = 1, Parabola = 2, Curve = 3 };

// Carries a character across the off-mesh links its agent reaches (the agent never crosses them by itself),
// then completes the link so that steering resumes. A new crossing starts at most every 0.75 s; a link
// reached sooner is skipped in place.
class CharacterLinkMover final : public engine::Behaviour {
public:
    static constexpr float kCooldown = 0.75f;  // s between crossing starts
    static constexpr float kJumpDuration = 0.5f;
    static constexpr float kParabolaHeight = 2.0f;  // m

    OffMeshLinkMoveMethodEx m_Method = OffMeshLinkMoveMethodEx::Parabola;
    engine::AnimationCurve m_Curve;  // height offset (m) over normalized time, for Curve; authored as keys
    bool IsRunning = true;           // the watch loop runs while set
    float NextJumpTime = 0.0f;       // game time
    engine::Vector3 velocity;
    bool isConsumed = false;  // the current link was skipped; the character's movement leaves it alone
    bool AllowNavlinkMove = false;
    engine::Event<const engine::OffMeshLinkData&> JumpStart;  // a Curve crossing starts
    engine::Event<const engine::OffMeshLinkData&> JumpEnd;    // each frame past 60 % of a Curve crossing

    static void Fields(engine::FieldTable<CharacterLinkMover>& t);

    // The watch loop starts with the component and again at each activation after a deactivation stopped it.
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine Watch();
    // Each crossing runs to its end, or until the agent is gone.
    engine::Routine NormalSpeed();
    engine::Routine Parabola(float height, float duration);
    engine::Routine Curve(float duration);
    // The link's end raised by the agent's base offset.
    engine::Vector3 EndPoint(const engine::NavMeshAgent& agent) const;
    void StartWatching();

    std::vector<LinkCurveKey> m_curveKeys;  // as authored under "m_Curve"
    engine::Handle<engine::NavMeshAgent> m_agent;
    engine::RoutineHandle m_watch;
    bool m_started = false;
};

}  // namespace game
