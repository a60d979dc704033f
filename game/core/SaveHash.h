#pragma once

#include <string_view>

#include "engine/math/Hash.h"

namespace game {

// Building blocks of the save file's record hashes. Every constant of the format lives beside the record it
// belongs to; once a file has been written with them they never change (the file would no longer verify).
struct SaveHash {
    // The stable text hash of the save format: FNV-1a, 0 for an empty text.
    static int Text(std::string_view text) { return text.empty() ? 0 : engine::Hash::Text(text); }
    // hash × multiplier + value, wrapping at 32 bits.
    static constexpr int Chain(int hash, int multiplier, int value) {
        return engine::Hash::Add(engine::Hash::Multiply(hash, multiplier), value);
    }
    // value × multiplier, wrapping at 32 bits: one weighted term of a sum.
    static constexpr int Term(int value, int multiplier) { return engine::Hash::Multiply(value, multiplier); }
};

}  // namespace game
