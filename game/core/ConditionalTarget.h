#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Switches `behaviour` on or off when set, else `owner`'s own object; only when it differs.
inline void SetConditionalTarget(engine::Behaviour& owner, engine::Behaviour* behaviour, bool on) {
    if (behaviour != nullptr) {
        if (behaviour->enabled() != on) behaviour->SetEnabled(on);
    } else if (owner.gameObject().activeSelf() != on) {
        owner.gameObject().SetActive(on);
    }
}

}  // namespace game
