/*
 * Decides hostility by comparing teams first and asking the offered relations only for characters
 * of different teams.
 */
#include "game/characters/IUnitRelations.h"

#include "game/characters/CharacterControl.h"
#include "game/core/Provider.h"

namespace game {

bool IUnitRelations::AreHostile(const CharacterControl& of, const CharacterControl& toward) {
    return AreHostile(of, toward, Provider<IUnitRelations>::Get());
}

bool IUnitRelations::AreHostile(const CharacterControl& of, const CharacterControl& toward,
                                IUnitRelations* relations) {
    // Team equality wins over the relations, which are not consulted for teammates.
    if (of.StaticFields.Team == toward.StaticFields.Team) return false;
    return relations == nullptr || relations->IsHostile(of, toward);
}

}  // namespace game
