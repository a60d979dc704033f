#include "game/characters/IUnitRelations.h"

#include "game/characters/CharacterControl.h"
#include "game/core/Provider.h"

namespace game {

bool IUnitRelations::AreHostile(const CharacterControl& of, const CharacterControl& toward) {
    if (of.StaticFields.Team == toward.StaticFields.Team) return false;
    IUnitRelations* relations = Provider<IUnitRelations>::Get();
    return relations == nullptr || relations->IsHostile(of, toward);
}

}  // namespace game
