#pragma once

#include <string>
#include <variant>

namespace engine {

class Component;
class Object;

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

}  // namespace engine
