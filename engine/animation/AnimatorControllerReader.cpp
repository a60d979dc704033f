/*
 * Turns parsed JSON into an AnimatorController, resolving the parameter and state names that refer
 * to other entries into indices. Parameters are read first because states and conditions point at
 * them; each layer then reads its states, and after those its transitions and default state. An
 * optional value of the wrong type or range is logged and replaced, while an entry lacking
 * something it needs is logged and dropped and its container goes on loading. A bad condition is
 * the exception: it takes its whole transition with it. Only a root that is not an object makes
 * the load answer nullptr.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/Log.h"

// The controller file (content/, read through Resources). Every key is optional unless marked; a missing or
// null key keeps the default shown, unknown keys are ignored.
//
// {
//   "parameters": [ { "name": "Speed" (required), "type": "float" | "int" | "bool" | "trigger" (required),
//                     "default": 0 (a number for float and int, true/false for bool; triggers start unset) }
//                     ],
//   "layers": [ {
//     "name": "Base" (required, unique),  "weight": 1 ([0, 1]),  "ikPass": false,
//     "defaultState": the first state,
//     "states": [ {
//       "name": "Idle" (required, unique in the layer),  "tag": "",
//       "length": 1 (s at speed 1, > 0),  "loop": false,  "speed": 1 (>= 0),
//       "speedParameter": "" (a float parameter multiplying speed),
//       "rootVelocity": [0, 0, 0] (m/s, local),  "rootAngularVelocity": [0, 0, 0] (deg/s, local),
//       "events": [ { "time": 0 (normalised, [0, 1]),  "function": "FootStep" (required),
//                     and at most one argument: "int": 1 | "float": 0.5 | "string": "text" } ],
//       "transitions": [ TRANSITION ] } ],
//     "anyStateTransitions": [ TRANSITION ] } ]
// }
// TRANSITION: { "to": "Run" (required, a state of the same layer),
//               "conditions": [ { "parameter": "Speed" (required),
//                                 "mode": "if" | "ifNot" | "greater" | "less" | "equals" | "notEqual"
//                                 (required), "threshold": 0 } ],
//               "hasExitTime": false,  "exitTime": 1 (>= 0),  "duration": 0 (s, >= 0),  "offset": 0 ([0, 1]),
//               "canTransitionToSelf": false (any-state transitions only) }

namespace engine {
namespace {

using json = Json;

// Pairs the spelling of a mode in the file with its enum value. ReadCondition compares the text
// exactly, so "ifnot" is not "ifNot" and is refused.
struct ModeName {
    const char* name;
    AnimatorConditionMode mode;
};
constexpr ModeName kModes[] = {
    {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
    {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
};

// The pointer aims into `parameters` itself, so it holds only while that vector is neither changed
// nor destroyed. The callers here search the finished list. nullptr means no parameter has that
// name.
const AnimatorControllerParameter* FindByName(const std::vector<AnimatorControllerParameter>& parameters,
                                              const std::string& name) {
    const auto it = std::find_if(parameters.begin(), parameters.end(),
                                 [&](const AnimatorControllerParameter& p) { return p.name == name; });
    return it == parameters.end() ? nullptr : &*it;
}

// Works by address: `p` must be an element of `parameters`, not a copy of one. The third element
// lies two places past data() and gives 2.
int IndexOf(const std::vector<AnimatorControllerParameter>& parameters,
            const AnimatorControllerParameter& p) {
    return static_cast<int>(&p - parameters.data());
}

// Decides whether a condition can be tested at all. The int case is written as an exclusion, so a
// mode added to the enum would be accepted for ints until this function is changed; the other
// types list what they accept. The final return is reached only by a value outside the enum.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorControllerParameterType::Trigger:
            return mode == M::If;
        case AnimatorControllerParameterType::Bool:
            return mode == M::If || mode == M::IfNot;
        case AnimatorControllerParameterType::Int:
            return mode != M::If && mode != M::IfNot;
        case AnimatorControllerParameterType::Float:
            return mode == M::Greater || mode == M::Less;
    }
    return false;
}

// Reads one file. Its only member is the file name put in front of messages; the lists being built
// travel as arguments. The `place` texts grow on the way down, for example "layer 'Base', state
// 'Idle', transition 0, condition 1", so that a message points at one entry. The name is kept as a
// view, so its text must outlive the reader.
class ControllerReader {
public:
    explicit ControllerReader(std::string_view file) : m_file(file) {}

    std::shared_ptr<AnimatorController> Read(const json& root) {
        if (!root.is_object()) {
            Log::Error("{}: an animator controller must be a JSON object", m_file);
            return nullptr;
        }
        std::vector<AnimatorControllerParameter> parameters = ReadParameters(root);
        std::vector<AnimatorControllerLayer> layers;
        // Counts the entries of the file, not the layers accepted, so "layer 2" in a message is
        // the third entry even when an earlier one was skipped. The other index counters below
        // work the same way.
        int index = 0;
        for (const json& entry : Array(root, "layers", "controller")) {
            ReadLayer(entry, index++, parameters, layers);
        }
        // An empty controller is still returned, so the caller gets a usable object and not
        // nullptr.
        if (layers.empty()) Log::Warning("{}: the controller has no layers; it plays nothing", m_file);
        return std::make_shared<AnimatorController>(std::string(m_file), std::move(parameters),
                                                    std::move(layers));
    }

private:
    std::string_view m_file;

    // A null value counts as missing, so it falls back silently where a value of the wrong type
    // would log. Callers have already checked that `object` is an object. Once this is true,
    // at(key) in the readers below cannot fail.
    static bool Present(const json& object, const char* key) {
        const auto it = object.find(key);
        return it != object.end() && !it->is_null();
    }

    // The array under `key`, or an empty one when it is missing (or, logged, not an array).
    const json& Array(const json& object, const char* key, const std::string& place) {
        // Static because the function returns a reference and the callers loop over it after the
        // call; a local array would be gone by then.
        static const json kEmpty = json::array();
        if (!Present(object, key)) return kEmpty;
        const json& value = object.at(key);
        if (value.is_array()) return value;
        Log::Warning("{}: {}: '{}' should be an array; ignoring it", m_file, place, key);
        return kEmpty;
    }

    // Missing, null, wrongly typed and empty texts all come back as "", so a caller that tests
    // empty() handles the four cases at once.
    std::string Text(const json& object, const char* key, const std::string& place) {
        if (!Present(object, key)) return {};
        const json& value = object.at(key);
        if (value.is_string()) return value.get<std::string>();
        Log::Warning("{}: {}: '{}' should be a text; using \"\"", m_file, place, key);
        return {};
    }

    bool Bool(const json& object, const char* key, bool fallback, const std::string& place) {
        if (!Present(object, key)) return fallback;
        const json& value = object.at(key);
        if (value.is_boolean()) return value.get<bool>();
        Log::Warning("{}: {}: '{}' should be true or false; using {}", m_file, place, key, fallback);
        return fallback;
    }

    int Int(const json& object, const char* key, int fallback, const std::string& place) {
        if (!Present(object, key)) return fallback;
        const json& value = object.at(key);
        if (value.is_number_integer()) {
            // Reads into a wider type before narrowing, so 3000000000 is seen to exceed the int
            // range and gives the fallback with a warning instead of turning into some other
            // number. A fractional value such as 1.5 never gets this far.
            const auto wide = value.get<long long>();
            if (wide >= INT32_MIN && wide <= INT32_MAX) return static_cast<int>(wide);
        }
        Log::Warning("{}: {}: '{}' should be a whole number; using {}", m_file, place, key, fallback);
        return fallback;
    }

    float Float(const json& object, const char* key, float fallback, const std::string& place) {
        if (!Present(object, key)) return fallback;
        const json& value = object.at(key);
        if (value.is_number()) {
            const float number = value.get<float>();
            // Tested after the conversion to float: 1e39 is finite as a double but infinite as a
            // float, and gets the fallback. The range checks and the sorting of events by time
            // rely on never seeing a NaN.
            if (std::isfinite(number)) return number;
        }
        Log::Warning("{}: {}: '{}' should be a finite number; using {}", m_file, place, key, fallback);
        return fallback;
    }

    // Out-of-range values are clamped into [min, max], with a warning.
    float Float(const json& object, const char* key, float fallback, float min, float max,
                const std::string& place) {
        // The plain read runs first, so a wrong type gives the fallback and its own warning before
        // the range matters. A number outside the range moves to the nearer bound: a weight of 1.5
        // in [0, 1] becomes 1, not the fallback.
        const float value = Float(object, key, fallback, place);
        const float clamped = std::clamp(value, min, max);
        if (clamped != value) {
            Log::Warning("{}: {}: '{}' = {} is outside [{}, {}]; using {}", m_file, place, key, value, min,
                         max, clamped);
        }
        return clamped;
    }

    // The vector is taken whole or not at all: one bad component, or a length other than 3, gives
    // zero for all three axes. The size is tested before the elements are indexed.
    Vector3 Vector(const json& object, const char* key, const std::string& place) {
        if (!Present(object, key)) return {};
        const json& value = object.at(key);
        if (value.is_array() && value.size() == 3 &&
            std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); })) {
            const Vector3 v{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
            if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return v;
        }
        Log::Warning("{}: {}: '{}' should be [x, y, z] of finite numbers; using [0, 0, 0]", m_file, place,
                     key);
        return {};
    }

    std::vector<AnimatorControllerParameter> ReadParameters(const json& root) {
        std::vector<AnimatorControllerParameter> parameters;
        // Lookups at run time go by hash alone, so two parameters with one hash could not be told
        // apart. This set keeps the hashes in the returned list unique.
        std::unordered_set<int> hashes;
        int index = 0;
        for (const json& entry : Array(root, "parameters", "controller")) {
            const std::string place = fmt::format("parameter {}", index++);
            if (!entry.is_object()) {
                Log::Error("{}: {} is not an object; skipping it", m_file, place);
                continue;
            }
            AnimatorControllerParameter parameter;
            parameter.name = Text(entry, "name", place);
            if (parameter.name.empty()) {
                Log::Error("{}: {} has no name; skipping it", m_file, place);
                continue;
            }
            const std::string named = fmt::format("parameter '{}'", parameter.name);
            const std::string type = Text(entry, "type", named);
            if (type == "float") {
                parameter.type = AnimatorControllerParameterType::Float;
                // Each type fills only its own default field and leaves the others at their
                // initial values. A default of the wrong type is replaced and the parameter stays.
                parameter.defaultFloat = Float(entry, "default", 0.0f, named);
            } else if (type == "int") {
                parameter.type = AnimatorControllerParameterType::Int;
                parameter.defaultInt = Int(entry, "default", 0, named);
            } else if (type == "bool") {
                parameter.type = AnimatorControllerParameterType::Bool;
                parameter.defaultBool = Bool(entry, "default", false, named);
            } else if (type == "trigger") {
                // A 'default' key on a trigger is not read, and nothing is logged about it.
                parameter.type = AnimatorControllerParameterType::Trigger;
            } else {
                Log::Error("{}: {}: 'type' = \"{}\" is not float, int, bool or trigger; skipping it", m_file,
                           named, type);
                continue;
            }
            parameter.nameHash = AnimatorController::StringToHash(parameter.name);
            // The hash is recorded only once the name and type have been accepted, so an entry
            // with a misspelt type does not block a later, valid entry of the same name.
            if (!hashes.insert(parameter.nameHash).second) {
                // The search cannot fail: every hash in the set belongs to a parameter that was
                // pushed in the same pass. It serves to tell a repeated name from two different
                // names whose hashes collide.
                const auto& first = *std::find_if(parameters.begin(), parameters.end(), [&](const auto& p) {
                    return p.nameHash == parameter.nameHash;
                });
                if (first.name == parameter.name) {
                    Log::Error("{}: {} is named twice; skipping the second", m_file, named);
                } else {
                    Log::Error("{}: {} has the same name hash as parameter '{}'; skipping it", m_file, named,
                               first.name);
                }
                continue;
            }
            parameters.push_back(std::move(parameter));
        }
        return parameters;
    }

    // Fills a local layer and appends it as the last step, so an early return leaves `layers`
    // untouched.
    void ReadLayer(const json& entry, int index, const std::vector<AnimatorControllerParameter>& parameters,
                   std::vector<AnimatorControllerLayer>& layers) {
        const std::string indexed = fmt::format("layer {}", index);
        if (!entry.is_object()) {
            Log::Error("{}: {} is not an object; skipping it", m_file, indexed);
            return;
        }
        AnimatorControllerLayer layer;
        layer.name = Text(entry, "name", indexed);
        if (layer.name.empty()) {
            Log::Error("{}: {} has no name; skipping it", m_file, indexed);
            return;
        }
        const std::string place = fmt::format("layer '{}'", layer.name);
        // Compares with accepted layers only: a layer that was skipped does not reserve its name.
        if (std::any_of(layers.begin(), layers.end(), [&](const auto& l) { return l.name == layer.name; })) {
            Log::Error("{}: {} is named twice; skipping the second", m_file, place);
            return;
        }
        layer.defaultWeight = Float(entry, "weight", 1.0f, 0.0f, 1.0f, place);
        layer.ikPass = Bool(entry, "ikPass", false, place);

        // States first, so that transitions may name states declared after them.
        std::vector<const json*> stateSources;
        int stateIndex = 0;
        for (const json& stateEntry : Array(entry, "states", place)) {
            if (auto state = ReadState(stateEntry, stateIndex++, layer, parameters, place)) {
                // The two vectors grow together, so stateSources[i] is the JSON of layer.states[i]
                // even when entries were skipped. With entries A, a broken one and C, C is state 1
                // and its source is at 1 too, though it stands third in the file. Pushing to only
                // one of them would give states the transitions of others.
                layer.states.push_back(std::move(*state));
                stateSources.push_back(&stateEntry);
            }
        }
        // This keeps the rule that a layer's states are never empty, which the initial
        // defaultState of 0 and the front() in the warning below depend on.
        if (layer.states.empty()) {
            Log::Error("{}: {} has no valid state; skipping it", m_file, place);
            return;
        }
        for (size_t i = 0; i < layer.states.size(); ++i) {
            const std::string statePlace = fmt::format("{}, state '{}'", place, layer.states[i].name);
            layer.states[i].transitions =
                ReadTransitions(*stateSources[i], "transitions", layer, parameters, statePlace, false);
        }
        layer.anyStateTransitions =
            ReadTransitions(entry, "anyStateTransitions", layer, parameters, place + ", any state", true);

        const std::string defaultState = Text(entry, "defaultState", place);
        if (!defaultState.empty()) {
            // Looked up by hash, so "Idle" and "Base.Idle" both work in the layer "Base". When the
            // name is unknown or absent, defaultState stays 0: the first state accepted, which is
            // not the first in the file if that one was skipped.
            const int found = layer.FindState(AnimatorController::StringToHash(defaultState));
            if (found >= 0) {
                layer.defaultState = found;
            } else {
                Log::Warning("{}: {}: 'defaultState' \"{}\" is not a state of the layer; using \"{}\"",
                             m_file, place, defaultState, layer.states.front().name);
            }
        }
        layers.push_back(std::move(layer));
    }

    // `layer` is still being filled: it supplies its name for the path hash and the states
    // accepted so far for the duplicate check. Transitions are left empty for ReadLayer, because a
    // destination may not have been read yet.
    std::optional<AnimatorState> ReadState(const json& entry, int index, const AnimatorControllerLayer& layer,
                                           const std::vector<AnimatorControllerParameter>& parameters,
                                           const std::string& layerPlace) {
        const std::string indexed = fmt::format("{}, state {}", layerPlace, index);
        if (!entry.is_object()) {
            Log::Error("{}: {} is not an object; skipping it", m_file, indexed);
            return std::nullopt;
        }
        AnimatorState state;
        state.name = Text(entry, "name", indexed);
        if (state.name.empty()) {
            Log::Error("{}: {} has no name; skipping it", m_file, indexed);
            return std::nullopt;
        }
        const std::string place = fmt::format("{}, state '{}'", layerPlace, state.name);
        state.nameHash = AnimatorController::StringToHash(state.name);
        state.fullPathHash = AnimatorController::StringToHash(layer.name + "." + state.name);
        // FindState matches a short name or a path, so both new hashes are checked against both
        // kinds. In the layer "Base", a second state literally named "Base.Idle" is refused after
        // "Idle", because its name hash equals the path hash of the first.
        if (layer.FindState(state.nameHash) >= 0 || layer.FindState(state.fullPathHash) >= 0) {
            Log::Error("{}: {} is named twice (or its name hash repeats); skipping the second", m_file,
                       place);
            return std::nullopt;
        }
        state.tag = Text(entry, "tag", place);
        state.tagHash = AnimatorController::StringToHash(state.tag);
        state.length = Float(entry, "length", 1.0f, place);
        // The bound is open, so 0 itself is refused and there is no smallest valid length to clamp
        // to; 1 takes its place. Speed, below, may be 0 and is raised to it when negative.
        if (!(state.length > 0.0f)) {
            Log::Warning("{}: {}: 'length' = {} must be above 0; using 1", m_file, place, state.length);
            state.length = 1.0f;
        }
        state.loop = Bool(entry, "loop", false, place);
        state.speed = Float(entry, "speed", 1.0f, place);
        if (state.speed < 0.0f) {
            Log::Warning("{}: {}: 'speed' = {} is below 0; using 0", m_file, place, state.speed);
            state.speed = 0.0f;
        }
        const std::string speedParameter = Text(entry, "speedParameter", place);
        if (!speedParameter.empty()) {
            // On failure this stores -1, the same value as for a state that names no speed
            // parameter, so the state is kept without a multiplier.
            state.speedParameter = FindParameterOfType(speedParameter, AnimatorControllerParameterType::Float,
                                                       parameters, place, "speedParameter");
        }
        state.rootVelocity = Vector(entry, "rootVelocity", place);
        state.rootAngularVelocity = Vector(entry, "rootAngularVelocity", place);
        state.events = ReadEvents(entry, place);
        return state;
    }

    // `key` only names the JSON key in the warnings. An unknown name and a wrong type both give
    // -1, and the caller decides what that means.
    int FindParameterOfType(const std::string& name, AnimatorControllerParameterType type,
                            const std::vector<AnimatorControllerParameter>& parameters,
                            const std::string& place, const char* key) {
        const AnimatorControllerParameter* parameter = FindByName(parameters, name);
        if (!parameter) {
            Log::Warning("{}: {}: '{}' \"{}\" is not a parameter; ignoring it", m_file, place, key, name);
            return -1;
        }
        if (parameter->type != type) {
            Log::Warning("{}: {}: '{}' \"{}\" is a {}, not a {}; ignoring it", m_file, place, key, name,
                         ParameterTypeName(parameter->type), ParameterTypeName(type));
            return -1;
        }
        return IndexOf(parameters, *parameter);
    }

    std::vector<AnimationEvent> ReadEvents(const json& stateEntry, const std::string& place) {
        std::vector<AnimationEvent> events;
        int index = 0;
        for (const json& entry : Array(stateEntry, "events", place)) {
            const std::string eventPlace = fmt::format("{}, event {}", place, index++);
            if (!entry.is_object()) {
                Log::Error("{}: {} is not an object; skipping it", m_file, eventPlace);
                continue;
            }
            AnimationEvent event;
            event.functionName = Text(entry, "function", eventPlace);
            if (event.functionName.empty()) {
                Log::Error("{}: {} has no 'function'; skipping it", m_file, eventPlace);
                continue;
            }
            event.time = Float(entry, "time", 0.0f, 0.0f, 1.0f, eventPlace);
            // Each test adds 0 or 1, so this counts the argument keys that are present and not
            // null.
            const int arguments = Present(entry, "int") + Present(entry, "float") + Present(entry, "string");
            if (arguments > 1) {
                Log::Warning("{}: {} has more than one argument; using the first of int, float, string",
                             m_file, eventPlace);
            }
            // Presence picks the argument, not validity: with "int": "x" and "float": 0.5 the
            // event gets the int 0, with a warning, and the float is not tried. With none of the
            // keys the variant stays in its empty state.
            if (Present(entry, "int")) {
                event.argument = Int(entry, "int", 0, eventPlace);
            } else if (Present(entry, "float")) {
                event.argument = Float(entry, "float", 0.0f, eventPlace);
            } else if (Present(entry, "string")) {
                event.argument = Text(entry, "string", eventPlace);
            }
            events.push_back(std::move(event));
        }
        // Stable, so events at the same time keep their order in the file: A at 0.5, B at 0.2 and
        // C at 0.5 come out as B, A, C.
        std::stable_sort(events.begin(), events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return events;
    }

    // Keeps the order of the file, which matters because transitions are tried in order. A refused
    // entry is left out and those after it move up.
    std::vector<AnimatorTransition> ReadTransitions(
        const json& owner, const char* key, const AnimatorControllerLayer& layer,
        const std::vector<AnimatorControllerParameter>& parameters, const std::string& place,
        bool fromAnyState) {
        std::vector<AnimatorTransition> transitions;
        int index = 0;
        for (const json& entry : Array(owner, key, place)) {
            const std::string transitionPlace = fmt::format("{}, transition {}", place, index++);
            if (auto transition = ReadTransition(entry, layer, parameters, transitionPlace, fromAnyState)) {
                transitions.push_back(std::move(*transition));
            }
        }
        return transitions;
    }

    std::optional<AnimatorTransition> ReadTransition(
        const json& entry, const AnimatorControllerLayer& layer,
        const std::vector<AnimatorControllerParameter>& parameters, const std::string& place,
        bool fromAnyState) {
        if (!entry.is_object()) {
            Log::Error("{}: {} is not an object; skipping it", m_file, place);
            return std::nullopt;
        }
        AnimatorTransition transition;
        const std::string to = Text(entry, "to", place);
        // An empty 'to' is caught before hashing, so it cannot match a state by accident.
        // Otherwise the short name and the "Layer.State" path both work, but a path into another
        // layer finds nothing, since only this layer's states are searched.
        const int destination = to.empty() ? -1 : layer.FindState(AnimatorController::StringToHash(to));
        if (destination < 0) {
            Log::Error("{}: {}: 'to' \"{}\" is not a state of the layer; skipping the transition", m_file,
                       place, to);
            return std::nullopt;
        }
        transition.destination = destination;
        int index = 0;
        for (const json& conditionEntry : Array(entry, "conditions", place)) {
            const std::string conditionPlace = fmt::format("{}, condition {}", place, index++);
            std::string problem;
            auto condition = ReadCondition(conditionEntry, parameters, conditionPlace, problem);
            if (!condition) {
                // Dropping only the condition would let the transition fire when it should not.
                Log::Error("{}: {}: {}; skipping the transition", m_file, conditionPlace, problem);
                return std::nullopt;
            }
            transition.conditions.push_back(*condition);
        }
        transition.hasExitTime = Bool(entry, "hasExitTime", false, place);
        // Read and range-checked even when hasExitTime is false, so a bad exitTime still logs a
        // warning there.
        transition.exitTime = Float(entry, "exitTime", 1.0f, 0.0f, 1.0e6f, place);
        transition.duration = Float(entry, "duration", 0.0f, 0.0f, 1.0e6f, place);
        transition.offset = Float(entry, "offset", 0.0f, 0.0f, 1.0f, place);
        transition.canTransitionToSelf = Bool(entry, "canTransitionToSelf", false, place);
        if (transition.canTransitionToSelf && !fromAnyState) {
            Log::Warning("{}: {}: 'canTransitionToSelf' applies to any-state transitions only; ignoring it",
                         m_file, place);
            transition.canTransitionToSelf = false;
        }
        // Only a warning: the transition is kept.
        if (transition.conditions.empty() && !transition.hasExitTime) {
            Log::Warning("{}: {} has neither conditions nor an exit time; it is taken at once", m_file,
                         place);
        }
        return transition;
    }

    // nullopt, with `problem` saying why, for a condition that cannot be tested.
    std::optional<AnimatorCondition> ReadCondition(const json& entry,
                                                   const std::vector<AnimatorControllerParameter>& parameters,
                                                   const std::string& place, std::string& problem) {
        if (!entry.is_object()) {
            problem = "not an object";
            return std::nullopt;
        }
        const std::string name = Text(entry, "parameter", place);
        // A condition without a 'parameter' key searches for "", which no parameter has because
        // unnamed ones were skipped, so it is refused here as unknown.
        const AnimatorControllerParameter* parameter = FindByName(parameters, name);
        if (!parameter) {
            problem = fmt::format("'parameter' \"{}\" is not a parameter", name);
            return std::nullopt;
        }
        const std::string modeName = Text(entry, "mode", place);
        const auto mode = std::find_if(std::begin(kModes), std::end(kModes),
                                       [&](const ModeName& m) { return modeName == m.name; });
        // The end test must come first, since ModeFitsType reads through `mode`, and an unknown
        // spelling leaves nothing to read.
        if (mode == std::end(kModes) || !ModeFitsType(mode->mode, parameter->type)) {
            problem = fmt::format("'mode' \"{}\" cannot test the {} parameter \"{}\"", modeName,
                                  ParameterTypeName(parameter->type), name);
            return std::nullopt;
        }
        AnimatorCondition condition;
        condition.parameter = IndexOf(parameters, *parameter);
        condition.mode = mode->mode;
        // An int threshold goes through Int, so 1.5 is not rounded: it logs a warning and becomes
        // 0. A bad threshold does not refuse the condition. For bools and triggers the key is not
        // read and the threshold stays 0.
        if (parameter->type == AnimatorControllerParameterType::Int) {
            condition.threshold = static_cast<float>(Int(entry, "threshold", 0, place));
        } else if (parameter->type == AnimatorControllerParameterType::Float) {
            condition.threshold = Float(entry, "threshold", 0.0f, place);
        }
        return condition;
    }
};

}  // namespace

// `file` needs to live only for this call, because the controller stores its own copy of the text
// as its name.
std::shared_ptr<AnimatorController> ReadAnimatorController(const Json& root, std::string_view file) {
    return ControllerReader(file).Read(root);
}

}  // namespace engine
