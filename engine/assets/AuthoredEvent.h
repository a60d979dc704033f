#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/MethodInfo.h"

namespace engine {

// One authored call of an event: a method of a component, found by name in the component registry, with a
// fixed argument or the event's own. A binding to an object (not a component) may only call "SetActive".
struct EventBinding {
    Handle<Object> target;
    const MethodInfo* method = nullptr;  // nullptr: the target object's SetActive
    MethodArgument argument;             // an object argument is held in objectArgument instead
    Handle<Object> objectArgument;
    bool eventArgument = false;  // pass the event's own argument
};

namespace detail {
// Calls one binding; a destroyed target is skipped. `eventArgument` is null for an event without one.
void CallBinding(const EventBinding& binding, const MethodArgument* eventArgument);
// The authored form: [{"target": {"ref": id}, "method": "Open", "argument": 3 | "eventArgument": true}, ...].
// A binding that names nothing callable is logged and left out. False when `value` is not a list.
bool ReadBindings(const nlohmann::json& value, std::vector<EventBinding>& out, FieldReader& reader,
                  std::optional<MethodInfo::ArgumentKind> eventArgumentKind);
nlohmann::json WriteBindings(const std::vector<EventBinding>& bindings, FieldWriter& writer);
void CopyBindings(const std::vector<EventBinding>& from, std::vector<EventBinding>& to,
                  const ObjectRemap& remap);

// The types a method called by name can take (MethodInfo.h).
template <class A>
concept MethodArgumentType = std::is_arithmetic_v<std::decay_t<A>> || std::is_enum_v<std::decay_t<A>> ||
    std::is_same_v<std::decay_t<A>, std::string> || std::is_same_v<std::decay_t<A>, std::string_view> ||
    (std::is_pointer_v<std::decay_t<A>>&& std::is_polymorphic_v<std::remove_pointer_t<std::decay_t<A>>>);

// An event's own argument can be passed on when it has exactly one, of such a type.
template <class... Args>
constexpr bool kPassesOwnArgument = sizeof...(Args) == 1 && (MethodArgumentType<Args> && ...);

template <class... Args>
std::optional<MethodInfo::ArgumentKind> EventArgumentKind() {
    if constexpr (kPassesOwnArgument<Args...>) {
        return ArgumentKindOf<Args...>();  // FieldTable.h
    } else {
        return std::nullopt;
    }
}
}  // namespace detail

// An event a scene or blueprint binds (a button's click, a trigger's enter): on Invoke its authored bindings
// run first, in file order, then the listeners added at run time. The two are kept apart: a live copy takes
// the bindings (retargeted to the copies) and none of the listeners.
template <class... Args>
class AuthoredEvent {
public:
    std::vector<EventBinding> bindings;

    EventToken AddListener(std::function<void(Args...)> listener) {
        return m_listeners.Subscribe(std::move(listener));
    }
    // Dropped when `holder` is destroyed.
    EventToken AddListener(const Object& holder, std::function<void(Args...)> listener) {
        return m_listeners.Subscribe(holder, std::move(listener));
    }
    bool RemoveListener(EventToken token) { return m_listeners.Unsubscribe(token); }

    void Invoke(Args... args) {
        const std::vector<EventBinding> calls = bindings;  // a binding may change the list
        if constexpr (detail::kPassesOwnArgument<Args...>) {
            const MethodArgument own = detail::ToMethodArgument(args...);
            for (const EventBinding& binding : calls)
                detail::CallBinding(binding, &own);
        } else {
            for (const EventBinding& binding : calls)
                detail::CallBinding(binding, nullptr);
        }
        m_listeners.Raise(args...);
    }

private:
    Event<Args...> m_listeners;
};

template <class... Args>
struct FieldCodec<AuthoredEvent<Args...>> {
    static bool Read(const nlohmann::json& value, AuthoredEvent<Args...>& out, FieldReader& reader) {
        return detail::ReadBindings(value, out.bindings, reader, detail::EventArgumentKind<Args...>());
    }
    static nlohmann::json Write(const AuthoredEvent<Args...>& in, FieldWriter& writer) {
        return detail::WriteBindings(in.bindings, writer);
    }
    static void Copy(const AuthoredEvent<Args...>& from, AuthoredEvent<Args...>& to,
                     const ObjectRemap& remap) {
        detail::CopyBindings(from.bindings, to.bindings, remap);
    }
};

}  // namespace engine
