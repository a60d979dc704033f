#include "game/core/ParticleFXType.h"

namespace game {

std::string_view ParticleFXTypeName(ParticleFXType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= kParticleFXTypeCount) return {};
    // The entries are listed in value order, from None = 0.
    return EnumEntries(type)[static_cast<std::size_t>(index)].name;
}

}  // namespace game
