#pragma once

#include <limits>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// An event whose time one update passed over.
struct FiredAnimationEvent {
    const AnimationEvent* event = nullptr;  // owned by the controller
    int layer = 0;
};

// Root motion of one update, from the base layer, in the object's local frame.
struct AnimatorRootMotion {
    Vector3 deltaPosition;                              // m
    Quaternion deltaRotation = Quaternion::Identity();  // applied after the object's rotation
};

// The running state of one controller: parameter values, layer weights and what each layer plays. Pure: no
// objects, no clock, no log. Parameters and layers are addressed by index; callers check ranges and types.
class AnimatorStateMachine {
public:
    // Play's time for "start the state unless it is already playing, then keep its time".
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // A single update fires the events of at most this many passes of a looping state (the latest ones).
    static constexpr int kMaxEventPassesPerUpdate = 16;

    // The controller must outlive the machine.
    explicit AnimatorStateMachine(const AnimatorController& controller);

    const AnimatorController& controller() const { return *m_controller; }

    // Parameters at their defaults, triggers unset, layers at their default weights and default states, time
    // 0.
    void Reset();

    float GetFloat(int parameter) const { return m_values[Index(parameter)].floatValue; }
    void SetFloat(int parameter, float value);
    // Moves towards target like Mathf::SmoothDamp with smoothing time dampTime (s) over deltaTime (s); the
    // parameter keeps its own velocity between calls. dampTime <= 0 sets the target.
    void SetFloatDamped(int parameter, float target, float dampTime, float deltaTime);
    int GetInt(int parameter) const { return m_values[Index(parameter)].intValue; }
    void SetInt(int parameter, int value) { m_values[Index(parameter)].intValue = value; }
    // Bools and triggers.
    bool GetBool(int parameter) const { return m_values[Index(parameter)].boolValue; }
    void SetBool(int parameter, bool value) { m_values[Index(parameter)].boolValue = value; }

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    float GetLayerWeight(int layer) const { return m_layers[Index(layer)].weight; }
    // Clamped to [0, 1]. A layer of weight 0 still runs its states but fires no events.
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo CurrentStateInfo(int layer) const;
    // The destination of the running transition; invalid when none runs.
    AnimatorStateInfo NextStateInfo(int layer) const;
    bool IsInTransition(int layer) const { return m_layers[Index(layer)].inTransition; }

    // Switches at once, ending any transition. normalizedTime is clamped to >= 0; kKeepTime keeps the time of
    // a state that is already playing and starts any other at 0.
    void Play(int layer, int state, float normalizedTime);
    // Blends from what plays now to `state` over duration (s), the new state starting at normalizedTime
    // (clamped to [0, 1]); duration <= 0 is Play. A running transition is replaced.
    void CrossFade(int layer, int state, float duration, float normalizedTime);

    // Advances every layer, in order, by deltaTime (s of animator time, >= 0): state times, then a
    // transition's progress, then, when no transition runs, the first transition whose conditions hold
    // (any-state ones first), consuming its triggers. Appends the events passed over to `events` in time
    // order, per layer.
    AnimatorRootMotion Update(float deltaTime, std::vector<FiredAnimationEvent>& events);

private:
    struct ParameterValue {
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
        float dampVelocity = 0.0f;  // per s, for SetFloatDamped
    };
    struct StateSlot {
        int state = 0;
        float time = 0.0f;          // normalised
        float previousTime = 0.0f;  // before the last update
    };
    struct LayerRun {
        StateSlot current;
        StateSlot next;
        bool inTransition = false;
        float transitionElapsed = 0.0f;  // s
        float transitionDuration = 0.0f;
        float weight = 1.0f;
    };

    static size_t Index(int i) { return static_cast<size_t>(i); }
    const AnimatorState& StateOf(int layer, const StateSlot& slot) const;
    float EffectiveSpeed(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(int layer, const StateSlot& slot) const;

    void Advance(int layer, StateSlot& slot, float deltaTime, std::vector<FiredAnimationEvent>* events) const;
    void FireEvents(int layer, const AnimatorState& state, float from, float to,
                    std::vector<FiredAnimationEvent>& events) const;
    // The events of one pass with time in [from, to), or [from, to] when throughEnd.
    void FirePass(int layer, const AnimatorState& state, float from, float to, bool throughEnd,
                  std::vector<FiredAnimationEvent>& events) const;
    void TakeTransition(int layer);
    bool CanTake(const AnimatorTransition& transition, const AnimatorState& source,
                 const StateSlot& slot) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    void Start(LayerRun& run, const AnimatorTransition& transition);
    AnimatorRootMotion RootMotion(float deltaTime) const;

    const AnimatorController* m_controller;
    std::vector<ParameterValue> m_values;
    std::vector<LayerRun> m_layers;
};

}  // namespace engine
