#pragma once

#include "engine/core/Handle.h"
#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskFields.h"

namespace game {

class UIElementController;

// Flow action: shows or hides an interface panel through its UIElementController, when its visibility is
// unset or differs from `visible`. It answers failure (so a selector goes on to its next child) unless
// AlwaysSuccess.
class SetVisible final : public platform::Action {
public:
    platform::SharedGameObject targetSceneObject;  // empty: the tree's own object
    platform::SharedBool visible;
    bool AlwaysSuccess = false;
    engine::Handle<UIElementController> controller;  // found on the target when the task starts

    static void Fields(platform::TaskFields<SetVisible>& f);

    void OnReset() override;
    void OnStart() override;
    platform::TaskStatus OnUpdate() override;

private:
    bool m_reported = false;
};

}  // namespace game
