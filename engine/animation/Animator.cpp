/*
 * Plays an animator controller on a game object and gives scripts access to its parameters,
 * layers, states, IK goals and bones. Calls by name are turned into hashes, checked against the
 * controller and passed to a state machine that is built on first use; a refused call warns once
 * and returns a neutral value. Evaluate runs one update in a fixed order: advance the machine,
 * apply or hand over root motion, run the IK passes, then send the fired animation events. Each of
 * these callbacks may destroy or disable the animator or swap its controller, so the stages hold
 * handles and shared pointers and stop as soon as the animator is gone.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include <fmt/format.h>

#include "engine/animation/IAnimatorIKHandler.h"
#include "engine/animation/IAnimatorMoveHandler.h"
#include "engine/animation/detail/AnimatorSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

using Type = AnimatorControllerParameterType;

// Names a parameter or state in a warning. The overloads that take a hash pass an empty name, so
// the text reads "with hash 42" rather than "'Speed'".
std::string Label(int hash, std::string_view name) {
    return name.empty() ? fmt::format("with hash {}", hash) : fmt::format("'{}'", name);
}

// NaN is tested first because std::clamp would let it through: both of its comparisons are false
// for NaN.
float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// The fixed return type makes each alternative of the variant convert to MethodArgument. An
// alternative with no such conversion stops the build here instead of failing at run time.
MethodArgument ToMethodArgument(const AnimationEventArgument& argument) {
    return std::visit([](const auto& value) -> MethodArgument { return value; }, argument);
}

}  // namespace

void Animator::Fields(FieldTable<Animator>& table) {
    // Scenes and blueprints name the controller by path: make the class loadable by run-time type.
    Resources::Register<AnimatorController>();
    // Bound straight to the member, with no setter. Machine() compares controllers on each use, so
    // a value written through the table is picked up there.
    table.Add("controller", &Animator::m_controller);
    table.Add("speed", &Animator::speed).Min(0.0);
    table.Add("updateMode", &Animator::updateMode);
    table.Add("applyRootMotion", &Animator::applyRootMotion);
    table.Add("humanBones", &Animator::m_humanBones);
}

int Animator::StringToHash(std::string_view name) {
    return AnimatorController::StringToHash(name);
}

// Only stores the pointer; the state machine is replaced at the next call to Machine(). Parameter
// values and current states belong to the machine, so a different controller starts afresh, while
// setting the same one again changes nothing.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
}

// Returns the state machine for the current controller, or null without one. The pointer is good
// only until the controller changes and this is called again.
AnimatorStateMachine* Animator::Machine() const {
    if (m_machineController != m_controller) {
        // The old machine goes first: the assignment below may release the last reference to the
        // controller it was built from.
        m_machine.reset();
        m_machineController = m_controller;
        if (m_controller) m_machine.emplace(*m_controller);
    }
    return m_machine ? &*m_machine : nullptr;
}

std::string Animator::Describe() const {
    return fmt::format("Animator on '{}' (controller '{}')", gameObject().name(),
                       m_controller ? m_controller->name() : std::string("none"));
}

// Remembers the whole text, so the same problem on an object that has since been renamed, or with
// another controller name, is reported again.
void Animator::WarnOnce(std::string message) const {
    if (m_warned.insert(message).second) Log::Warning("{}", message);
}

// Returns the index of a parameter with the wanted type, or -1, on which getters give zero or
// false and setters do nothing. An index of 0 or more also means that Machine() has run and
// succeeded, which is why callers use m_machine without a null check.
int Animator::Parameter(int hash, std::string_view name, Type type, bool readTrigger) const {
    const int index = Machine() ? m_controller->FindParameter(hash) : -1;
    const AnimatorControllerParameter* found =
        index >= 0 ? &m_controller->parameters()[static_cast<size_t>(index)] : nullptr;
    if (found != nullptr) {
        // Types must match exactly, so GetFloat on an Int parameter is refused rather than
        // converted. The one exception is GetBool, which may also read a Trigger.
        const bool readsTrigger = type == Type::Bool && found->type == Type::Trigger && readTrigger;
        if (found->type == type || readsTrigger) return index;
    }
    // Asked before the message is built, so a script that uses a bad parameter every frame does
    // not pay for formatting each time.
    if (RefusedBefore({hash, type, readTrigger, name.empty()})) return -1;
    if (found == nullptr) {
        WarnOnce(fmt::format("{}: no parameter {}; ignoring it", Describe(), Label(hash, name)));
    } else {
        WarnOnce(fmt::format("{}: parameter '{}' is a {}, not a {}; ignoring it", Describe(), found->name,
                             ParameterTypeName(found->type), ParameterTypeName(type)));
    }
    return -1;
}

// Records the refusal as well as looking it up: the first call for a given hash, type and kind of
// access returns false, and later ones return true.
bool Animator::RefusedBefore(const RefusedParameter& refused) const {
    // By owner, not address: a controller freed since cannot pass for a new one at the same place.
    if (m_refusedFor.owner_before(m_controller) || m_controller.owner_before(m_refusedFor)) {
        // Refusals hold for one controller only. A hash unknown to the last one may exist in the
        // next with another type, and then deserves its own message.
        m_refused.clear();
        m_refusedFor = m_controller;
    }
    if (std::find(m_refused.begin(), m_refused.end(), refused) != m_refused.end()) return true;
    m_refused.push_back(refused);
    return false;
}

float Animator::GetFloat(std::string_view name) const {
    const int index = Parameter(StringToHash(name), name, Type::Float);
    return index < 0 ? 0.0f : m_machine->GetFloat(index);
}
float Animator::GetFloat(int hash) const {
    const int index = Parameter(hash, {}, Type::Float);
    return index < 0 ? 0.0f : m_machine->GetFloat(index);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (const int index = Parameter(StringToHash(name), name, Type::Float); index >= 0)
        m_machine->SetFloat(index, value);
}
void Animator::SetFloat(int hash, float value) {
    if (const int index = Parameter(hash, {}, Type::Float); index >= 0) m_machine->SetFloat(index, value);
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (const int index = Parameter(StringToHash(name), name, Type::Float); index >= 0) {
        m_machine->SetFloatDamped(index, value, dampTime, deltaTime);
    }
}
void Animator::SetFloat(int hash, float value, float dampTime, float deltaTime) {
    if (const int index = Parameter(hash, {}, Type::Float); index >= 0) {
        m_machine->SetFloatDamped(index, value, dampTime, deltaTime);
    }
}

int Animator::GetInteger(std::string_view name) const {
    const int index = Parameter(StringToHash(name), name, Type::Int);
    return index < 0 ? 0 : m_machine->GetInt(index);
}
int Animator::GetInteger(int hash) const {
    const int index = Parameter(hash, {}, Type::Int);
    return index < 0 ? 0 : m_machine->GetInt(index);
}
void Animator::SetInteger(std::string_view name, int value) {
    if (const int index = Parameter(StringToHash(name), name, Type::Int); index >= 0)
        m_machine->SetInt(index, value);
}
void Animator::SetInteger(int hash, int value) {
    if (const int index = Parameter(hash, {}, Type::Int); index >= 0) m_machine->SetInt(index, value);
}

bool Animator::GetBool(std::string_view name) const {
    // The last argument admits triggers, which the machine keeps as bools: SetTrigger raises one
    // through the same SetBool call.
    const int index = Parameter(StringToHash(name), name, Type::Bool, true);
    return index >= 0 && m_machine->GetBool(index);
}
bool Animator::GetBool(int hash) const {
    const int index = Parameter(hash, {}, Type::Bool, true);
    return index >= 0 && m_machine->GetBool(index);
}
void Animator::SetBool(std::string_view name, bool value) {
    if (const int index = Parameter(StringToHash(name), name, Type::Bool); index >= 0)
        m_machine->SetBool(index, value);
}
void Animator::SetBool(int hash, bool value) {
    if (const int index = Parameter(hash, {}, Type::Bool); index >= 0) m_machine->SetBool(index, value);
}

// Raises the trigger by writing true to its bool value. The type check keeps plain Bool parameters
// out, which must go through SetBool.
void Animator::SetTrigger(std::string_view name) {
    if (const int index = Parameter(StringToHash(name), name, Type::Trigger); index >= 0)
        m_machine->SetBool(index, true);
}
void Animator::SetTrigger(int hash) {
    if (const int index = Parameter(hash, {}, Type::Trigger); index >= 0) m_machine->SetBool(index, true);
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int index = Parameter(StringToHash(name), name, Type::Trigger); index >= 0) {
        m_machine->SetBool(index, false);
    }
}
void Animator::ResetTrigger(int hash) {
    if (const int index = Parameter(hash, {}, Type::Trigger); index >= 0) m_machine->SetBool(index, false);
}

// Without a controller the reference is to a shared empty list, so callers can loop over it
// without a check. Otherwise the list belongs to the controller and must not be kept beyond its
// life.
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> kNone;
    return m_controller ? m_controller->parameters() : kNone;
}

// Reads the controller, so asking does not build a state machine.
int Animator::layerCount() const {
    return m_controller ? static_cast<int>(m_controller->layers().size()) : 0;
}

// Guards every use of a layer index. It calls Machine() itself, so after a true result m_machine
// exists and matches m_controller. Without a controller each index is refused, 0 included.
bool Animator::ValidLayer(int layerIndex) const {
    if (Machine() && layerIndex >= 0 && layerIndex < m_machine->layerCount()) return true;
    WarnOnce(fmt::format("{}: no layer {}; ignoring it", Describe(), layerIndex));
    return false;
}

// Unlike the calls that take an index, this gives -1 without a warning when there is no
// controller.
int Animator::GetLayerIndex(std::string_view layerName) const {
    return m_controller ? m_controller->FindLayer(layerName) : -1;
}

std::string Animator::GetLayerName(int layerIndex) const {
    return ValidLayer(layerIndex) ? m_controller->layers()[static_cast<size_t>(layerIndex)].name
                                  : std::string();
}

float Animator::GetLayerWeight(int layerIndex) const {
    return ValidLayer(layerIndex) ? m_machine->GetLayerWeight(layerIndex) : 0.0f;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (ValidLayer(layerIndex)) m_machine->SetLayerWeight(layerIndex, weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    return ValidLayer(layerIndex) ? m_machine->CurrentStateInfo(layerIndex) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    return ValidLayer(layerIndex) ? m_machine->NextStateInfo(layerIndex) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layerIndex) const {
    return ValidLayer(layerIndex) && m_machine->IsInTransition(layerIndex);
}

// Finds a state as a pair of layer and state index. Layer -1 searches from layer 0 upwards and the
// first match wins: a state present in layers 1 and 2 is found in layer 1.
std::optional<std::pair<int, int>> Animator::FindState(int hash, std::string_view name,
                                                       int layerIndex) const {
    // ValidLayer has already warned, so this leaves without the second message below.
    if (layerIndex != -1 && !ValidLayer(layerIndex)) return std::nullopt;
    if (Machine() != nullptr) {
        // A given layer makes both bounds equal, for one pass. With -1 and three layers they are 0
        // and 2.
        const int first = layerIndex == -1 ? 0 : layerIndex;
        const int last = layerIndex == -1 ? m_machine->layerCount() - 1 : layerIndex;
        for (int layer = first; layer <= last; ++layer) {
            const int state = m_controller->layers()[static_cast<size_t>(layer)].FindState(hash);
            if (state >= 0) return std::pair{layer, state};
        }
    }
    WarnOnce(fmt::format("{}: no state {} in {}; ignoring it", Describe(), Label(hash, name),
                         layerIndex == -1 ? std::string("any layer") : fmt::format("layer {}", layerIndex)));
    return std::nullopt;
}

void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
    if (const auto found = FindState(StringToHash(stateName), stateName, layerIndex)) {
        m_machine->Play(found->first, found->second, normalizedTime);
    }
}
void Animator::Play(int stateHash, int layerIndex, float normalizedTime) {
    if (const auto found = FindState(stateHash, {}, layerIndex)) {
        m_machine->Play(found->first, found->second, normalizedTime);
    }
}
void Animator::CrossFade(std::string_view stateName, float duration, int layerIndex, float normalizedTime) {
    if (const auto found = FindState(StringToHash(stateName), stateName, layerIndex)) {
        m_machine->CrossFade(found->first, found->second, duration, normalizedTime);
    }
}
void Animator::CrossFade(int stateHash, float duration, int layerIndex, float normalizedTime) {
    if (const auto found = FindState(stateHash, {}, layerIndex)) {
        m_machine->CrossFade(found->first, found->second, duration, normalizedTime);
    }
}

// Only stores the target; ikGoal reads it back. The goal is used as an array index without a
// check, so it must be a real goal value. Targets and weights stay from one update to the next
// until they are set again or the animator is disabled.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    m_ikGoals[static_cast<size_t>(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    m_ikGoals[static_cast<size_t>(goal)].rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    m_ikGoals[static_cast<size_t>(goal)].positionWeight = Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    m_ikGoals[static_cast<size_t>(goal)].rotationWeight = Clamp01(weight);
}
const AnimatorIKGoalState& Animator::ikGoal(AvatarIKGoal goal) const {
    return m_ikGoals[static_cast<size_t>(goal)];
}
void Animator::SetLookAtPosition(const Vector3& position) {
    m_lookAt.position = position;
}
// Each weight is clamped on its own, and NaN becomes 0.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    m_lookAt.weight = Clamp01(weight);
    m_lookAt.bodyWeight = Clamp01(bodyWeight);
    m_lookAt.headWeight = Clamp01(headWeight);
    m_lookAt.eyesWeight = Clamp01(eyesWeight);
    m_lookAt.clampWeight = Clamp01(clampWeight);
}

// Marks the table as out of date instead of building it; the next GetBoneTransform does the work
// and gives any warnings about unknown names.
void Animator::SetHumanBones(std::map<std::string, std::string> bones) {
    m_humanBones = std::move(bones);
    m_boneTableBuilt = false;
}

// Turns the map of names into arrays indexed by bone. Both are cleared first: a handle cached
// under the old map would otherwise be returned without a look at the new path. A bone left
// without a value is unmapped, which differs from one with an empty path.
void Animator::BuildBoneTable() const {
    m_bonePaths.fill(std::nullopt);
    m_bones.fill(Handle<Transform>());
    for (const auto& [boneName, path] : m_humanBones) {
        if (const auto bone = HumanBoneFromName(boneName)) {
            m_bonePaths[static_cast<size_t>(*bone)] = path;
        } else {
            WarnOnce(fmt::format("{}: 'humanBones' maps \"{}\", which is no humanoid bone; ignoring it",
                                 Describe(), boneName));
        }
    }
    // Set even when some names were refused, so a bad entry does not cause a rebuild on each
    // lookup.
    m_boneTableBuilt = true;
}

// Looks in the cached handle first, then searches by path and caches the result. Null means an
// index out of range, an unmapped bone or a path that leads nowhere; only the unmapped bone gives
// no warning.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    const int index = static_cast<int>(bone);
    if (index < 0 || index >= kHumanBoneCount) {
        WarnOnce(fmt::format("{}: GetBoneTransform({}) is no humanoid bone", Describe(), index));
        return nullptr;
    }
    if (!m_boneTableBuilt) BuildBoneTable();
    const size_t i = static_cast<size_t>(index);
    // A handle whose transform was destroyed gives null here, so the path is searched again and
    // can find a replacement. A bone moved elsewhere in the hierarchy is still returned, as its
    // path is not checked again.
    if (Transform* found = m_bones[i].Get()) return found;
    if (!m_bonePaths[i]) return nullptr;
    const std::string& path = *m_bonePaths[i];
    // An empty path stands for the animator's own transform.
    Transform* found = path.empty() ? &transform() : transform().Find(path);
    if (found == nullptr) {
        WarnOnce(fmt::format("{}: bone {} at \"{}\" is not under the object", Describe(), HumanBoneName(bone),
                             path));
        return nullptr;
    }
    // Only a success is cached. A bone that was missing is searched for on each call, so one
    // attached later is found.
    m_bones[i] = Handle<Transform>(found);
    return found;
}

// Reduces the component list to one number, so that a change can be noticed without storing the
// list. Each instance ID is mixed in by xor and multiply, in the manner of FNV-1a, so order counts
// as well as content. The unsigned product wraps on overflow, as intended for such a hash.
std::uint64_t Animator::ComponentsSignature() const {
    const GameObject& object = gameObject();
    std::uint64_t signature = 14695981039346656037ull;
    for (int i = 0; i < object.componentCount(); ++i) {
        // The cast to 32 bits unsigned keeps a negative ID from filling the upper half with ones:
        // -1 goes in as 4294967295.
        signature = (signature ^ static_cast<std::uint32_t>(object.GetComponentAt(i).GetInstanceID())) *
                    1099511628211ull;
    }
    return signature;
}

// Rebuilds the two handler lists only when the components have changed, which saves the dynamic
// casts on the other updates. Enabling or disabling a component does not alter the signature, so
// CallHandlers tests that at each call.
void Animator::RefreshHandlers() {
    const std::uint64_t signature = ComponentsSignature();
    if (signature == m_componentsSignature) return;
    m_componentsSignature = signature;
    const GameObject& object = gameObject();
    m_moveHandlers.clear();
    m_ikHandlers.clear();
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        // Null for a component that is not a Behaviour. Such a component has no enabled flag to
        // test and is called as long as it lives.
        const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
        if (auto* move = dynamic_cast<IAnimatorMoveHandler*>(&component)) {
            m_moveHandlers.push_back({Handle<Component>(&component), move, behaviour});
        }
        if (auto* ik = dynamic_cast<IAnimatorIKHandler*>(&component)) {
            m_ikHandlers.push_back({Handle<Component>(&component), ik, behaviour});
        }
    }
}

// Calls `call` on each handler still alive and not a disabled behaviour, through handles, so one handler
// may destroy another. Returns how many were called, or -1 once a handler has destroyed or disabled the
// animator itself.
template <class I, class Call>
int Animator::CallHandlers(const std::vector<CachedHandler<I>>& handlers, const Call& call) {
    // Taken before the first call, because afterwards `this` may no longer exist.
    const Handle<Animator> self(this);
    int called = 0;
    // By index: a handler may add components, which rescans the list on the next update only.
    for (size_t i = 0; i < handlers.size(); ++i) {
        // A copy, so the entry stays valid during the call whatever happens to the list.
        const CachedHandler<I> handler = handlers[i];
        if (!handler.component || (handler.behaviour && !handler.behaviour->enabled())) continue;
        call(*handler.handler);
        ++called;
        // The handle must be tested first: isActiveAndEnabled reads the animator, which the call
        // may have destroyed.
        if (!self || !isActiveAndEnabled()) return -1;
    }
    return called;
}

// Runs one update. Without a controller it does nothing, so no handler is called either.
void Animator::Evaluate(float deltaTime) {
    AnimatorStateMachine* machine = Machine();
    if (machine == nullptr) return;
    // Callbacks may swap the controller; this update goes on with the one it began with.
    const std::shared_ptr<const AnimatorController> playing = m_controller;
    // Speed scales time: 0.02 s at speed 1.5 advances 0.03 s. A step that is negative or NaN
    // becomes 0 below, so the machine is still updated but never runs backwards.
    const float step = deltaTime * speed;
    // An update that stopped before its dispatch leaves its events here. They are dropped, not
    // sent late.
    m_firedEvents.clear();
    const AnimatorRootMotion motion = machine->Update(step > 0.0f ? step : 0.0f, m_firedEvents);
    // Done before the first callback, so components added since the last update take part in this
    // one.
    RefreshHandlers();
    // Each stage stops the update when a callback destroyed or disabled the animator.
    if (ApplyRootMotion(motion) && RunIKPasses(*playing)) DispatchEvents(playing);
}

// Publishes the motion of this update, then lets the move handlers act on it. The animator moves
// the object itself only when no handler was called and applyRootMotion is set. Returns false when
// a handler ended the update.
bool Animator::ApplyRootMotion(const AnimatorRootMotion& motion) {
    Transform& self = transform();
    // The machine gives the step in the object's own space, and this turns it into world space. If
    // the rotation takes +Z to +X, a step of (0, 0, 1) is recorded as (1, 0, 0). Both deltas are
    // set before the handlers run, so that they can read them.
    m_deltaPosition = self.rotation() * motion.deltaPosition;
    m_deltaRotation = motion.deltaRotation;
    const int handlers = CallHandlers(m_moveHandlers, [](IAnimatorMoveHandler& h) { h.OnAnimatorMove(); });
    if (handlers < 0) return false;
    // One called handler is enough to take over the movement, even if it chose not to move
    // anything.
    if (handlers > 0 || !applyRootMotion) return true;
    // No write for no motion: a written transform counts as moved (physics teleports its body).
    const Vector3& move = motion.deltaPosition;
    const Quaternion& turn = motion.deltaRotation;
    // A unit quaternion with x, y and z at zero is no rotation, so w needs no test. The comparison
    // is exact, and even a tiny motion is written.
    const bool still = move.x == 0.0f && move.y == 0.0f && move.z == 0.0f && turn.x == 0.0f &&
                       turn.y == 0.0f && turn.z == 0.0f;
    // The turn is multiplied on the right and so acts about the object's own axes, while the
    // position step is already in world space.
    if (!still)
        self.SetPositionAndRotation(self.position() + m_deltaPosition, self.rotation() * m_deltaRotation);
    return true;
}

// Calls the IK handlers once for each layer with its IK pass on, in layer order. The layers are
// those of the controller the update began with, which Evaluate keeps alive during the loop.
bool Animator::RunIKPasses(const AnimatorController& playing) {
    if (m_ikHandlers.empty()) return true;
    const auto& layers = playing.layers();
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        if (!layers[layer].ikPass) continue;
        const int index = static_cast<int>(layer);
        if (CallHandlers(m_ikHandlers, [index](IAnimatorIKHandler& h) { h.OnAnimatorIK(index); }) < 0) {
            return false;
        }
    }
    return true;
}

// Lists the components that have a method with the event's name, in component order. The search by
// name is done once per event and then reused until the components or the controller change.
std::shared_ptr<const std::vector<Animator::EventReceiver>> Animator::ReceiversOf(
    const FiredAnimationEvent& fired, const std::shared_ptr<const AnimatorController>& playing) {
    // Found again per event, as a receiver may add or remove components.
    const std::uint64_t signature = ComponentsSignature();
    // Entries are matched by the address of their event. The cache therefore holds its controller
    // as well as comparing it, and is emptied when another one plays.
    if (signature != m_receiversSignature || playing != m_receiversController) {
        m_eventReceivers.clear();
        m_receiversSignature = signature;
        m_receiversController = playing;
    }
    for (const EventReceivers& known : m_eventReceivers) {
        if (known.event == fired.event) return known.receivers;
    }
    const AnimationEvent& event = *fired.event;
    auto receivers = std::make_shared<std::vector<EventReceiver>>();
    const GameObject& object = gameObject();
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (const MethodInfo* method = component.type().FindMethod(event.functionName)) {
            receivers->push_back({Handle<Component>(&component), method});
        }
    }
    // The empty list is cached too, so an event without a receiver costs no new search each time
    // it fires.
    if (receivers->empty()) {
        WarnOnce(fmt::format("{}: animation event '{}' of layer {} has no receiver on the object", Describe(),
                             event.functionName, fired.layer));
    }
    m_eventReceivers.push_back({fired.event, receivers});
    return receivers;
}

void Animator::DispatchEvents(const std::shared_ptr<const AnimatorController>& playing) {
    std::vector<FiredAnimationEvent> events;
    // Moved into a local list, so the loop does not depend on a member that a receiver could
    // change or destroy.
    events.swap(m_firedEvents);
    const Handle<Animator> self(this);
    for (const FiredAnimationEvent& fired : events) {
        // Held here: a receiver may change what the animator keeps.
        const std::shared_ptr<const std::vector<EventReceiver>> receivers = ReceiversOf(fired, playing);
        if (receivers->empty()) continue;
        const MethodArgument argument = ToMethodArgument(fired.event->argument);
        for (const EventReceiver& receiver : *receivers) {
            // Skips a component that an earlier receiver destroyed. Unlike CallHandlers this does
            // not test the enabled flag, so a disabled behaviour still receives events.
            if (Component* component = receiver.component.Get())
                receiver.method->Invoke(*component, argument);
            // Drops the remaining receivers and events, and returns before the buffer is handed
            // back, as the member may be gone.
            if (!self || !isActiveAndEnabled()) return;
        }
    }
    // Clearing keeps the capacity, which is what the swap returns to the member.
    events.clear();
    m_firedEvents.swap(events);  // keeps the buffer for the next update
}

// The rotation is set to identity, the value that means no turn.
void Animator::ResetRecords() {
    m_deltaPosition = Vector3{};
    m_deltaRotation = Quaternion::Identity();
    m_ikGoals.fill(AnimatorIKGoalState{});
    m_lookAt = AnimatorLookAtState{};
}

void Animator::OnEnable() {
    detail::AnimatorSystem::Get().Add(*this);
}

// Uses m_machine directly, so that disabling does not build a machine just to reset it. The
// machine itself stays for the next enable. This can run inside a callback of Evaluate, whose
// stages then stop.
void Animator::OnDisable() {
    detail::AnimatorSystem::Get().Remove(*this);
    if (m_machine) m_machine->Reset();
    ResetRecords();
}

}  // namespace engine
