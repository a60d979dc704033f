/*
 * Turns a call with a loosely typed argument into a checked virtual call. Invoke first has Fit
 * convert the argument to the method's kind, refuses the call when that fails, and only then
 * enters the subclass's Call. Exceptions thrown by the method end here as a log entry and a false
 * result.
 */
#include "engine/core/MethodInfo.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The article is part of each text because it completes the sentence "takes ... argument" in
// Invoke's error. The final return covers a value outside the enum.
const char* KindName(MethodInfo::ArgumentKind kind) {
    switch (kind) {
        case MethodInfo::ArgumentKind::None:
            return "no";
        case MethodInfo::ArgumentKind::Int:
            return "an int";
        case MethodInfo::ArgumentKind::Float:
            return "a float";
        case MethodInfo::ArgumentKind::Bool:
            return "a bool";
        case MethodInfo::ArgumentKind::Text:
            return "a text";
        case MethodInfo::ArgumentKind::Enum:
            return "an enum (int)";
        case MethodInfo::ArgumentKind::Object:
            return "an object";
    }
    return "?";
}

// The argument converted to what the kind takes; monostate when it cannot be.
MethodArgument Fit(MethodInfo::ArgumentKind kind, const MethodArgument& argument) {
    switch (kind) {
        case MethodInfo::ArgumentKind::None:
            return std::monostate{};
        case MethodInfo::ArgumentKind::Int:
        case MethodInfo::ArgumentKind::Enum:
            if (std::holds_alternative<int>(argument)) return argument;
            break;
        case MethodInfo::ArgumentKind::Float:
            if (std::holds_alternative<float>(argument)) return argument;
            // Int to float is the one numeric conversion: 3 becomes 3.0f. The reverse is refused,
            // so 2.5f given to an Int method ends as monostate instead of losing its fraction.
            if (const int* i = std::get_if<int>(&argument)) return static_cast<float>(*i);
            break;
        case MethodInfo::ArgumentKind::Bool:
            if (std::holds_alternative<bool>(argument)) return argument;
            break;
        case MethodInfo::ArgumentKind::Text:
            if (std::holds_alternative<std::string>(argument)) return argument;
            break;
        case MethodInfo::ArgumentKind::Object:
            if (std::holds_alternative<Object*>(argument)) return argument;
            // A missing object becomes a typed null, which Invoke can tell from the monostate of a
            // mismatch. The method is then called and must cope with null.
            if (std::holds_alternative<std::monostate>(argument)) return static_cast<Object*>(nullptr);
            break;
    }
    return std::monostate{};
}
}  // namespace

bool MethodInfo::Invoke(Component& target, const MethodArgument& argument) const {
    const MethodArgument fitted = Fit(m_kind, argument);
    // For kind None, monostate is the proper result, so the kind has to be tested as well.
    if (m_kind != ArgumentKind::None && std::holds_alternative<std::monostate>(fitted)) {
        Log::Error("{}.{} on '{}' takes {} argument; the call is skipped", target.type().name(), m_name,
                   target.gameObject().name(), KindName(m_kind));
        return false;
    }
    try {
        Call(target, fitted);
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}.{} on '{}' threw: {}", target.type().name(), m_name, target.gameObject().name(),
                   e.what());
    } catch (...) {
        Log::Error("{}.{} on '{}' threw an unknown exception", target.type().name(), m_name,
                   target.gameObject().name());
    }
    return false;
}

}  // namespace engine
