#pragma once

namespace game {

// Which action uses an item: none, the heal button or the use button.
enum class ItemUseTrigger {
    None = 0,
    Heal = 1,
    Use = 2,
};

}  // namespace game
