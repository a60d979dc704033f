/*
 * Gives the engine's layers the game's names from a fixed table, so that lookups by name, such as
 * those in LayerMasks::Build, find the numbers of Layers.
 */
#include "game/core/Layers.h"

#include <string_view>
#include <utility>

#include "engine/physics/LayerMask.h"

namespace game {

void NameGameLayers() {
    // A value added to Layers needs a row here too, or this function leaves that layer unnamed.
    static constexpr std::pair<Layers, std::string_view> kNames[] = {
        {Layers::Weapon, "Weapon"},
        {Layers::Metal, "Metal"},
        {Layers::Floor, "Floor"},
        {Layers::Wood, "Wood"},
        {Layers::GroundOuter, "GroundOuter"},
        {Layers::Props, "Props"},
        {Layers::Hulk, "Hulk"},
        {Layers::AI, "AI"},
        {Layers::Pickable, "Pickable"},
        {Layers::UI3D, "UI3D"},
        {Layers::Mech, "Mech"},
    };
    for (const auto& [layer, name] : kNames) {
        const int number = static_cast<int>(layer);
        if (engine::LayerMask::LayerToName(number) != name)
            engine::LayerMask::SetLayerName(number, std::string(name));
    }
}

}  // namespace game
