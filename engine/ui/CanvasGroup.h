#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// What the canvas groups on an object and its parents add up to.
struct GroupEffect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Fades, disables or lets clicks through a whole subtree. Groups multiply their alpha and combine their flags
// with those of the groups above, up to one with ignoreParentGroups. A disabled group has no effect.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;          // 0..1
    bool interactable = true;    // false: selectables below do not react
    bool blocksRaycasts = true;  // false: graphics below are not hit by the UI ray cast
    bool ignoreParentGroups = false;

    // The effect of the enabled groups on `object` (itself included) and its parents.
    static GroupEffect EffectFor(const GameObject& object);
};

}  // namespace engine
