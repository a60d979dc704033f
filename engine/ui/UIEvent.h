#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/MethodInfo.h"

namespace engine {

// An authored binding of a UI event: a named method of a component, called through the component registry.
struct PersistentCall {
    // An object or a component. For an object, the method is looked up on its first component of type
    // `component` (a registered type name).
    Handle<Object> target;
    std::string component;
    std::string method;
    // The fixed argument; an object argument is held weakly and passes nullptr once destroyed.
    std::variant<std::monostate, int, float, bool, std::string, Handle<Object>> argument;
    bool eventArgument = false;  // pass the event's own argument (int, float, bool or text) instead
};

namespace detail {
// Calls one binding; a target or method that is gone, or an argument that does not fit, is logged and
// skipped.
void InvokePersistentCall(const PersistentCall& call, const MethodArgument* eventArgument);
bool ReadPersistentCalls(const nlohmann::json& value, std::vector<PersistentCall>& out, FieldReader& reader);
nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls, FieldWriter& writer);
void CopyPersistentCalls(const std::vector<PersistentCall>& from, std::vector<PersistentCall>& to,
                         const ObjectRemap& remap);
}  // namespace detail

// A UI control's event (onClick, onValueChanged, ...). Authored bindings, read from the scene, run first, in
// their order; then run-time listeners, in the order added. RemoveAllListeners removes only run-time
// listeners: an authored binding stays for the life of the control.
template <class... Args>
class UIEvent {
public:
    using Listener = typename Event<Args...>::Listener;

    EventToken AddListener(Listener listener) { return m_listeners.Subscribe(std::move(listener)); }
    // Dropped once `holder` is destroyed.
    EventToken AddListener(const Object& holder, Listener listener) {
        return m_listeners.Subscribe(holder, std::move(listener));
    }
    bool RemoveListener(EventToken token) { return m_listeners.Unsubscribe(token); }
    void RemoveAllListeners() { m_listeners.Clear(); }
    int listenerCount() const { return m_listeners.Count(); }

    void AddPersistentCall(PersistentCall call) { m_persistent.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const { return m_persistent; }
    int persistentCallCount() const { return static_cast<int>(m_persistent.size()); }

    void Invoke(Args... args) {
        const std::vector<PersistentCall> calls = m_persistent;  // a binding may change the event
        for (const PersistentCall& call : calls) {
            if constexpr (sizeof...(Args) == 1) {
                const MethodArgument own = detail::ToMethodArgument(args...);
                detail::InvokePersistentCall(call, &own);
            } else {
                detail::InvokePersistentCall(call, nullptr);
            }
        }
        m_listeners.Raise(args...);
    }

private:
    template <class T, class E>
    friend struct FieldCodec;

    std::vector<PersistentCall> m_persistent;
    Event<Args...> m_listeners;
};

// A UI event as an authored field: the JSON holds its bindings,
//   [{"target": <reference>, "component": "Type", "method": "Name", "argument": 3, "eventArgument": false}].
// Live copies copy the bindings (targets inside the copied tree become the copies), not the listeners.
template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
    static bool Read(const nlohmann::json& value, UIEvent<Args...>& out, FieldReader& reader) {
        return detail::ReadPersistentCalls(value, out.m_persistent, reader);
    }
    static nlohmann::json Write(const UIEvent<Args...>& in, FieldWriter& writer) {
        return detail::WritePersistentCalls(in.m_persistent, writer);
    }
    static void Copy(const UIEvent<Args...>& from, UIEvent<Args...>& to, const ObjectRemap& remap) {
        detail::CopyPersistentCalls(from.m_persistent, to.m_persistent, remap);
    }
};

}  // namespace engine
