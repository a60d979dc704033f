#pragma once

#include <string_view>

namespace engine {

// What a layer of an animator is playing. All zero (and IsName/IsTag false for every name) when nothing is.
struct AnimatorStateInfo {
    int shortNameHash = 0;  // Animator::StringToHash of the state's name
    int fullPathHash = 0;   // of "Layer.State"
    int tagHash = 0;        // of the state's tag
    // Passes played: the fraction is the position in the current pass, the whole part the passes completed.
    // A one-shot state holds its last pose and keeps counting past 1.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // s of one pass at speed 1
    float speed =
        0.0f;  // the state's speed times its speed parameter (the animator's own speed not included)
    bool loop = false;
    bool valid = false;  // false when the layer plays nothing

    // True when `name` is the state's short name or its "Layer.State" path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

}  // namespace engine
