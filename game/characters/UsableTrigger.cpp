/*
 * Turns a player's contact with a usable object into a started use, provided the offer wins and
 * loot was pressed.
 */
#include "game/characters/UsableTrigger.h"

#include "engine/core/Time.h"
#include "game/characters/CharacterControl.h"

namespace game {

namespace {

constexpr float kLootButtonHold = 0.3f;  // s the loot button stays up after the last contact

}  // namespace

bool UsableTrigger::OfferAndBeginUse(CharacterControl& character, const std::function<void()>& beforeUse) {
    character.Fields.LootTime = engine::Time::time() + kLootButtonHold;
    if (!character.SetPendingUsableObject(this) || !character.Flags.LootEvent) return false;
    // Cleared before the use is tried, so a press is spent even when UseObject refuses and cannot
    // start another use.
    character.Flags.LootEvent = false;
    if (beforeUse) beforeUse();
    if (!character.UseObject(*this)) return false;
    m_userState.NeedFacing = false;
    m_currentUser = &character;
    return true;
}

}  // namespace game
