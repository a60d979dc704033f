/*
 * Looks the panel controller up at each start of the task and brings its visibility in line on
 * each tick. The answer depends on AlwaysSuccess alone, not on whether a panel was found or
 * changed.
 */
#include "game/level/SetVisible.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/UIElementController.h"
#include "platform/bt/BehaviorTree.h"

namespace game {

void SetVisible::Fields(platform::TaskFields<SetVisible>& f) {
    f.Add("targetSceneObject", &SetVisible::targetSceneObject).Add("visible", &SetVisible::visible);
    f.Add("AlwaysSuccess", &SetVisible::AlwaysSuccess);
}

void SetVisible::OnReset() {
    targetSceneObject.SetValue({});
    visible.SetValue(false);
}

void SetVisible::OnStart() {
    engine::GameObject* target = targetSceneObject.Value().Get();
    if (target == nullptr) target = &gameObject();
    controller = target->GetComponent<UIElementController>();
    // The lookup is repeated at every start, but a missing controller is logged once per task.
    if (!controller && !m_reported) {
        engine::Log::Error("Game flow '{}': task '{}' finds no UIElementController on '{}'",
                           tree().gameObject().name(), name(), target->name());
        m_reported = true;
    }
}

platform::TaskStatus SetVisible::OnUpdate() {
    // An unset IsVisible differs from false too, so a first request to hide still reaches the
    // panel.
    if (UIElementController* panel = controller.Get();
        panel != nullptr && panel->IsVisible != visible.Value())
        panel->SetVisible(visible.Value());
    return AlwaysSuccess ? platform::TaskStatus::Success : platform::TaskStatus::Failure;
}

}  // namespace game
