/*
 * Keeps one process-wide table of layer names, filled with the engine's own at first use, and
 * translates between names, indices and bit masks. An empty string marks an unnamed layer, and
 * SetLayerName keeps non-empty names unique so that a lookup has one answer.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

LayerNames EngineLayerNames() {
    LayerNames names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[LayerMask::kIgnoreRaycastLayer] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

LayerNames& Names() {
    static LayerNames names = EngineLayerNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer, which is 3 in the
    // engine's own table. It also lets SetLayerName clear several layers without reporting a
    // duplicate.
    if (name.empty()) return -1;
    const LayerNames& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[layer] == name) return layer;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask::GetMask: no layer is named '{}'; it adds nothing to the mask", name);
            continue;
        }
        // The shift is unsigned so that layer 31 can use the top bit. "Default" and "Water" give 1
        // | 16 = 17.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask::SetLayerName: layer {} is outside 0..{}; '{}' not set", layer, kLayerCount - 1,
                   name);
        return false;
    }
    const int holder = NameToLayer(name);
    // A layer may be given the name it already has.
    if (holder >= 0 && holder != layer) {
        Log::Error("LayerMask::SetLayerName: '{}' already names layer {}; layer {} keeps its name", name,
                   holder, layer);
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

void LayerMask::ResetLayerNames() {
    Names() = EngineLayerNames();
}

}  // namespace engine
