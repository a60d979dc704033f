#pragma once

#include <cstddef>

namespace game {

// An unordered pair of team numbers.
struct TeamRelation {
    int One = 0;
    int Two = 0;

    bool operator==(const TeamRelation& other) const {
        return (One == other.One && Two == other.Two) || (One == other.Two && Two == other.One);
    }
    // Symmetric: (One + 1) XOR (Two + 1).
    int GetHashCode() const { return (One + 1) ^ (Two + 1); }
};

struct TeamRelationHash {
    std::size_t operator()(const TeamRelation& relation) const {
        return static_cast<std::size_t>(static_cast<unsigned>(relation.GetHashCode()));
    }
};

}  // namespace game
