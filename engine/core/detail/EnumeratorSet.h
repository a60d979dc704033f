#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::detail {

// Whether V is one of the enumerators its enumeration declares. The compiler spells a declared value by its
// name ("Mode::Run") and any other value as a cast ("(Mode)1") in the function's signature.
template <auto V>
constexpr bool IsDeclaredEnumerator() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t at = signature.rfind("V = ");
    return at != std::string_view::npos && signature[at + 4] != '(';
}

// The values an enumeration E declares: every one from kLowest to kHighest, and single bits beyond. A flag
// set (an enumeration with an operator|) also takes any combination of its declared bits.
template <class E>
class EnumeratorSet {
public:
    static constexpr int kLowest = -128;
    static constexpr int kHighest = 255;

    static bool Holds(long long value) {
        if (value >= kLowest && value <= kHighest && kDeclared[static_cast<std::size_t>(value - kLowest)])
            return true;
        if (value < 0 || value >= (1ll << kProbedBits)) return false;
        const auto bits = static_cast<unsigned long long>(value);
        if constexpr (kIsFlagSet) {
            return (bits & ~kDeclaredBits) == 0;
        } else {
            return (bits & (bits - 1)) == 0 && (bits & kDeclaredBits) != 0;
        }
    }

private:
    using Underlying = std::underlying_type_t<E>;
    static constexpr bool kIsFlagSet = requires(E a, E b) { a | b; };
    // Single bits probed: those the underlying type holds below its sign bit, at most 62.
    static constexpr int kProbedBits =
        std::min(62, static_cast<int>(sizeof(Underlying) * 8) - (std::is_signed_v<Underlying> ? 1 : 0));

    template <int... I>
    static constexpr std::array<bool, sizeof...(I)> ProbeRange(std::integer_sequence<int, I...>) {
        return {IsDeclaredEnumerator<static_cast<E>(kLowest + I)>()...};
    }
    template <int... B>
    static constexpr unsigned long long ProbeBits(std::integer_sequence<int, B...>) {
        return ((IsDeclaredEnumerator<static_cast<E>(1ll << B)>() ? 1ull << B : 0ull) | ...);
    }
    static constexpr unsigned long long DeclaredBits() {
        unsigned long long bits = ProbeBits(std::make_integer_sequence<int, kProbedBits>());
        for (int value = 0; value <= kHighest; ++value) {
            if (kDeclared[static_cast<std::size_t>(value - kLowest)])
                bits |= static_cast<unsigned long long>(value);
        }
        return bits;
    }

    static constexpr std::array<bool, kHighest - kLowest + 1> kDeclared =
        ProbeRange(std::make_integer_sequence<int, kHighest - kLowest + 1>());
    static constexpr unsigned long long kDeclaredBits = DeclaredBits();
};

}  // namespace engine::detail
