/*
 * Reads, calls, writes and copies the bindings of authored events. Reading resolves each target
 * and method name once and checks the argument against the method's kind, so that a call needs no
 * lookup by name. A null method pointer stands for SetActive in all of these paths. Object
 * arguments travel in a handle of their own, apart from the other argument values, which lets
 * copying retarget them and a call notice that the object is gone.
 */
#include "engine/assets/AuthoredEvent.h"

#include <fmt/format.h>

#include "engine/assets/JsonReader.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::detail {
namespace {

using Kind = MethodInfo::ArgumentKind;

// Reports a binding left out, through the current field reader when there is one (it names the field).
void LeaveOut(const FieldReader& reader, std::size_t index, const std::string& what) {
    if (JsonReader* current = ScopedJsonReader::Current()) {
        // The scope adds the binding's index to the reader's position while the problem is
        // reported, so it has to outlive the Problem call.
        auto scope = current->Index(index);
        current->Problem(what, "leaving the binding out");
    } else {
        Log::Error("{}: event binding {}: {}; leaving it out", reader.Where(), index, what);
    }
}

// An Int may widen to a Float parameter, but not the reverse, and an Int does not stand in for an
// Enum or a Bool.
bool Fits(Kind wanted, Kind given) {
    return wanted == given || (wanted == Kind::Float && given == Kind::Int);
}

// The fixed argument of `json` for a method of `kind`; an empty text when it fits, else what is wrong.
std::string ReadArgument(const nlohmann::json& json, Kind kind, EventBinding& binding, FieldReader& reader) {
    const auto argument = json.find("argument");
    // An explicit null counts as no argument, which is also what WriteArgument emits when there is
    // nothing to write.
    const bool given = argument != json.end() && !argument->is_null();
    switch (kind) {
        case Kind::None:
            return {};
        case Kind::Object:
            // An object argument is optional: without one the handle stays empty and the binding
            // is still accepted.
            if (given) binding.objectArgument = Handle<Object>(reader.ResolveObject(*argument));
            return {};
        case Kind::Bool:
            if (!given || !argument->is_boolean()) break;
            binding.argument = argument->get<bool>();
            return {};
        case Kind::Int:
        case Kind::Enum:
            // Enums are authored as integers, not by name. A number written as 3.0 is a
            // floating-point value in JSON for Modern C++ and is refused here, while the Float
            // case below takes both 3 and 3.0.
            if (!given || !argument->is_number_integer()) break;
            binding.argument = argument->get<int>();
            return {};
        case Kind::Float:
            if (!given || !argument->is_number()) break;
            binding.argument = argument->get<float>();
            return {};
        case Kind::Text:
            if (!given || !argument->is_string()) break;
            binding.argument = argument->get<std::string>();
            return {};
    }
    return given ? fmt::format("the argument {} does not fit the method", argument->dump())
                 : std::string("the method needs an argument");
}

std::optional<EventBinding> ReadBinding(const nlohmann::json& json, FieldReader& reader, std::size_t index,
                                        std::optional<Kind> eventKind) {
    // An entry that is not an object gets the end iterator for both lookups, so it falls into the
    // same report as one with a missing key.
    const auto target = json.is_object() ? json.find("target") : json.end();
    const auto method = json.is_object() ? json.find("method") : json.end();
    if (target == json.end() || method == json.end() || !method->is_string()) {
        LeaveOut(reader, index,
                 fmt::format("expected {{\"target\": .., \"method\": \"..\"}}, found {}", json.dump()));
        return std::nullopt;
    }
    // WriteBindings emits a null target once the object is gone; such an entry is dropped without
    // asking the reader to resolve it.
    Object* object = target->is_null() ? nullptr : reader.ResolveObject(*target);
    if (object == nullptr) return std::nullopt;  // the reader logged what the target names

    EventBinding binding;
    binding.target = Handle<Object>(object);
    const std::string name = method->get<std::string>();
    // Bool is the kind of SetActive's argument. It holds for a target that is not a component; for
    // a component it is replaced by the kind of the method found.
    Kind kind = Kind::Bool;
    if (auto* component = dynamic_cast<Component*>(object)) {
        // The method is set just for targets that are components. CallBinding relies on this when
        // it casts the target without a check.
        binding.method = component->type().FindMethod(name);
        if (binding.method == nullptr) {
            LeaveOut(reader, index, fmt::format("{} has no method '{}'", component->type().name(), name));
            return std::nullopt;
        }
        kind = binding.method->argumentKind();
    } else if (name != "SetActive") {
        LeaveOut(reader, index, fmt::format("an object's binding can only call SetActive, not '{}'", name));
        return std::nullopt;
    }

    // The event's own argument takes precedence: a fixed "argument" in the same entry is not read.
    if (json.value("eventArgument", false)) {
        // The event kind is empty when the event has no single argument that can be passed on, so
        // such a binding is left out. An event passing an int can drive a method that takes a
        // float.
        if (!eventKind || !Fits(kind, *eventKind)) {
            LeaveOut(reader, index, fmt::format("'{}' cannot take the event's own argument", name));
            return std::nullopt;
        }
        binding.eventArgument = true;
        return binding;
    }
    if (const std::string wrong = ReadArgument(json, kind, binding, reader); !wrong.empty()) {
        LeaveOut(reader, index, fmt::format("'{}': {}", name, wrong));
        return std::nullopt;
    }
    return binding;
}

nlohmann::json WriteArgument(const EventBinding& binding, FieldWriter& writer) {
    // A live object argument is written as a reference. If it has been destroyed, the code falls
    // through to the variant below.
    if (Object* object = binding.objectArgument.Get()) return writer.WriteObject(*object);
    return std::visit(
        [](const auto& value) -> nlohmann::json {
            using V = std::decay_t<decltype(value)>;
            // Neither an empty argument nor a raw object pointer has a JSON value here, so both
            // become null.
            if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, Object*>) {
                return nullptr;
            } else {
                return value;
            }
        },
        binding.argument);
}

// Objects missing from the map keep their handle, so a copied binding may go on pointing at
// something that was not copied.
Handle<Object> Remapped(const Handle<Object>& handle, const ObjectRemap& remap) {
    const auto found = remap.find(handle.Get());
    return found == remap.end() ? handle : Handle<Object>(found->second);
}

}  // namespace

void CallBinding(const EventBinding& binding, const MethodArgument* eventArgument) {
    Object* target = binding.target.Get();
    if (target == nullptr) return;
    // The fixed argument is also the fallback when a binding wants the event's own but the caller
    // passed none.
    MethodArgument argument = binding.eventArgument && eventArgument ? *eventArgument : binding.argument;
    const bool takesObject = binding.method && binding.method->argumentKind() == Kind::Object;
    // The handle is resolved at the time of the call, so an object destroyed since loading arrives
    // as a null pointer.
    if (takesObject && !binding.eventArgument) argument = binding.objectArgument.Get();
    if (binding.method == nullptr) {
        // SetActive runs just for a GameObject with a bool argument; any other combination does
        // nothing. The variant test also keeps std::get from throwing.
        if (auto* object = dynamic_cast<GameObject*>(target);
            object && std::holds_alternative<bool>(argument)) {
            object->SetActive(std::get<bool>(argument));
        }
        return;
    }
    // The cast is unchecked: code that fills in a binding by hand must pair a method with a
    // component target, as ReadBinding does.
    binding.method->Invoke(static_cast<Component&>(*target), argument);
}

bool ReadBindings(const nlohmann::json& value, std::vector<EventBinding>& out, FieldReader& reader,
                  std::optional<MethodInfo::ArgumentKind> eventArgumentKind) {
    if (!value.is_array()) return false;
    std::vector<EventBinding> read;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A bad entry is skipped and the rest are kept. If the second of three fails, two bindings
        // remain and the report names index 1, its place in the JSON list.
        if (auto binding = ReadBinding(value[i], reader, i, eventArgumentKind))
            read.push_back(std::move(*binding));
    }
    // Replaced once the whole list has been read; a value that is not a list returns earlier and
    // leaves the old bindings in place.
    out = std::move(read);
    return true;
}

nlohmann::json WriteBindings(const std::vector<EventBinding>& bindings, FieldWriter& writer) {
    nlohmann::json list = nlohmann::json::array();
    for (const EventBinding& binding : bindings) {
        Object* target = binding.target.Get();
        nlohmann::json entry = {{"target", target ? writer.WriteObject(*target) : nlohmann::json()},
                                {"method", binding.method ? binding.method->name() : "SetActive"}};
        if (binding.eventArgument) {
            entry["eventArgument"] = true;
        } else {
            entry["argument"] = WriteArgument(binding, writer);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

void CopyBindings(const std::vector<EventBinding>& from, std::vector<EventBinding>& to,
                  const ObjectRemap& remap) {
    // Method pointers and plain arguments are copied as they are; the two handles are then
    // retargeted.
    to = from;
    for (EventBinding& binding : to) {
        binding.target = Remapped(binding.target, remap);
        binding.objectArgument = Remapped(binding.objectArgument, remap);
    }
}

}  // namespace engine::detail
