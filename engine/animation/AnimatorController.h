#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

class JsonReader;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
// "float", "int", "bool" or "trigger", as the controller file spells them.
const char* ParameterTypeName(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;  // Animator::StringToHash(name)
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // bools only; a trigger always starts unset
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test of a parameter. Triggers take If; bools If or IfNot; ints Greater, Less, Equals or NotEqual;
// floats Greater or Less (the reader refuses other pairs).
struct AnimatorCondition {
    int parameter = 0;  // index into AnimatorController::parameters()
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;  // a whole number for ints
};

struct AnimatorTransition {
    int destination = 0;                        // index of a state of the same layer
    std::vector<AnimatorCondition> conditions;  // all must hold; the triggers among them are consumed
    bool hasExitTime = false;
    // Normalised time of the source at which the transition may be taken: a looping source offers it once per
    // pass (at exitTime, exitTime + 1, ...), a one-shot source from exitTime on.
    float exitTime = 1.0f;
    float duration = 0.0f;             // s of animator time; 0 switches at once
    float offset = 0.0f;               // normalised time the destination starts at, [0, 1]
    bool canTransitionToSelf = false;  // any-state transitions only: may restart the state that is playing
};

using AnimationEventArgument = std::variant<std::monostate, int, float, std::string>;

// A method called by name on the owner's components when the state's time passes `time`.
struct AnimationEvent {
    float time = 0.0f;  // normalised, [0, 1]
    std::string functionName;
    AnimationEventArgument argument;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;      // of name
    int fullPathHash = 0;  // of "Layer.State"
    std::string tag;
    int tagHash = 0;      // of tag (the hash of "" when untagged)
    float length = 1.0f;  // s at speed 1, > 0
    bool loop = false;
    float speed = 1.0f;                  // >= 0
    int speedParameter = -1;             // index of a float parameter that multiplies speed; -1 for none
    Vector3 rootVelocity;                // m/s in the object's local frame, at speed 1
    Vector3 rootAngularVelocity;         // deg/s about the local axes, at speed 1
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<AnimatorTransition> transitions;  // tried in order
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;                           // [0, 1]
    bool ikPass = false;                                  // OnAnimatorIK is called for this layer
    int defaultState = 0;                                 // index into states
    std::vector<AnimatorState> states;                    // never empty
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the current state's own

    // Index of the state whose short name or "Layer.State" path hashes to `hash`; -1 when none does.
    int FindState(int hash) const;
};

// An authored state machine, shared by every animator that plays it. Immutable once built. Loaded with
// Resources::Load<AnimatorController>("Controllers/...") (format: AnimatorControllerReader.cpp).
class AnimatorController final : public Asset {
public:
    // `name` says where it came from, for messages (the file).
    AnimatorController(std::string name, std::vector<AnimatorControllerParameter> parameters,
                       std::vector<AnimatorControllerLayer> layers);

    // The loader Resources uses: nullptr (logged) when the file cannot be a controller.
    static std::shared_ptr<AnimatorController> FromJson(const Json& json, JsonReader& reader);
    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }

    // The stable hash that names parameters, states, tags and layers everywhere (Animator::StringToHash).
    static int StringToHash(std::string_view text);

    // Index of the parameter with that name hash; -1 when none.
    int FindParameter(int nameHash) const;
    // Index of the layer with that name; -1 when none.
    int FindLayer(std::string_view layerName) const;

private:
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorControllerLayer> m_layers;
    std::unordered_map<int, int> m_parameterByHash;
};

}  // namespace engine
