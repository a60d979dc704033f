/*
 * Moves two rects once per frame in LateUpdate, from the level player's MoveVector and the screen
 * point where the move touch began. While the player steers, both rects are set outright;
 * otherwise Recenter steps each toward zero. Nothing is remembered between frames but the rects'
 * own anchoredPosition, so a glide starts from wherever steering left them.
 */
#include "game/ui/MovementPad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/LevelPlayer.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"

namespace game {

void MovementPad::Fields(engine::FieldTable<MovementPad>& t) {
    t.Add("AnchorDummyPosition", &MovementPad::AnchorDummyPosition);
    t.Add("PadCenter", &MovementPad::PadCenter);
    t.Add("Range", &MovementPad::Range).Min(0.0f);
    t.Add("RecenterSpeed", &MovementPad::RecenterSpeed).Min(0.0f);
}

engine::Vector2 MovementPad::LocalPosition(const engine::RectTransform& rect) {
    const engine::RectTransform* parent = rect.parentRect();
    return parent != nullptr ? rect.placement().PivotInParent(parent->rect()) : rect.anchoredPosition;
}

// Shifts anchoredPosition by the missing distance, so the anchors need not be known: with the
// pivot at 30, a target of 50 and anchoredPosition.x at -10, x becomes 10.
void MovementPad::SetLocalPosition(engine::RectTransform& rect, engine::Vector2 local) {
    rect.anchoredPosition += local - LocalPosition(rect);
}

// MoveTowards stops at the target, so a large step cannot overshoot: with a step of 32, a distance
// of 100 shrinks to 68, 36, 4 and then 0.
void MovementPad::Recenter(engine::RectTransform* rect, float step) {
    if (rect == nullptr) return;
    SetLocalPosition(*rect,
                     engine::Vector2::MoveTowards(LocalPosition(*rect), engine::Vector2::Zero(), step));
}

void MovementPad::LateUpdate() {
    auto* pad = GetComponent<engine::RectTransform>();
    const CharacterControl* player = Provider<ILevelStatus>::Get() != nullptr ? FindLevelPlayer() : nullptr;
    if (player != nullptr && !(player->MoveVector == engine::Vector3::Zero()) && player->IsMovingInput()) {
        const engine::Vector2 start = player->ControllerInput.MoveStartPosition;
        engine::Vector2 local = engine::Vector2::Zero();
        // A start of exactly zero counts as no touch point, and the pad then goes to its home
        // position.
        if (!(start == engine::Vector2::Zero()) && AnchorDummyPosition)
            AnchorDummyPosition->ScreenToLocal(start, local);
        if (pad != nullptr) SetLocalPosition(*pad, local);
        const engine::Vector2 lean(player->MoveVector.x, player->MoveVector.z);
        // The ground axes x and z become the knob's x and y. Clamping shortens long vectors only:
        // with Range 100, (1, 1) gives about (70.7, 70.7) and (0.5, 0) gives (50, 0).
        if (engine::RectTransform* knob = PadCenter.Get())
            SetLocalPosition(*knob, engine::Vector2::ClampMagnitude(lean, 1.0f) * Range);
        return;
    }
    // Unscaled time keeps the glide running while the game's time is slowed or stopped.
    const float step = RecenterSpeed * engine::Time::UnscaledDeltaTime();
    Recenter(pad, step);
    Recenter(PadCenter.Get(), step);
}

}  // namespace game
