#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Marks the object that holds the level's navigation surfaces; the level generator bakes those.
class NavmeshRoot final : public engine::Behaviour {
public:
    // The first active one in the loaded scenes, searched at every call (nothing cached); nullptr when none.
    static NavmeshRoot* instance() { return FindObjectOfType<NavmeshRoot>(false); }
};

}  // namespace game
