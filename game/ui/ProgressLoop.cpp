/*
 * Caches the UIElementController of its own object on Awake; without one it logs an error and the
 * handle stays empty.
 */
#include "game/ui/ProgressLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void ProgressLoop::Awake() {
    UIController = GetComponent<UIElementController>();
    if (!UIController)
        engine::Log::Error("ProgressLoop on '{}': no UIElementController on the object; it cannot be shown",
                           gameObject().name());
}

}  // namespace game
