/*
 * Moves Alpha towards 0 or maxAlpha frame by frame and copies it to the target chosen by FadeType.
 * Fade, FadeIn and FadeOut lead to Begin, which sets up the running fade; LateUpdate advances it
 * and calls Complete once the target is reached. Alpha is the working value: it is read from the
 * target once, before the first fade, and not read back afterwards.
 */
#include "game/ui/FadeAlpha.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

void FadeAlpha::Fields(engine::FieldTable<FadeAlpha>& f) {
    f.Add("FadeInTime", &FadeAlpha::FadeInTime).Min(0.0f);
    f.Add("FadeOutTime", &FadeAlpha::FadeOutTime).Min(0.0f);
    f.Add("FadeType", &FadeAlpha::FadeType);
    f.Add("Text", &FadeAlpha::Text);
    f.Add("TextMesh", &FadeAlpha::TextMesh);
    f.Add("Image", &FadeAlpha::Image);
    f.Add("CanvasGroup", &FadeAlpha::CanvasGroup);
    f.Add("IgnoreActiveInHierarchy", &FadeAlpha::IgnoreActiveInHierarchy);
    f.Add("maxAlpha", &FadeAlpha::maxAlpha).Min(0.0f).Max(1.0f);
}

void FadeAlpha::Start() {
    TakeAlphaFromTarget();
}

void FadeAlpha::TakeAlphaFromTarget() {
    // A fade can begin before Start has run; the flag keeps that later Start from resetting Alpha
    // mid-fade. With several handles set, TextMesh wins over Text and Text over Image; a canvas
    // group then replaces Alpha but not color.
    if (m_targetRead) return;
    m_targetRead = true;
    if (const engine::Image* image = Image.Get()) color = image->color;
    if (const engine::Text* text = Text.Get()) color = text->color;
    if (const engine::TextMesh* label = TextMesh.Get()) color = label->color;
    if (Image || Text || TextMesh) Alpha = color.a;
    if (FadeType == FadeAlphaType::CanvasGroup) {
        if (!CanvasGroup) CanvasGroup = GetComponentInParent<engine::CanvasGroup>(true);
        if (const engine::CanvasGroup* group = CanvasGroup.Get()) Alpha = group->alpha;
    }
}

void FadeAlpha::Fade(bool fadeIn, Action startAction, Action endAction, float time,
                     ActivateFlag setActiveState) {
    // Stored before Begin, which reads it, and kept for later direct calls of FadeIn and FadeOut.
    Active = setActiveState;
    if (fadeIn) {
        FadeIn(std::move(startAction), std::move(endAction), time);
    } else {
        FadeOut(std::move(startAction), std::move(endAction), time);
    }
}

void FadeAlpha::FadeIn(Action startAction, Action endAction, float time) {
    Begin(true, std::move(startAction), std::move(endAction), time);
}

void FadeAlpha::FadeOut(Action startAction, Action endAction, float time) {
    Begin(false, std::move(startAction), std::move(endAction), time);
}

void FadeAlpha::Begin(bool fadeIn, Action startAction, Action endAction, float time) {
    if (!gameObject().activeInHierarchy() && !IgnoreActiveInHierarchy) return;
    TakeAlphaFromTarget();
    LastFade = fadeIn;
    if (fadeIn && Active == ActivateFlag::Enable) gameObject().SetActive(true);
    // Runs before the new fade's state is written, so a fade begun inside the start action is
    // replaced by this one.
    if (startAction) startAction();
    m_endAction = std::move(endAction);
    IsFading = true;
    fadeDirection = fadeIn ? 1 : -1;
    customTime = time;
    t = 0.0f;
}

void FadeAlpha::LateUpdate() {
    if (!IsFading) return;
    const float length = customTime > 0.0f ? customTime : fadeDirection < 0 ? FadeOutTime : FadeInTime;
    t += engine::Time::UnscaledDeltaTime();
    // k is applied to the distance still left, so the fade is not linear: from 0 to 1 with k at
    // 0.25, 0.5 and 0.75, Alpha becomes 0.25, 0.625 and about 0.906. A length of 0 gives k = 1 at
    // once.
    const float k = length > 0.0f ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
    const float target = fadeDirection < 0 ? 0.0f : maxAlpha;
    // Tested before the step, so completion comes one LateUpdate after the target was written. The
    // negated comparisons also end a fade whose Alpha is NaN.
    const bool reached = fadeDirection < 0 ? !(Alpha > 0.0f) : !(Alpha < maxAlpha);
    if (reached) return Complete(target);
    // The last step lands on the target itself, so that rounding never leaves a fade short of it.
    WriteAlpha(k >= 1.0f ? target : Alpha + k * (target - Alpha));
}

void FadeAlpha::Complete(float alpha) {
    // Cleared before the end action runs; clearing it afterwards would stop a fade that the action
    // has just started.
    IsFading = false;
    WriteAlpha(alpha);
    if (fadeDirection < 0 && Active == ActivateFlag::Disable) gameObject().SetActive(false);
    const Action endAction = m_endAction;  // the action may start the next fade
    if (endAction) endAction();
}

void FadeAlpha::WriteAlpha(float alpha) {
    Alpha = alpha;
    color.a = alpha;
    switch (FadeType) {
        case FadeAlphaType::Image:
            if (engine::Image* image = Image.Get()) image->color.a = alpha;
            break;
        case FadeAlphaType::Text:
            if (engine::Text* text = Text.Get()) text->color.a = alpha;
            break;
        case FadeAlphaType::CanvasGroup:
            if (engine::CanvasGroup* group = CanvasGroup.Get()) {
                group->alpha = alpha;
                group->blocksRaycasts = alpha >= 1.0f;
            }
            break;
        case FadeAlphaType::TextMesh:
            if (engine::TextMesh* label = TextMesh.Get()) label->color.a = alpha;
            break;
        // Nothing is drawn, but Alpha still advances, so the end action runs on time.
        case FadeAlphaType::None:
            break;
    }
}

}  // namespace game
