/*
 * Decides whether an attachment shows, testing body gender first, then its own armour, then the
 * list.
 */
#include "game/characters/ArmorAttachment.h"

#include <algorithm>

namespace game {

namespace {

// Compares ids, so separate objects of one template match; null matches nothing, not even null.
bool SameTemplate(const game::Item* a, const game::Item* b) {
    return a != nullptr && b != nullptr && a->id == b->id;
}

}  // namespace

bool ArmorAttachment::ShowsWith(const game::Item* armor, game::Gender gender) const {
    if (Gender != game::Gender::Any && Gender != gender) return false;
    if (SameTemplate(Armor.get(), armor)) return true;
    if (!Any) return false;
    return ArmorList.empty() || std::any_of(ArmorList.begin(), ArmorList.end(), [armor](const auto& listed) {
               return SameTemplate(listed.get(), armor);
           });
}

}  // namespace game
