/*
 * Hands out cast ids from one counter, which volleys and swings share.
 */
#include "game/combat/CastIds.h"

#include <limits>

namespace game {

int CastIds::Next() {
    // Wraps to 1, because ForSwing reads 0 as no id yet.
    s_last = s_last == std::numeric_limits<int>::max() ? 1 : s_last + 1;
    return s_last;
}

int CastIds::ForSwing(int weaponId, std::int64_t frame) {
    Swing& swing = s_swings[weaponId];
    if (swing.id == 0 || swing.frame != frame) swing = Swing{frame, Next()};
    return swing.id;
}

void CastIds::ForgetSwings() {
    s_swings.clear();
}

}  // namespace game
