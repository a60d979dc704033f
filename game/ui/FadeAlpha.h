#pragma once

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// What a fade drives; stored as these numbers.
enum class FadeAlphaType { None = 0, Image = 1, CanvasGroup = 2, Text = 3, TextMesh = 4 };

// What a fade does to its object's active state; stored as these numbers.
enum class ActivateFlag { Nothing = -1, Disable = 0, Enable = 1 };

// Fades the alpha of an image, label, 3D label or canvas group in or out over real time, so interface panels
// fade while the game is paused. A new fade replaces the running one.
class FadeAlpha final : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    float FadeInTime = 0.0f;       // seconds of a fade-in given no time of its own
    float FadeOutTime = 0.0f;      // seconds of a fade-out given no time of its own
    std::optional<bool> LastFade;  // direction of the last fade started: true in, false out
    FadeAlphaType FadeType = FadeAlphaType::None;
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::TextMesh> TextMesh;
    engine::Handle<engine::Image> Image;
    engine::Handle<engine::CanvasGroup> CanvasGroup;  // found among the parents when empty
    bool IsFading = false;
    bool IgnoreActiveInHierarchy = false;  // fades may start while the object is inactive
    float maxAlpha = 1.0f;                 // alpha of a completed fade-in
    float Alpha = 1.0f;                    // taken from the target when the fader starts
    ActivateFlag Active = ActivateFlag::Nothing;
    float customTime = 0.0f;  // length of the running fade; 0: FadeInTime or FadeOutTime
    int fadeDirection = 0;    // 1 in, -1 out
    float t = 0.0f;           // real seconds into the running fade
    engine::Color color = engine::Color::White();

    static void Fields(engine::FieldTable<FadeAlpha>& f);

    void Start() override;
    void LateUpdate() override;

    // Stores setActiveState in Active, then fades in or out.
    void Fade(bool fadeIn, Action startAction = {}, Action endAction = {}, float time = 0.0f,
              ActivateFlag setActiveState = ActivateFlag::Nothing);
    // Refused, without effect, while the object is inactive in the hierarchy (unless
    // IgnoreActiveInHierarchy). A fade-in activates the object first when Active is Enable; a completed
    // fade-out deactivates it when Active is Disable. The start action runs at once, the end action when the
    // fade completes.
    void FadeIn(Action startAction = {}, Action endAction = {}, float time = 0.0f);
    void FadeOut(Action startAction = {}, Action endAction = {}, float time = 0.0f);
    // Stops the running fade at the current alpha.
    void CancelFade() { IsFading = false; }
    void ExecuteAlways() { IgnoreActiveInHierarchy = true; }

private:
    void TakeAlphaFromTarget();
    void Begin(bool fadeIn, Action startAction, Action endAction, float time);
    void Complete(float alpha);
    // Writes the alpha to the target (a canvas group also blocks ray casts exactly at full alpha).
    void WriteAlpha(float alpha);

    Action m_endAction;
    bool m_targetRead = false;
};

}  // namespace game
