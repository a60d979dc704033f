/*
 * Registers HitPart in the field table under its own name.
 */
#include "game/characters/CharacterHitBox.h"

namespace game {

void CharacterHitBox::Fields(engine::FieldTable<CharacterHitBox>& t) {
    t.Add("HitPart", &CharacterHitBox::HitPart);
}

}  // namespace game
