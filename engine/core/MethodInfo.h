#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Object.h"

namespace engine {

class Component;

// The argument of a method called by name: none, or one int, float, bool, text or object (enums as int).
using MethodArgument = std::variant<std::monostate, int, float, bool, std::string, Object*>;

// A method of a component class callable by name (scene event bindings, animation events).
class MethodInfo {
public:
    enum class ArgumentKind { None, Int, Float, Bool, Text, Enum, Object };

    MethodInfo(std::string name, ArgumentKind kind) : m_name(std::move(name)), m_kind(kind) {}
    virtual ~MethodInfo() = default;

    const std::string& name() const { return m_name; }
    ArgumentKind argumentKind() const { return m_kind; }

    // Calls the method on `target`. An int is accepted for a float argument; a method without argument
    // ignores the one given. A missing or mismatched argument is logged with the method's name and the call
    // skipped (false). Exceptions from the method are logged (false).
    bool Invoke(Component& target, const MethodArgument& argument) const;

protected:
    // Called with an argument already checked to fit the kind.
    virtual void Call(Component& target, const MethodArgument& argument) const = 0;

private:
    std::string m_name;
    ArgumentKind m_kind;
};

namespace detail {
// An event's own argument as a method argument: bools, integers and enums (as int), floating point (as
// float), texts, and pointers to engine objects; anything else (a vector, say) passes none.
template <class A>
MethodArgument ToMethodArgument(const A& value) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<D> || std::is_integral_v<D>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_floating_point_v<D>) {
        return static_cast<float>(value);
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_pointer_v<D> && std::is_polymorphic_v<std::remove_pointer_t<D>>) {
        return dynamic_cast<Object*>(value);
    } else {
        return std::monostate{};
    }
}
}  // namespace detail

}  // namespace engine
