#pragma once

#include <span>
#include <string_view>

namespace game {

// One member of an enumeration: its value and its name as declared.
//
// An enumeration E takes part in Extensions::GetEnumDescription by declaring beside it, in its namespace,
//   std::span<const EnumEntry<E>> EnumEntries(E);
// listing every member in declaration order. It answers Extensions::GetAttribute<A> by declaring
//   std::optional<A> EnumAttribute(E value, std::type_identity<A>);
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

}  // namespace game
