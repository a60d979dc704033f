/*
 * Opens and closes a window by flipping isOn, while Update moves the alpha towards the matching
 * end.
 */
#include "platform/widgets/WidgetWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace platform {

void WidgetWindow::Open() {
    if (isOn) return;
    isOn = true;
    engine::CanvasGroup* group = Group();
    if (!gameObject().activeSelf()) {
        // Only an inactive window starts from 0; one reopened while still fading out carries on
        // from its current alpha.
        if (group != nullptr) group->alpha = 0.0f;
        gameObject().SetActive(true);
    }
    if (group != nullptr) {
        group->blocksRaycasts = true;
        if (!(fadeTime > 0.0f)) group->alpha = 1.0f;
    }
}

void WidgetWindow::Close() {
    if (!isOn) return;
    isOn = false;
    engine::CanvasGroup* group = Group();
    if (group != nullptr) group->blocksRaycasts = false;
    // Without a group Update returns early, so the object has to be deactivated here.
    if (group == nullptr || !(fadeTime > 0.0f)) gameObject().SetActive(false);
}

void WidgetWindow::Update() {
    engine::CanvasGroup* group = Group();
    if (group == nullptr) return;
    const float step = fadeTime > 0.0f ? engine::Time::UnscaledDeltaTime() / fadeTime : 1.0f;
    group->alpha = engine::Mathf::MoveTowards(group->alpha, isOn ? 1.0f : 0.0f, step);
    if (!isOn && group->alpha <= 0.0f) gameObject().SetActive(false);
}

}  // namespace platform
