/*
 * Turns pointers to members and methods of a component class into FieldInfo and MethodInfo objects
 * that can be used without knowing the class. FieldTable wraps each pointer in a MemberField,
 * MemberMethod or MemberMethodWithArgument and hands it to the ComponentType, which is where the
 * declarations live on. Later a field read goes through the codec of the member's type and then
 * the range or GUID check, and a method call unpacks its argument to the parameter type. The
 * wrappers cast Component to T unchecked, so they may be used only on components that really are a
 * T.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/MethodInfo.h"

namespace engine {

namespace detail {
void LogFieldKind(FieldReader& reader, const std::string& typeName, const std::string& field,
                  const nlohmann::json& value);
// Clamps `value` into the field's range, logging when it was outside. True when it changed.
bool ClampToRange(FieldReader& reader, const std::string& typeName, const FieldInfo& field, double& value);
void CheckGuid(FieldReader& reader, const std::string& typeName, const FieldInfo& field, std::string& value);
}  // namespace detail

// One member of a component class of type M, declared in class B (T itself or a base of T).
template <class T, class B, class M>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, M B::*member) : FieldInfo(std::move(name)), m_member(member) {}

    // Null is skipped here, before the codec, which is how readers are never handed one. The codec
    // writes straight into the member, and the limits of the field are applied to what it stored.
    // For a std::uint8_t with Range(0, 100), 300 is refused by the codec and the old value stays,
    // while 200 is stored and then clamped to 100.
    void Read(Component& component, const nlohmann::json& value, FieldReader& reader,
              const std::string& typeName) const override {
        if (value.is_null()) return;
        M& target = static_cast<T&>(component).*m_member;
        if (!FieldCodec<M>::Read(value, target, reader)) {
            detail::LogFieldKind(reader, typeName, name(), value);
            return;
        }
        if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
            double number = static_cast<double>(target);
            // Written back only when clamped: a double cannot hold every 64-bit integer, so an
            // unconditional round trip could alter large values that are in range.
            if (detail::ClampToRange(reader, typeName, *this, number)) target = static_cast<M>(number);
        }
        if constexpr (std::is_same_v<M, std::string>) {
            // Unlike a value of the wrong kind, a malformed GUID does not keep the previous text;
            // the member ends up empty.
            if (guid) detail::CheckGuid(reader, typeName, *this, target);
        }
    }
    nlohmann::json Write(const Component& component, FieldWriter& writer) const override {
        return FieldCodec<M>::Write(static_cast<const T&>(component).*m_member, writer);
    }
    // Both components must be a T. The codec decides what copying means, such as redirecting
    // references through `remap` or giving a shared list its own copy.
    void Copy(const Component& from, Component& to, const ObjectRemap& remap) const override {
        FieldCodec<M>::Copy(static_cast<const T&>(from).*m_member, static_cast<T&>(to).*m_member, remap);
    }

private:
    M B::*m_member;
};

namespace detail {
// Decay drops const and references, so a `const std::string&` parameter counts as Text.
template <class A>
constexpr MethodInfo::ArgumentKind ArgumentKindOf() {
    using D = std::decay_t<A>;
    // Must come before the integral test, since bool is an integral type too and would be reported
    // as Int.
    if constexpr (std::is_same_v<D, bool>)
        return MethodInfo::ArgumentKind::Bool;
    else if constexpr (std::is_enum_v<D>)
        return MethodInfo::ArgumentKind::Enum;
    else if constexpr (std::is_integral_v<D>)
        return MethodInfo::ArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return MethodInfo::ArgumentKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return MethodInfo::ArgumentKind::Text;
    else {
        // Depends on D, so it stops the build only for a parameter type that no branch above
        // accepts.
        static_assert(std::is_pointer_v<D>,
                      "method argument: int, float, bool, text, enum or object pointer");
        return MethodInfo::ArgumentKind::Object;
    }
}
}  // namespace detail

// B is the class that declares the method, which may be a base of T.
template <class T, class B>
class MemberMethod final : public MethodInfo {
public:
    MemberMethod(std::string name, void (B::*method)())
        : MethodInfo(std::move(name), ArgumentKind::None), m_method(method) {}

protected:
    void Call(Component& target, const MethodArgument&) const override {
        (static_cast<T&>(target).*m_method)();
    }

private:
    void (B::*m_method)();
};

template <class T, class B, class A>
class MemberMethodWithArgument final : public MethodInfo {
public:
    MemberMethodWithArgument(std::string name, void (B::*method)(A))
        : MethodInfo(std::move(name), detail::ArgumentKindOf<A>()), m_method(method) {}

protected:
    // The branches must stay in step with ArgumentKindOf: std::get throws when the argument holds
    // another alternative than the one asked for. Enums and all integer types travel as int,
    // floating types as float. An object that is not of the pointee type reaches the method as a
    // null pointer, so methods taking pointers must expect null. A std::string_view parameter
    // refers to the text inside `argument` and must be copied if the method keeps it.
    void Call(Component& target, const MethodArgument& argument) const override {
        using D = std::decay_t<A>;
        T& self = static_cast<T&>(target);
        if constexpr (std::is_same_v<D, bool>) {
            (self.*m_method)(std::get<bool>(argument));
        } else if constexpr (std::is_enum_v<D>) {
            (self.*m_method)(static_cast<D>(std::get<int>(argument)));
        } else if constexpr (std::is_integral_v<D>) {
            (self.*m_method)(static_cast<D>(std::get<int>(argument)));
        } else if constexpr (std::is_floating_point_v<D>) {
            (self.*m_method)(static_cast<D>(std::get<float>(argument)));
        } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
            (self.*m_method)(std::get<std::string>(argument));
        } else {
            using Pointee = std::remove_pointer_t<D>;
            (self.*m_method)(dynamic_cast<Pointee*>(std::get<Object*>(argument)));
        }
    }

private:
    void (B::*m_method)(A);
};

// Declares the authored fields and named methods of component class T, once, in T's
//   static void Fields(FieldTable<T>& t) { t.Add("delay", &T::delay).Min(0.0); t.Method("Fire", &T::Fire); }
// A base class meant to be derived from declares its part as a template,
//   template <class T> static void BaseFields(FieldTable<T>& t), and derived classes call it.
template <class T>
class FieldTable {
public:
    explicit FieldTable(ComponentType& type) : m_type(type) {}

    // B is deduced from the member pointer: for a member inherited from a base, &T::member has the
    // base's type, so B and T differ. The type takes ownership of the field, and the returned
    // reference lets limits be chained, as in .Min(0.0).
    template <class B, class M>
    FieldInfo& Add(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        return m_type.AddField(std::make_unique<MemberField<T, B, M>>(std::move(name), member));
    }
    template <class B>
    MethodInfo& Method(std::string name, void (B::*method)()) {
        static_assert(std::is_base_of_v<B, T>);
        return m_type.AddMethod(std::make_unique<MemberMethod<T, B>>(std::move(name), method));
    }
    // Chosen over the overload above when the method takes one parameter. Only non-const methods
    // returning void match either, and an overloaded method needs a cast to pick one.
    template <class B, class A>
    MethodInfo& Method(std::string name, void (B::*method)(A)) {
        static_assert(std::is_base_of_v<B, T>);
        return m_type.AddMethod(std::make_unique<MemberMethodWithArgument<T, B, A>>(std::move(name), method));
    }
    void ExecutionOrder(int order) { m_type.SetExecutionOrder(order); }

private:
    // Not owned; it must outlive this table, which keeps no declarations itself and can be
    // discarded once they are made.
    ComponentType& m_type;
};

}  // namespace engine
