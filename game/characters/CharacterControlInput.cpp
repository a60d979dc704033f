/*
 * Turns touches, the mouse, the keys and the gamepad into a walk destination, a look delta or a
 * scope movement for the player's character. UpdateInput is the entry: it first settles whether
 * input is taken at all, then lets the devices claim MoveFinger and LookFinger, where -1 means
 * free. Drags pass through MoveFromStart or LookDrag, and both divert to ScopeDrag while a scope
 * is active. When no move finger is held after the devices have been read, the destination falls
 * back to the tapped point or to the character's own position.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/IHudInput.h"
#include "game/characters/WeaponControl.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr float kMoveScale = 1.6f;   // m ahead of the character a drag asks for
constexpr int kMouseMoveFinger = 1;  // the middle button
constexpr int kMouseLookFinger = 2;  // the left button
// A separate id lets ReadMouse and ReadKeyboardAndGamepad each release their own hold on
// MoveFinger without dropping the other's.
constexpr int kKeyboardFinger = 3;   // the movement keys and the gamepad's left stick
constexpr float kTapSeconds = 0.3f;  // a touch lifted sooner, and moved less, is a tap
constexpr float kTapPixels = 12.0f;
constexpr float kTapArrival = 0.5f;  // m from the tapped point at which the walk ends
// A gamepad's right stick held fully over looks like a drag of this many pixels a second.
constexpr float kStickLookPixelsPerSecond = 600.0f;
// Compared with a squared length, so it stands for about 0.00001 pixel.
constexpr float kNoScopeSample = 1e-10f;  // a scope sample this near zero means the drag starts here

}  // namespace

void CharacterControl::UpdateInput() {
    // Disabled input returns before the stop below, so a path in progress and the held fingers
    // stay as they are.
    if (!IsPlayer() || Flags.IsInputDisabled) return;
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    IHudInput* hud = Provider<IHudInput>::Get();
    const float now = engine::Time::time();
    // A missing level status counts as not playing and blocks input, while a missing HUD does not.
    const bool taken = level != nullptr && level->IsPlaying() && !IsDialogActive() && !IsDead() &&
                       now >= Timings.koTime && (hud == nullptr || !hud->IsInputControlTaken());
    engine::NavMeshAgent* agent = NavMeshAgent.Get();
    if (!taken) {
        if (agent != nullptr && agent->isOnNavMesh()) {
            agent->ResetPath();
            agent->isStopped = true;
        }
        StopAllMovement();
        ReleaseAllFingers();
        // Forgotten here, so that the character does not resume an old walk once input is taken
        // again.
        m_hasTapTarget = false;
        SetDestination(engine::Vector3::Zero());
        return;
    }
    // The stop above lasts only while the input is not taken.
    if (agent != nullptr && agent->isStopped) agent->isStopped = false;
    // ReleaseAllFingers leaves ScopeMoveLook set, and ReadTouches ignores the look finger while it
    // is. Clearing it here, before the touches are read, keeps looking possible.
    if (ControllerInput.MoveFinger < 0) ControllerInput.ScopeMoveLook = false;
    if (engine::Input::touchSupported()) {
        if (hud != nullptr) hud->UpdateJoystick(*this);
        ReadTouches(now);
    } else {
        ReadMouse(now);
    }
    // Read after the pointer devices, because the keys give way to a move finger that is already
    // held.
    ReadKeyboardAndGamepad();
    ReadLookStick();
    // A held move finger owns the destination, so the fallback below must not overwrite it.
    if (ControllerInput.MoveFinger >= 0) return;
    // No finger, button or key steers: walk on to a tapped point, else stand, so that steering never keeps
    // an old move.
    if (m_hasTapTarget && engine::Vector3::Distance(transform().position(), m_tapTarget) <= kTapArrival)
        m_hasTapTarget = false;
    SetDestination(m_hasTapTarget ? m_tapTarget : transform().position());
}

void CharacterControl::ReleaseAllFingers() {
    ControllerInput.MoveFinger = -1;
    ControllerInput.LookFinger = -1;
}

void CharacterControl::ReadTouches(float now) {
    PlayerControllerInput& input = ControllerInput;
    const float width = static_cast<float>(engine::Screen::width());
    for (const engine::Touch& touch : engine::Input::touches()) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                // A touch on the display's controls is theirs: it neither walks nor looks.
                if (engine::EventSystem::Get().IsPointerOverGameObject(touch.fingerId)) break;
                // The left half of the screen moves and the right half looks: on a 1000 pixel
                // screen x = 499 moves and x = 500 looks. A second touch in a half whose finger is
                // taken is ignored.
                if (input.MoveFinger < 0 && touch.position.x < width / 2.0f) {
                    input.MoveFinger = touch.fingerId;
                    input.MoveStartPosition = touch.position;
                    Timings.holdInputStart = now;
                    const WeaponControl* weapon = Weapon.Get();
                    const bool upper = touch.position.y > static_cast<float>(engine::Screen::height()) / 2.0f;
                    // A move touch that starts in the upper half with the scope up aims instead of
                    // walking, and the look finger has no effect for as long as it lasts.
                    input.ScopeMoveLook =
                        upper && weapon != nullptr && weapon->HasScope && weapon->IsScopeActive;
                    // Zero marks that no sample exists yet, so ScopeDrag starts from the next
                    // point instead of jumping there from the last drag's end.
                    if (input.ScopeMoveLook) input.ScopePosition = engine::Vector2::Zero();
                    // Kept apart from MoveStartPosition, which MoveFromStart moves along with the
                    // finger under manual aim. The tap test needs the place where the touch really
                    // began.
                    m_touchStart = touch.position;
                } else if (input.LookFinger < 0 && touch.position.x >= width / 2.0f) {
                    input.LookFinger = touch.fingerId;
                    input.LookStartPosition = touch.position;
                    input.ScopePosition = engine::Vector2::Zero();
                    m_lookTouchStart = touch.position;
                    m_lookTouchTime = now;
                }
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                if (touch.fingerId == input.MoveFinger) {
                    m_hasTapTarget = false;
                    MoveFromStart(input.MoveStartPosition, touch.position);
                } else if (touch.fingerId == input.LookFinger && !input.ScopeMoveLook) {
                    // The returned point becomes the next start, so each look delta covers just
                    // the movement since the last one.
                    input.LookStartPosition = LookDrag(input.LookStartPosition, touch.position);
                }
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                // Only the finger that lifted is released; the other keeps moving or looking.
                if (touch.fingerId == input.MoveFinger) {
                    // Only the time and the two end points count: a touch lifted after 0.2 s and 5
                    // pixels from its start is a tap, one lifted after 0.4 s is not.
                    if (now - Timings.holdInputStart <= kTapSeconds &&
                        engine::Vector2::Distance(touch.position, m_touchStart) <= kTapPixels)
                        WalkToScreenPoint(touch.position);
                    // Must follow the tap test, which still needs the time at which the touch
                    // began.
                    Timings.holdInputStart = now;
                    input.MoveFinger = -1;
                    input.ScopeMoveLook = false;
                } else if (touch.fingerId == input.LookFinger) {
                    if (now - m_lookTouchTime <= kTapSeconds &&
                        engine::Vector2::Distance(touch.position, m_lookTouchStart) <= kTapPixels)
                        WalkToScreenPoint(touch.position);
                    input.LookFinger = -1;
                }
                break;
        }
    }
}

// Polls the buttons and records them as finger ids, so that the rest of the input code handles a
// mouse drag like a touch drag.
void CharacterControl::ReadMouse(float now) {
    PlayerControllerInput& input = ControllerInput;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(2)) {
        Timings.holdInputStart = now;
        input.MoveStartPosition = mouse;
        // Both drags share one scope sample, so a new drag resets it only when the other is not
        // running.
        if (input.LookFinger < 0) input.ScopePosition = engine::Vector2::Zero();
    } else if (!engine::Input::GetMouseButton(2)) {
        input.MoveStartPosition = engine::Vector2::Zero();
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // Set before the drag below is handled, so the first frame of a look yields a zero delta.
        input.LookStartPosition = mouse;
        if (input.MoveFinger < 0) input.ScopePosition = engine::Vector2::Zero();
    }
    if (engine::Input::GetMouseButtonUp(0)) Timings.holdInputEnd = now;
    if (engine::Input::GetMouseButton(1)) {
        // Refilled in each frame in which the right button is down, so the count stays full until
        // it is let go.
        if (const WeaponControl* weapon = Weapon.Get()) Fields.ManualFireShots = weapon->ManualFireShots;
    }
    if (engine::Input::GetMouseButton(0)) {
        input.LookStartPosition = LookDrag(input.LookStartPosition, mouse);
        input.LookFinger = kMouseLookFinger;
    } else {
        input.LookFinger = -1;
    }
    if (engine::Input::GetMouseButton(2)) {
        input.MoveFinger = kMouseMoveFinger;
        m_hasTapTarget = false;
        MoveFromStart(input.MoveStartPosition, mouse);
    } else {
        if (IHudInput* hud = Provider<IHudInput>::Get()) hud->UpdateJoystick(*this);
        // Releases the mouse's own hold only; a hold by the keys has another id and survives.
        if (input.MoveFinger == kMouseMoveFinger) input.MoveFinger = -1;
    }
}

// The keys and the stick act as one more move finger: a destination 1.6 m ahead in the camera-relative
// direction they point, like a drag.
void CharacterControl::ReadKeyboardAndGamepad() {
    PlayerControllerInput& input = ControllerInput;
    const float h = engine::Input::GetAxisRaw("Horizontal");
    const float v = engine::Input::GetAxisRaw("Vertical");
    const bool held = std::fabs(h) > 0.0f || std::fabs(v) > 0.0f;
    if (!held) {
        if (input.MoveFinger == kKeyboardFinger) input.MoveFinger = -1;
        return;
    }
    if (input.MoveFinger >= 0 && input.MoveFinger != kKeyboardFinger) return;  // a finger steers already
    input.MoveFinger = kKeyboardFinger;
    m_hasTapTarget = false;
    // Normalizing keeps diagonals from reaching farther: (1, 1) becomes about (0.71, 0.71), so the
    // point lies 1.6 m ahead and not 2.26 m. A half-tilted stick asks for the full distance too.
    const engine::Vector2 d = engine::Vector2(h, v).Normalized();
    SetDestination(transform().position() + CameraDirection(d.y, d.x, kMoveScale));
}

// The look stick acts as a look drag, on real time, while no finger or button looks.
void CharacterControl::ReadLookStick() {
    if (ControllerInput.LookFinger >= 0) return;
    const float x = engine::Input::GetAxis("Look X");
    const float y = engine::Input::GetAxis("Look Y");
    if (x == 0.0f && y == 0.0f) return;
    // At 60 frames a second a fully held stick gives 600 / 60 = 10 pixels a frame.
    const float pixels = kStickLookPixelsPerSecond * engine::Time::UnscaledDeltaTime();
    if (const WeaponControl* weapon = Weapon.Get();
        weapon != nullptr && weapon->HasScope && weapon->IsScopeActive) {
        UpdateScope(x * pixels, y * pixels);  // the stick gives the drag itself, not a point
        return;
    }
    // Starting from zero makes the delta equal the stick's own movement; the returned point is of
    // no use here.
    LookDrag(engine::Vector2::Zero(), engine::Vector2(x, y) * pixels);
}

// Where the drag started decides what it does: from the upper half it moves an active scope or,
// with manual aim, turns the look; otherwise it walks.
void CharacterControl::MoveFromStart(const engine::Vector2& start, const engine::Vector2& touch) {
    const WeaponControl* weapon = Weapon.Get();
    const bool upper = start.y > static_cast<float>(engine::Screen::height()) / 2.0f;
    if (upper && weapon != nullptr && weapon->HasScope && weapon->IsScopeActive) {
        ScopeDrag(touch);
        return;
    }
    if (Flags.ManualAim && upper) {
        ControllerInput.MoveStartPosition = LookDrag(start, touch);
        return;
    }
    engine::Vector2 d = start - touch;
    if (d.SqrMagnitude() > 9.0f) d = d.Normalized() * 3.0f;
    // The result is a unit vector or zero, so just the drag's direction matters: 5 pixels and 200
    // pixels both ask for a point 1.6 m away, and no movement asks for the current position.
    d = d.Magnitude() > 0.00001f ? d / d.Magnitude() : engine::Vector2::Zero();
    // The vector runs from touch to start, hence the minus signs: an upward drag gives d = (0, -1)
    // and so forward = 1.
    SetDestination(transform().position() + CameraDirection(-d.y, -d.x, kMoveScale));
}

// Returns the touch point for the caller to store as its next start; without that the same
// movement would be counted again.
engine::Vector2 CharacterControl::LookDrag(const engine::Vector2& start, const engine::Vector2& touch) {
    if (const WeaponControl* weapon = Weapon.Get();
        weapon != nullptr && weapon->HasScope && weapon->IsScopeActive) {
        ScopeDrag(touch);
        return touch;
    }
    Timings.lookRotation = engine::Time::time();
    // Vertical movement goes into x and horizontal, reversed, into y: a drag from (100, 100) to
    // (110, 104) gives (4, -10, 0). The value replaces the last delta and does not add to it.
    Fields.lookDelta = engine::Vector3(touch.y - start.y, start.x - touch.x, 0.0f);
    return touch;
}

// Turns absolute points into steps: after a reset the point (400, 300) gives (0, 0), and then
// (405, 300) gives (5, 0).
void CharacterControl::ScopeDrag(const engine::Vector2& point) {
    engine::Vector2& last = ControllerInput.ScopePosition;
    const engine::Vector2 previous = last.SqrMagnitude() < kNoScopeSample ? point : last;
    last = point;
    UpdateScope(point.x - previous.x, point.y - previous.y);
}

// A tap walks the player to the ground point under it, when the navigation mesh reaches there.
void CharacterControl::WalkToScreenPoint(const engine::Vector2& screenPoint) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, 500.0f, engine::Physics::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    engine::NavMeshHit meshHit;
    // A ground point with no mesh within 1.5 m is ignored, and an earlier tapped target then stays
    // in force.
    if (!engine::NavMesh::SamplePosition(hit.point, meshHit, 1.5f, engine::NavMesh::AllAreas)) return;
    m_tapTarget = meshHit.position;
    // Sets the target only; UpdateInput makes it the destination once no move finger is held.
    m_hasTapTarget = true;
    engine::Log::Info("player '{}' walks to the tapped point ({:.2f}, {:.2f}, {:.2f})", gameObject().name(),
                      m_tapTarget.x, m_tapTarget.y, m_tapTarget.z);
}

}  // namespace game
