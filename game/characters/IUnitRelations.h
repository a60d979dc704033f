#pragma once

namespace game {

class CharacterControl;

// Whether two characters fight; offered by the faction manager through Provider<IUnitRelations>. Without
// it, members of one team are friends and every other pair is hostile (the faction table's default).
class IUnitRelations {
public:
    virtual ~IUnitRelations() = default;
    // The relation of `of` toward `toward` is Hostle.
    virtual bool IsHostile(const CharacterControl& of, const CharacterControl& toward) = 0;

    // Never within one team; otherwise as the offered relations say, hostile when none are offered.
    static bool AreHostile(const CharacterControl& of, const CharacterControl& toward);
    // The same with the offered relations already at hand (nullptr when none are offered).
    static bool AreHostile(const CharacterControl& of, const CharacterControl& toward,
                           IUnitRelations* relations);
};

}  // namespace game
