#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorIK.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {

class IAnimatorIKHandler;
class IAnimatorMoveHandler;

enum class AnimatorUpdateMode {
    Normal,        // scaled game time: stops at time scale 0
    UnscaledTime,  // real time: plays on through a pause
};

// Plays an AnimatorController on its object. Every frame, in the Animation phase (after navigation, before
// LateUpdate), each active and enabled animator in creation order advances its layers by its update mode's
// delta time times `speed`, then hands root motion to an IAnimatorMoveHandler on its object (or, without one,
// moves the object itself when applyRootMotion), then calls IAnimatorIKHandler::OnAnimatorIK for each layer
// with an IK pass, then calls the methods named by the animation events it passed over on every component of
// its object that registered one (disabled behaviours too), through the component registry; an event nobody
// receives logs one warning. A callback that destroys or disables the animator ends its update there.
//
// Parameters are named by text or by StringToHash of it. A name the controller lacks, or one of another type,
// logs one warning per name and changes nothing (getters answer 0 / false). Disabling the animator (or its
// object) returns parameters, layer weights and states to the controller's defaults and clears root motion
// and IK records.
class Animator final : public Behaviour {
public:
    float speed = 1.0f;  // multiplies the clock of every layer; >= 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Without an IAnimatorMoveHandler on the object, root motion moves the object only when this is set.
    bool applyRootMotion = false;

    static void Fields(FieldTable<Animator>& table);

    // The stable hash naming parameters, states, tags and layers (the engine's stable text hash).
    static int StringToHash(std::string_view name);

    // nullptr when none; the controller is shared and read-only.
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return m_controller;
    }
    // Swapping controllers starts the new one from its defaults; the same controller changes nothing.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Parameters.
    float GetFloat(std::string_view name) const;
    float GetFloat(int hash) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int hash, float value);
    // Moves towards value, damped over dampTime (s) for a step of deltaTime (s) (a critically damped spring;
    // dampTime <= 0 sets it).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int hash, float value, float dampTime, float deltaTime);
    int GetInteger(std::string_view name) const;
    int GetInteger(int hash) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int hash, int value);
    // Also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;
    bool GetBool(int hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int hash, bool value);
    // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    // The controller's parameters (name, nameHash, type, default); empty without a controller.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    // Layers. An index outside [0, layerCount()) logs a warning (once per index) and is ignored; getters
    // answer 0 / invalid state infos.
    int layerCount() const;
    // -1 when the controller has no layer of that name.
    int GetLayerIndex(std::string_view layerName) const;
    std::string GetLayerName(int layerIndex) const;
    float GetLayerWeight(int layerIndex) const;
    // Clamped to [0, 1]. A layer of weight 0 fires no events.
    void SetLayerWeight(int layerIndex, float weight);

    // States.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The destination of the layer's transition; invalid when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    // Switches to the state at once. layerIndex -1 takes the first layer holding the state. normalizedTime
    // kKeepTime starts the state unless it is already playing, in which case it goes on from where it is.
    // An unknown state logs a warning once per name and changes nothing.
    static constexpr float kKeepTime = AnimatorStateMachine::kKeepTime;
    void Play(std::string_view stateName, int layerIndex = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layerIndex = -1, float normalizedTime = kKeepTime);
    // Blends into the state over duration (s), the state starting at normalizedTime ([0, 1]).
    void CrossFade(std::string_view stateName, float duration, int layerIndex = -1,
                   float normalizedTime = 0.0f);
    void CrossFade(int stateHash, float duration, int layerIndex = -1, float normalizedTime = 0.0f);

    // Root motion of the last update: world displacement (m) and the rotation it adds after the object's own.
    const Vector3& deltaPosition() const { return m_deltaPosition; }
    const Quaternion& deltaRotation() const { return m_deltaRotation; }

    // Inverse kinematics, set from OnAnimatorIK; kept until changed (or the animator is disabled) for the IK
    // stand-in to read. Weights are clamped to [0, 1].
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    const AnimatorIKGoalState& ikGoal(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& position);
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    const AnimatorLookAtState& lookAt() const { return m_lookAt; }

    // Humanoid rig: a bone map, bone name ("LeftHand") to a transform path under this object ("" is the
    // object itself), authored as the "humanBones" field. Paths are resolved on first use; a bone name that
    // is no HumanBodyBones, or a path that finds nothing, logs a warning then.
    bool isHuman() const { return !m_humanBones.empty(); }
    // nullptr where the rig lacks the bone (or the animator is not human).
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    const std::map<std::string, std::string>& humanBones() const { return m_humanBones; }
    void SetHumanBones(std::map<std::string, std::string> bones);

    // One animation update by deltaTime (s, before `speed`), as the Animation phase runs it. For tools and
    // tests that drive an animator by hand.
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    AnimatorStateMachine* Machine() const;
    // The parameter's index when it exists with that type (a trigger too for a bool read when readTrigger);
    // else -1, with one warning per name.
    int Parameter(int hash, std::string_view name, AnimatorControllerParameterType type,
                  bool readTrigger = false) const;
    // A lookup Parameter refused: the game may ask for the same missing parameter every frame.
    struct RefusedParameter {
        int hash;
        AnimatorControllerParameterType type;
        bool readTrigger;
        bool byHash;
        bool operator==(const RefusedParameter&) const = default;
    };
    // Whether the same lookup was refused before with this controller (it warned then); remembers it if not.
    bool RefusedBefore(const RefusedParameter& refused) const;
    bool ValidLayer(int layerIndex) const;
    // The layer and state named by hash; nullopt (warned once) when none.
    std::optional<std::pair<int, int>> FindState(int hash, std::string_view name, int layerIndex) const;
    void WarnOnce(std::string message) const;
    std::string Describe() const;

    // A component of the object implementing a callback interface.
    template <class I>
    struct CachedHandler {
        Handle<Component> component;
        I* handler;
        const Behaviour* behaviour;  // nullptr for a plain component (always called)
    };
    // Rescans the object's components for handlers when they changed since the last scan.
    void RefreshHandlers();
    template <class I, class Call>
    int CallHandlers(const std::vector<CachedHandler<I>>& handlers, const Call& call);

    // False when a callback destroyed or disabled the animator.
    bool ApplyRootMotion(const AnimatorRootMotion& motion);
    bool RunIKPasses(const AnimatorController& playing);
    struct EventReceiver {
        Handle<Component> component;
        const MethodInfo* method;
    };
    std::uint64_t ComponentsSignature() const;
    // The components with a method of the event's name, kept while neither the object's components nor the
    // controller change.
    std::shared_ptr<const std::vector<EventReceiver>> ReceiversOf(
        const FiredAnimationEvent& fired, const std::shared_ptr<const AnimatorController>& playing);
    void DispatchEvents(const std::shared_ptr<const AnimatorController>& playing);
    void BuildBoneTable() const;
    void ResetRecords();

    std::shared_ptr<const AnimatorController> m_controller;
    std::map<std::string, std::string> m_humanBones;

    // Built for m_controller on first use after it changes; m_machineController keeps the controller the
    // machine points into alive until then.
    mutable std::optional<AnimatorStateMachine> m_machine;
    mutable std::shared_ptr<const AnimatorController> m_machineController;
    // From m_humanBones on first use: the path of each mapped bone, and its transform once found.
    mutable std::array<std::optional<std::string>, kHumanBoneCount> m_bonePaths;
    mutable std::array<Handle<Transform>, kHumanBoneCount> m_bones;
    mutable bool m_boneTableBuilt = false;
    mutable std::unordered_set<std::string> m_warned;
    mutable std::vector<RefusedParameter> m_refused;
    mutable std::weak_ptr<const AnimatorController> m_refusedFor;  // the controller m_refused is for

    Vector3 m_deltaPosition;
    Quaternion m_deltaRotation = Quaternion::Identity();
    std::array<AnimatorIKGoalState, kAvatarIKGoalCount> m_ikGoals;
    AnimatorLookAtState m_lookAt;
    std::vector<FiredAnimationEvent> m_firedEvents;  // reused each update

    // The handlers on the object, found again only when its component list changes (instance ids are never
    // reused, so a hash of them in order tells).
    std::uint64_t m_componentsSignature = 0;
    std::vector<CachedHandler<IAnimatorMoveHandler>> m_moveHandlers;
    std::vector<CachedHandler<IAnimatorIKHandler>> m_ikHandlers;
    struct EventReceivers {
        const AnimationEvent* event;  // owned by m_receiversController
        std::shared_ptr<const std::vector<EventReceiver>> receivers;
    };
    std::vector<EventReceivers> m_eventReceivers;
    std::uint64_t m_receiversSignature = 0;
    std::shared_ptr<const AnimatorController> m_receiversController;
};

}  // namespace engine
