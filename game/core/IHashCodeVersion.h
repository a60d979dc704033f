#pragma once

namespace game {

// A saved record that feeds the profile's integrity hash. The hash is stable across runs and builds and
// depends on the save format version it is asked for.
class IHashCodeVersion {
public:
    virtual ~IHashCodeVersion() = default;
    virtual int GetHashCodeWithVersion(int version) const = 0;
};

}  // namespace game
