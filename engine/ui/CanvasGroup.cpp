/*
 * Combines the canvas groups that apply to an object by walking from it up to the root. Two nested
 * alphas of 0.5 give 0.25, and a flag turned off by one group stays off.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

GroupEffect CanvasGroup::EffectFor(const GameObject& object) {
    GroupEffect effect;
    std::vector<CanvasGroup*> groups;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        t->gameObject().GetComponents<CanvasGroup>(groups);
        bool stop = false;
        for (const CanvasGroup* group : groups) {
            if (!group->enabled()) continue;
            effect.alpha *= Mathf::Clamp01(group->alpha);
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Checked after the whole object, so its other groups still count.
        if (stop) break;
    }
    return effect;
}

}  // namespace engine
