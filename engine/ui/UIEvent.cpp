/*
 * Runs, loads, saves and copies the authored bindings of UI events. A call resolves its target to
 * a component, finds the method by name in that component's type, and passes either the event's
 * argument or the stored one. These lookups are made anew on each call, so a binding can outlive
 * its target and is then logged and skipped. Reading and writing use the same keys, and copying
 * redirects handles to the copied objects.
 */
#include "engine/ui/UIEvent.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace detail {
namespace {

// A component target is used as it is, without comparing its type to call.component; the name
// matters only when the target is a GameObject. A null target fails both casts and gives nullptr.
Component* FindTargetComponent(const PersistentCall& call) {
    Object* target = call.target.Get();
    if (auto* component = dynamic_cast<Component*>(target)) return component;
    auto* object = dynamic_cast<GameObject*>(target);
    if (object == nullptr) return nullptr;
    for (int i = 0; i < object->componentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        if (component.type().name() == call.component) return &component;
    }
    return nullptr;
}

MethodArgument FixedArgument(const PersistentCall& call) {
    return std::visit(
        [](const auto& value) -> MethodArgument {
            using V = std::decay_t<decltype(value)>;
            // The handle becomes a raw pointer only at the moment of the call, so an object
            // destroyed since loading is passed as nullptr.
            if constexpr (std::is_same_v<V, Handle<Object>>)
                return value.Get();
            else
                return value;
        },
        call.argument);
}

}  // namespace

void InvokePersistentCall(const PersistentCall& call, const MethodArgument* eventArgument) {
    Component* component = FindTargetComponent(call);
    if (component == nullptr) {
        Log::Error("UI event binding {}.{}: the target is gone or has no {} component; skipped",
                   call.component, call.method, call.component);
        return;
    }
    const MethodInfo* method = component->type().FindMethod(call.method);
    if (method == nullptr) {
        Log::Error("UI event binding: {} on '{}' has no method '{}'; skipped", component->type().name(),
                   component->gameObject().name(), call.method);
        return;
    }
    // Must come before the dereference below: UIEvent passes a null pointer unless it has exactly
    // one argument, and monostate marks an argument that cannot be passed on.
    if (call.eventArgument &&
        (eventArgument == nullptr || std::holds_alternative<std::monostate>(*eventArgument))) {
        Log::Error(
            "UI event binding {}.{} wants the event's argument, and this event has none it can pass; skipped",
            component->type().name(), call.method);
        return;
    }
    method->Invoke(*component, call.eventArgument ? *eventArgument : FixedArgument(call));
}

// Returns false, leaving `out` untouched, only when the value is not an array. An unusable entry
// is skipped and the others still load.
bool ReadPersistentCalls(const nlohmann::json& value, std::vector<PersistentCall>& out, FieldReader& reader) {
    if (!value.is_array()) return false;
    std::vector<PersistentCall> calls;
    for (size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& entry = value[i];
        // A missing key and a non-string value both read as an empty string, so a method of 3 is
        // rejected like an absent one.
        const auto text = [&](const char* key) {
            const auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // The order matters: indexing a const JSON object with an absent key is undefined, so
        // contains must come before entry["target"].
        if (!entry.is_object() || text("method").empty() || !entry.contains("target") ||
            entry["target"].is_null()) {
            Log::Warning("{}: event binding {} needs a target and a method; skipped", reader.Where(), i);
            continue;
        }
        PersistentCall call;
        call.target = Handle<Object>(reader.ResolveObject(entry["target"]));
        call.component = text("component");
        call.method = text("method");
        if (const auto flag = entry.find("eventArgument"); flag != entry.end() && flag->is_boolean())
            call.eventArgument = flag->get<bool>();
        if (const auto arg = entry.find("argument"); arg != entry.end() && !arg->is_null()) {
            // is_number also accepts integers, so the integer test comes first: 3 is stored as an
            // int, 3.0 as a float. What is neither a number, a boolean nor a string is resolved as
            // an object reference. An absent or null argument leaves the monostate.
            if (arg->is_boolean())
                call.argument = arg->get<bool>();
            else if (arg->is_number_integer())
                call.argument = arg->get<int>();
            else if (arg->is_number())
                call.argument = arg->get<float>();
            else if (arg->is_string())
                call.argument = arg->get<std::string>();
            else
                call.argument = Handle<Object>(reader.ResolveObject(*arg));
        }
        if (!call.target) continue;  // the reader has logged the unresolved reference
        calls.push_back(std::move(call));
    }
    out = std::move(calls);
    return true;
}

nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls, FieldWriter& writer) {
    nlohmann::json array = nlohmann::json::array();
    for (const PersistentCall& call : calls) {
        const Object* target = call.target.Get();
        // A target that is gone is written as null, and ReadPersistentCalls skips such an entry on
        // the next load.
        nlohmann::json entry{{"target", target ? writer.WriteObject(*target) : nlohmann::json()},
                             {"component", call.component},
                             {"method", call.method}};
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, Handle<Object>>) {
                    const Object* object = value.Get();
                    entry["argument"] = object ? writer.WriteObject(*object) : nlohmann::json();
                } else if constexpr (!std::is_same_v<V, std::monostate>) {
                    entry["argument"] = value;
                }
            },
            call.argument);
        // False is the default on reading, so only true is written.
        if (call.eventArgument) entry["eventArgument"] = true;
        array.push_back(std::move(entry));
    }
    return array;
}

void CopyPersistentCalls(const std::vector<PersistentCall>& from, std::vector<PersistentCall>& to,
                         const ObjectRemap& remap) {
    // Objects outside the copied tree are not in `remap` and keep their handle, so a copied
    // control still calls the same outside object as the original.
    const auto remapped = [&](const Handle<Object>& handle) {
        const auto it = remap.find(handle.Get());
        return it == remap.end() ? handle : Handle<Object>(it->second);
    };
    // Replaces the bindings `to` had, then redirects both the targets and any object arguments.
    to = from;
    for (PersistentCall& call : to) {
        call.target = remapped(call.target);
        if (auto* object = std::get_if<Handle<Object>>(&call.argument)) *object = remapped(*object);
    }
}

}  // namespace detail
}  // namespace engine
