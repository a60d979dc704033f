/*
 * Runs a controller's layers over time: each update moves the playing states forward, collects the
 * events they pass, derives root motion from layer 0 and then looks for a transition to start.
 * Definitions are read from the controller, while parameter values and per-layer progress live
 * here, in arrays with the controller's indices. Parameters are shared by the layers, so a trigger
 * consumed by one layer is already unset when a later layer tests it in the same update. Times are
 * counted in passes of a state, not seconds.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Does not clamp t; RootMotion caps its blend at 1 before calling.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// Both arrays are sized here and never resized, so every index check rests on the controller
// keeping its parameter and layer counts.
AnimatorStateMachine::AnimatorStateMachine(const AnimatorController& controller)
    : m_controller(&controller),
      m_values(controller.parameters().size()),
      m_layers(controller.layers().size()) {
    Reset();
}

void AnimatorStateMachine::Reset() {
    const auto& parameters = m_controller->parameters();
    for (size_t i = 0; i < parameters.size(); ++i) {
        const AnimatorControllerParameter& parameter = parameters[i];
        // A trigger starts unset even if its definition carries a true defaultBool. The trailing
        // zero clears the damping velocity.
        m_values[i] = ParameterValue{
            parameter.type, parameter.defaultFloat, parameter.defaultInt,
            parameter.type == AnimatorControllerParameterType::Bool && parameter.defaultBool, 0.0f};
    }
    const auto& layers = m_controller->layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        LayerRun& run = m_layers[i];
        run = LayerRun{};
        run.current.state = layers[i].defaultState;
        run.weight = layers[i].defaultWeight;
    }
}

void AnimatorStateMachine::SetFloat(int parameter, float value) {
    ParameterValue& slot = m_values[Index(parameter)];
    slot.floatValue = value;
    // A direct set drops the speed built up by damping, so the next damped move starts from rest.
    slot.dampVelocity = 0.0f;
}

void AnimatorStateMachine::SetFloatDamped(int parameter, float target, float dampTime, float deltaTime) {
    if (dampTime <= 0.0f) {
        SetFloat(parameter, target);
        return;
    }
    ParameterValue& slot = m_values[Index(parameter)];
    slot.floatValue =
        Mathf::SmoothDamp(slot.floatValue, target, slot.dampVelocity, dampTime, Mathf::Infinity, deltaTime);
}

void AnimatorStateMachine::SetLayerWeight(int layer, float weight) {
    // NaN is tested first because std::clamp would hand it back unchanged; it becomes 0, which
    // mutes the layer's events.
    m_layers[Index(layer)].weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

const AnimatorState& AnimatorStateMachine::StateOf(int layer, const StateSlot& slot) const {
    return m_controller->layers()[Index(layer)].states[Index(slot.state)];
}

// With a state speed of 1.5, a parameter of 2 gives 3 and a parameter of -1 gives 0. Only the
// multiplier is floored, not the state's own speed. A NaN parameter also gives 0, because std::max
// keeps its first argument when the comparison fails.
float AnimatorStateMachine::EffectiveSpeed(const AnimatorState& state) const {
    if (state.speedParameter < 0) return state.speed;
    // A negative multiplier holds the state rather than playing it backwards.
    return state.speed * std::max(0.0f, m_values[Index(state.speedParameter)].floatValue);
}

AnimatorStateInfo AnimatorStateMachine::InfoOf(int layer, const StateSlot& slot) const {
    const AnimatorState& state = StateOf(layer, slot);
    AnimatorStateInfo info;
    info.shortNameHash = state.nameHash;
    info.fullPathHash = state.fullPathHash;
    info.tagHash = state.tagHash;
    info.normalizedTime = slot.time;
    info.length = state.length;
    // Taken from the parameter's present value, so it can differ from the speed used in the last
    // update.
    info.speed = EffectiveSpeed(state);
    info.loop = state.loop;
    info.valid = true;
    return info;
}

AnimatorStateInfo AnimatorStateMachine::CurrentStateInfo(int layer) const {
    return InfoOf(layer, m_layers[Index(layer)].current);
}

AnimatorStateInfo AnimatorStateMachine::NextStateInfo(int layer) const {
    const LayerRun& run = m_layers[Index(layer)];
    return run.inTransition ? InfoOf(layer, run.next) : AnimatorStateInfo{};
}

void AnimatorStateMachine::Play(int layer, int state, float normalizedTime) {
    LayerRun& run = m_layers[Index(layer)];
    assert(state >= 0 && Index(state) < m_controller->layers()[Index(layer)].states.size());
    // Happens before the kKeepTime return, so a transition ends even when the state itself is left
    // alone.
    run.inTransition = false;
    // Has to come before the clamp below, which would turn the negative infinity into 0 and
    // restart the state.
    if (normalizedTime == kKeepTime) {
        if (run.current.state == state) return;
        normalizedTime = 0.0f;
    }
    const float time = std::isnan(normalizedTime) ? 0.0f : std::max(0.0f, normalizedTime);
    // Equal time and previousTime mean that no step has been played yet, so no exit time counts as
    // passed.
    run.current = StateSlot{state, time, time};
}

void AnimatorStateMachine::CrossFade(int layer, int state, float duration, float normalizedTime) {
    // Written as a negation so that a NaN duration also switches at once.
    if (!(duration > 0.0f)) {
        Play(layer, state, normalizedTime);
        return;
    }
    assert(state >= 0 && Index(state) < m_controller->layers()[Index(layer)].states.size());
    LayerRun& run = m_layers[Index(layer)];
    // kKeepTime has no special meaning in a real blend: it clamps to 0 like other negative times.
    const float time = std::isnan(normalizedTime) ? 0.0f : std::clamp(normalizedTime, 0.0f, 1.0f);
    // Only next is overwritten; current stays the source, and its time runs on through the blend.
    run.next = StateSlot{state, time, time};
    run.inTransition = true;
    run.transitionElapsed = 0.0f;
    run.transitionDuration = duration;
}

AnimatorRootMotion AnimatorStateMachine::Update(float deltaTime, std::vector<FiredAnimationEvent>& events) {
    assert(deltaTime >= 0.0f);
    AnimatorRootMotion root;
    for (int layer = 0; layer < layerCount(); ++layer) {
        LayerRun& run = m_layers[Index(layer)];
        // A null sink mutes the layer's events while its times and transitions go on as usual.
        std::vector<FiredAnimationEvent>* sink = run.weight > 0.0f ? &events : nullptr;
        Advance(layer, run.current, deltaTime, sink);
        if (run.inTransition) {
            Advance(layer, run.next, deltaTime, sink);
            run.transitionElapsed += deltaTime;
        }
        // Sampled after the times advance but before any switch below, so the motion belongs to
        // the states that played during this step.
        if (layer == 0) root = RootMotion(deltaTime);
        // Finishing comes before the search for transitions, so the state just arrived at can
        // start its own transition in the same update.
        if (run.inTransition && run.transitionElapsed >= run.transitionDuration) {
            run.current = run.next;
            run.inTransition = false;
        }
        // At most one transition starts per layer and update, and its destination first advances
        // in the next update.
        if (!run.inTransition) TakeTransition(layer);
    }
    return root;
}

void AnimatorStateMachine::Advance(int layer, StateSlot& slot, float deltaTime,
                                   std::vector<FiredAnimationEvent>* events) const {
    const AnimatorState& state = StateOf(layer, slot);
    // CanTake needs the start of the step to tell whether an exit time was crossed.
    slot.previousTime = slot.time;
    // Converts seconds to passes: 0.1 s at speed 2 in a state of length 0.5 s adds 0.4.
    slot.time += deltaTime * EffectiveSpeed(state) / state.length;
    if (events) FireEvents(layer, state, slot.previousTime, slot.time, *events);
}

// A one-shot state fires the events with time in [from, to). A looping state splits the step into passes
// and fires, in each, the events in [start, end) of the pass, or through the pass's end when the step goes
// on into the next one; positions within a pass are computed exactly (x - floor(x)), so each event fires
// once per pass however the frames fall, and none fires in a zero step.
void AnimatorStateMachine::FireEvents(int layer, const AnimatorState& state, float from, float to,
                                      std::vector<FiredAnimationEvent>& events) const {
    // A held state gives to == from and so fires nothing.
    if (state.events.empty() || !(to > from)) return;
    if (!state.loop) {
        FirePass(layer, state, from, to, false, events);
        return;
    }
    // A step from 0.9 to 2.25 covers [0.9, 1] of pass 0, all of pass 1 and [0, 0.25) of pass 2.
    const float lastPass = std::floor(to);
    // Caps the work of a huge step by dropping the oldest passes: ending at 40.5, it begins no
    // earlier than pass 25, which leaves 16.
    const float firstPass =
        std::max(std::floor(from), lastPass - static_cast<float>(kMaxEventPassesPerUpdate - 1));
    for (float pass = firstPass; pass <= lastPass; pass += 1.0f) {
        const bool throughEnd = pass < lastPass;
        // The max gives 0 for each pass after the one holding from, so those are scanned from
        // their start.
        FirePass(layer, state, std::max(from, pass) - pass, throughEnd ? 1.0f : to - pass, throughEnd,
                 events);
    }
}

void AnimatorStateMachine::FirePass(int layer, const AnimatorState& state, float from, float to,
                                    bool throughEnd, std::vector<FiredAnimationEvent>& events) const {
    for (const AnimationEvent& event : state.events) {  // sorted by time
        // Stopping early relies on the sorted order. An event exactly at the end is left to the
        // next step unless this pass is played through.
        if (event.time > to || (event.time == to && !throughEnd)) break;
        if (event.time >= from) events.push_back({&event, layer});
    }
}

void AnimatorStateMachine::TakeTransition(int layer) {
    LayerRun& run = m_layers[Index(layer)];
    const AnimatorControllerLayer& source = m_controller->layers()[Index(layer)];
    const AnimatorState& state = StateOf(layer, run.current);
    // Any-state transitions are tried first and list order decides within each group, so
    // reordering them changes behaviour.
    for (const AnimatorTransition& transition : source.anyStateTransitions) {
        // Without this skip, a transition whose conditions stay true would keep restarting the
        // state it leads to.
        if (transition.destination == run.current.state && !transition.canTransitionToSelf) continue;
        if (CanTake(transition, state, run.current)) return Start(run, transition);
    }
    for (const AnimatorTransition& transition : state.transitions) {
        if (CanTake(transition, state, run.current)) return Start(run, transition);
    }
}

bool AnimatorStateMachine::CanTake(const AnimatorTransition& transition, const AnimatorState& source,
                                   const StateSlot& slot) const {
    // For a loop with exitTime 0.75, a step from 1.7 to 1.8 gives k = 1, and 1.75 lies inside, so
    // it may leave. The next step, from 1.8 to 1.9, gives k = 2, and 2.75 is not reached. A
    // one-shot state stays eligible once its time reaches exitTime.
    if (transition.hasExitTime) {
        if (source.loop) {
            // Offered once per pass: some exitTime + k (k >= 0) lies in this update's [previousTime, time).
            const float k = std::max(0.0f, std::ceil(slot.previousTime - transition.exitTime));
            if (!(k + transition.exitTime < slot.time)) return false;
        } else if (slot.time < transition.exitTime) {
            return false;
        }
    }
    // An empty condition list passes, so a transition with only an exit time is taken as soon as
    // that time allows.
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const AnimatorCondition& c) { return ConditionHolds(c); });
}

bool AnimatorStateMachine::ConditionHolds(const AnimatorCondition& condition) const {
    const ParameterValue& value = m_values[Index(condition.parameter)];
    // Numeric modes compare as float, so an Int parameter is converted to match the threshold.
    const float number = value.type == AnimatorControllerParameterType::Int
                             ? static_cast<float>(value.intValue)
                             : value.floatValue;
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value.boolValue;
        case AnimatorConditionMode::IfNot:
            return !value.boolValue;
        case AnimatorConditionMode::Greater:
            return number > condition.threshold;
        case AnimatorConditionMode::Less:
            return number < condition.threshold;
        case AnimatorConditionMode::Equals:
            return number == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != condition.threshold;
    }
    return false;
}

void AnimatorStateMachine::Start(LayerRun& run, const AnimatorTransition& transition) {
    // Triggers are cleared only for the transition actually taken, and as it starts; Bool
    // parameters keep their values.
    for (const AnimatorCondition& condition : transition.conditions) {
        ParameterValue& value = m_values[Index(condition.parameter)];
        if (value.type == AnimatorControllerParameterType::Trigger) value.boolValue = false;
    }
    const StateSlot destination{transition.destination, transition.offset, transition.offset};
    // Switching at once also keeps a zero duration out of the division in RootMotion.
    if (transition.duration <= 0.0f) {
        run.current = destination;
        return;
    }
    run.next = destination;
    run.inTransition = true;
    run.transitionElapsed = 0.0f;
    run.transitionDuration = transition.duration;
}

// Blends the velocities of both states, each scaled by its own speed. At 0.1 s into a 0.4 s
// transition the blend is 0.25, so 2 m/s towards 6 m/s gives 3 m/s. The layer's weight plays no
// part.
AnimatorRootMotion AnimatorStateMachine::RootMotion(float deltaTime) const {
    const LayerRun& run = m_layers.front();
    const AnimatorState& current = StateOf(0, run.current);
    const float currentSpeed = EffectiveSpeed(current);
    Vector3 velocity = current.rootVelocity * currentSpeed;
    Vector3 angular = current.rootAngularVelocity * currentSpeed;
    if (run.inTransition) {
        const AnimatorState& next = StateOf(0, run.next);
        const float nextSpeed = EffectiveSpeed(next);
        // The last update of a transition can overshoot its duration, hence the cap.
        const float blend = std::min(1.0f, run.transitionElapsed / run.transitionDuration);
        velocity = Lerp(velocity, next.rootVelocity * nextSpeed, blend);
        angular = Lerp(angular, next.rootAngularVelocity * nextSpeed, blend);
    }
    // With no turn the rotation is exactly the identity rather than the result of a conversion.
    const bool turning = angular.x != 0.0f || angular.y != 0.0f || angular.z != 0.0f;
    return {velocity * deltaTime, turning ? Quaternion::Euler(angular * deltaTime) : Quaternion::Identity()};
}

}  // namespace engine
