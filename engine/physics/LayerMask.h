#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 physics layers (0..31) and their names. A GameObject's layer decides which queries see its colliders
// (a mask has bit 1 << layer set) and, through Physics' layer matrix, what its colliders collide with.
// The engine names layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the
// project names the others at start-up with SetLayerName.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;

    // The layer named `name` (exact, case-sensitive), or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of `layer`; empty for an unnamed layer or one outside 0..31.
    static const std::string& LayerToName(int layer);
    // The mask with the bit of every named layer set. An unknown name adds nothing and is logged as a
    // warning.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    template <class... Names>
    static int GetMask(const Names&... layerNames) {
        return GetMask({std::string_view(layerNames)...});
    }

    // Names (or, with an empty name, unnames) a layer. A layer outside 0..31, or a name already held by
    // another layer, is refused with an error log and changes nothing.
    static bool SetLayerName(int layer, std::string name);
    // Back to the engine's own names only.
    static void ResetLayerNames();
};

}  // namespace engine
