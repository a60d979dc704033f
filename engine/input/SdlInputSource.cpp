/*
 * Collects SDL events between frames and hands them out as one snapshot per Poll. HandleEvent
 * translates each event into the engine's key codes, axes and screen coordinates and stores it in
 * latched buttons, latched touches or running totals. Controllers take a numbered slot when opened
 * and keep it until removal, and SDL's finger ids are mapped to small ones in the same way. Poll
 * applies the requested cursor state, copies what persists and drains what counts per frame, so
 * the events of a frame should be handled before it.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/detail/SpreadButtons.h"

namespace engine {
namespace {

// Scancodes name physical positions, not letters: on a French layout the key that types A arrives
// as Q here. Typed characters come through SDL_TEXTINPUT instead.
KeyCode FromScancode(SDL_Scancode code) {
    using K = KeyCode;
    // This and the next ranges need both SDL and KeyCode to list the keys consecutively in the
    // same order; SDL_SCANCODE_C is A + 2 and becomes K::A + 2.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<K>(static_cast<int>(K::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<K>(static_cast<int>(K::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<K>(static_cast<int>(K::Keypad1) + (code - SDL_SCANCODE_KP_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<K>(static_cast<int>(K::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // SDL places 0 after 9, on the number row as on the keypad, so both zeros are mapped
        // outside the ranges that start at 1.
        case SDL_SCANCODE_0:
            return K::Alpha0;
        case SDL_SCANCODE_KP_0:
            return K::Keypad0;
        case SDL_SCANCODE_KP_PERIOD:
            return K::KeypadPeriod;
        case SDL_SCANCODE_KP_DIVIDE:
            return K::KeypadDivide;
        case SDL_SCANCODE_KP_MULTIPLY:
            return K::KeypadMultiply;
        case SDL_SCANCODE_KP_MINUS:
            return K::KeypadMinus;
        case SDL_SCANCODE_KP_PLUS:
            return K::KeypadPlus;
        case SDL_SCANCODE_KP_ENTER:
            return K::KeypadEnter;
        case SDL_SCANCODE_UP:
            return K::UpArrow;
        case SDL_SCANCODE_DOWN:
            return K::DownArrow;
        case SDL_SCANCODE_LEFT:
            return K::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return K::RightArrow;
        case SDL_SCANCODE_SPACE:
            return K::Space;
        case SDL_SCANCODE_RETURN:
            return K::Return;
        case SDL_SCANCODE_ESCAPE:
            return K::Escape;
        case SDL_SCANCODE_TAB:
            return K::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return K::Backspace;
        case SDL_SCANCODE_DELETE:
            return K::Delete;
        case SDL_SCANCODE_INSERT:
            return K::Insert;
        case SDL_SCANCODE_HOME:
            return K::Home;
        case SDL_SCANCODE_END:
            return K::End;
        case SDL_SCANCODE_PAGEUP:
            return K::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return K::PageDown;
        case SDL_SCANCODE_LSHIFT:
            return K::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return K::RightShift;
        case SDL_SCANCODE_LCTRL:
            return K::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return K::RightControl;
        case SDL_SCANCODE_LALT:
            return K::LeftAlt;
        case SDL_SCANCODE_RALT:
            return K::RightAlt;
        case SDL_SCANCODE_LGUI:
            return K::LeftCommand;
        case SDL_SCANCODE_RGUI:
            return K::RightCommand;
        case SDL_SCANCODE_CAPSLOCK:
            return K::CapsLock;
        case SDL_SCANCODE_MINUS:
            return K::Minus;
        case SDL_SCANCODE_EQUALS:
            return K::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return K::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return K::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return K::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return K::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return K::Quote;
        case SDL_SCANCODE_GRAVE:
            return K::BackQuote;
        case SDL_SCANCODE_COMMA:
            return K::Comma;
        case SDL_SCANCODE_PERIOD:
            return K::Period;
        case SDL_SCANCODE_SLASH:
            return K::Slash;
        case SDL_SCANCODE_PAUSE:
            return K::Pause;
        case SDL_SCANCODE_PRINTSCREEN:
            return K::Print;
        case SDL_SCANCODE_SCROLLLOCK:
            return K::ScrollLock;
        case SDL_SCANCODE_NUMLOCKCLEAR:
            return K::Numlock;
        // Keys without an engine code, F13 among them, give None, and HandleEvent drops them.
        default:
            return K::None;
    }
}

// SDL numbers the mouse buttons from 1: left, middle, right, x1, x2. Ours: 0 left, 1 right, 2 middle, 3, 4.
int MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Sticks come with y positive down; ours is positive up. Triggers come as 0..32767.
float AxisValue(int axis, Sint16 raw) {
    // The signed range reaches one further down than up: -32768 / 32767 is just below -1, and the
    // clamp brings it back.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const bool yAxis = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    return yAxis ? -value : value;
}

// The window's size in points and in drawable pixels; (1, 1) for both when there is no window.
struct WindowScale {
    int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;

    explicit WindowScale(SDL_Window* window) {
        if (!window) return;
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        SDL_GetWindowSizeInPixels(window, &pixelsW, &pixelsH);
        // The point sizes are divisors below, so a zero size must not get through. The pixel sizes
        // are only multiplied.
        pointsW = std::max(pointsW, 1), pointsH = std::max(pointsH, 1);
    }
    // A point of the window (from the top left) in pixels from the bottom left.
    Vector2 ToScreen(float x, float y) const {
        const float sx = static_cast<float>(pixelsW) / static_cast<float>(pointsW);
        const float sy = static_cast<float>(pixelsH) / static_cast<float>(pointsH);
        // The extra 1 makes rows count from 0. With 600 points on 1200 pixels, y = 50 from the top
        // gives 1200 - 1 - 100 = 1099, and the top row gives 1199.
        return {x * sx, static_cast<float>(pixelsH) - 1.0f - y * sy};
    }
    Vector2 DeltaToScreen(float dx, float dy) const {
        // A movement has no origin, so only scale and direction change: at two pixels per point,
        // (3, 2) becomes (6, -4).
        return {dx * static_cast<float>(pixelsW) / static_cast<float>(pointsW),
                -dy * static_cast<float>(pixelsH) / static_cast<float>(pointsH)};
    }
};

}  // namespace

SdlInputSource::SdlInputSource() {
    // Picks up controllers that are already plugged in. SDL may also announce them with an added
    // event, which OpenController recognises as a repeat.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) OpenController(i);
}

SdlInputSource::~SdlInputSource() {
    for (Pad& pad : m_pads)
        if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
}

void SdlInputSource::OpenController(int deviceIndex) {
    // A device index shifts as devices come and go, while the instance id stays with the device
    // until it is removed, so slots are matched by the id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (PadSlot(id) >= 0) return;
    // The lowest free slot is taken. If gamepad 1 is unplugged while 2 is in use, 2 keeps its
    // number and the next controller becomes 1.
    const auto free = std::find_if(m_pads.begin(), m_pads.end(), [](const Pad& p) { return !p.controller; });
    if (free == m_pads.end()) {
        Log::Warning("Input: gamepad '{}' ignored; {} gamepads are already in use",
                     SDL_GameControllerNameForIndex(deviceIndex), kGamepadCount);
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    // The slot is filled only after a successful open, so a failure leaves it free for another
    // controller.
    if (!controller) {
        Log::Error("Input: gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    *free = Pad{controller, id, {}};
    Log::Info("Input: gamepad {} is '{}'", free - m_pads.begin() + 1, SDL_GameControllerName(controller));
}

void SdlInputSource::CloseController(int32_t instanceId) {
    const int slot = PadSlot(instanceId);
    if (slot < 0) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(m_pads[static_cast<size_t>(slot)].controller));
    // Clears the axes along with the handle and id, so the slot reads as centred and free.
    m_pads[static_cast<size_t>(slot)] = Pad{};
    // Buttons live in the shared set, not in the pad. Without this, one held at the moment of
    // unplugging would stay held, as no release event can be matched to the slot any more.
    for (int b = 0; b < kGamepadButtonCount; ++b)
        m_buttons.Release(static_cast<size_t>(JoystickButtonKey(slot + 1, b)));
}

int SdlInputSource::PadSlot(int32_t instanceId) const {
    // The handle is tested too, since an empty slot still carries an id that could equal a real
    // one.
    for (size_t i = 0; i < m_pads.size(); ++i)
        if (m_pads[i].controller && m_pads[i].instanceId == instanceId) return static_cast<int>(i);
    return -1;
}

// Small finger ids for SDL's 64-bit (device, finger) pairs; -1 when all slots are taken.
int SdlInputSource::FingerSlot(int64_t touchId, int64_t fingerId) {
    const std::pair key{touchId, fingerId};
    // A known finger keeps its slot for the whole contact, so this search must come before a new
    // slot is given out.
    for (size_t i = 0; i < m_fingerIds.size(); ++i)
        if (m_fingerUsed[i] && m_fingerIds[i] == key) return static_cast<int>(i);
    // A slot is also passed over while m_touches still has it down, even if its finger is gone.
    // Reusing it then would join two separate contacts under one id.
    for (size_t i = 0; i < m_fingerIds.size(); ++i)
        if (!m_fingerUsed[i] && !m_touches.IsDown(static_cast<int>(i))) {
            m_fingerUsed[i] = true;
            m_fingerIds[i] = key;
            return static_cast<int>(i);
        }
    return -1;
}

void SdlInputSource::HandleEvent(const void* sdlEvent) {
    // The caller must pass an SDL_Event; the untyped pointer gives no check of that.
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat sends more key-down events for a key that is already held; these are not
            // new presses.
            if (e.key.repeat) break;
            const KeyCode key = FromScancode(e.key.keysym.scancode);
            if (key == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN)
                m_buttons.Press(static_cast<size_t>(key));
            else
                m_buttons.Release(static_cast<size_t>(key));
            break;
        }
        case SDL_TEXTINPUT:
            m_typed += e.text.text;
            break;
        case SDL_MOUSEMOTION: {
            // SDL can also report touches as mouse events. They are skipped here and for buttons
            // and wheel, since the finger events below already cover them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const WindowScale scale(SDL_GetWindowFromID(e.motion.windowID));
            m_mousePresent = true;
            m_mousePosition = scale.ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Uses SDL's relative motion rather than the difference of positions, because the
            // pointer position does not follow the movement while the cursor is locked. It adds
            // up, as several motion events can arrive in one frame.
            m_mouseDelta +=
                scale.DeltaToScreen(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = MouseButtonFromSdl(e.button.button);
            if (button < 0) break;
            m_mousePresent = true;
            const auto key = static_cast<size_t>(MouseButtonKey(button));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                m_buttons.Press(key);
            else
                m_buttons.Release(key);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped scrolling SDL reports the opposite sign, and this turns it back so that
            // a wheel step means the same on either setting.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            m_scroll += Vector2(e.wheel.preciseX, e.wheel.preciseY) * flip;
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is an instance
            // id. The two functions take different kinds of number accordingly.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = PadSlot(e.cbutton.which);
            // Ignores events of controllers without a slot and buttons beyond the engine's range,
            // for which JoystickButtonKey would give None, not a usable index.
            if (slot < 0 || e.cbutton.button >= kGamepadButtonCount) break;
            const auto key = static_cast<size_t>(JoystickButtonKey(slot + 1, e.cbutton.button));
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                m_buttons.Press(key);
            else
                m_buttons.Release(key);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = PadSlot(e.caxis.which);
            if (slot < 0 || e.caxis.axis >= kGamepadAxisCount) break;
            // SDL sends an event only when the axis moves, so the value is kept and reported at
            // each poll until the next change.
            m_pads[static_cast<size_t>(slot)].axes[e.caxis.axis] = AxisValue(e.caxis.axis, e.caxis.value);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID);
            // Some finger events name no window; the one under the mouse then supplies the size,
            // and without that the scale is 1 by 1.
            const WindowScale scale(window ? window : SDL_GetMouseFocus());
            // Finger coordinates run from 0 to 1 across the window, so they become points first.
            // At 800 points and 1600 pixels, x = 0.5 gives 400 points, then 800 pixels.
            const Vector2 position = scale.ToScreen(e.tfinger.x * static_cast<float>(scale.pointsW),
                                                    e.tfinger.y * static_cast<float>(scale.pointsH));
            const int finger = FingerSlot(e.tfinger.touchId, e.tfinger.fingerId);
            if (finger < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                m_touches.Down(finger, position);
            } else if (e.type == SDL_FINGERMOTION) {
                m_touches.Move(finger, position);
            } else {
                m_touches.Up(finger);
                // Freed after Up, which still needs the slot number. The next contact of this
                // finger looks for a slot anew.
                m_fingerUsed[static_cast<size_t>(finger)] = false;
            }
            break;
        }
        default:
            break;
    }
}

void SdlInputSource::ApplyCursor() {
    const int lock = static_cast<int>(Cursor::lockState());
    if (lock != m_appliedLock) {
        // Recorded before the call, so a failing change is logged once instead of every frame.
        m_appliedLock = lock;
        if (SDL_SetRelativeMouseMode(Cursor::lockState() == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE) !=
            0)
            Log::Warning("Input: cursor lock could not be changed: {}", SDL_GetError());
        // Any mode but None keeps the cursor inside the window; Locked adds relative mode on top.
        if (SDL_Window* window = SDL_GetMouseFocus())
            SDL_SetWindowGrab(window, Cursor::lockState() == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
    }
    const int visible = Cursor::visible() ? 1 : 0;
    if (visible != m_appliedVisible) {
        m_appliedVisible = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlInputSource::Poll(InputSnapshot& out) {
    ApplyCursor();
    out = InputSnapshot{};
    // Must follow the reset above, which would wipe the buttons. The loop below sets only
    // connection and axes, leaving them in place.
    detail::SpreadButtons(m_buttons.Poll(), out);
    for (size_t i = 0; i < m_pads.size(); ++i) {
        out.gamepads[i].connected = m_pads[i].controller != nullptr;
        out.gamepads[i].axes = m_pads[i].axes;
    }
    out.mousePresent = m_mousePresent;
    out.mousePosition = m_mousePosition;
    // Movement, scrolling and text belong to a single frame and are emptied as they are handed
    // out; the position stays for frames without events.
    out.mouseDelta = std::exchange(m_mouseDelta, Vector2::Zero());
    out.scrollDelta = std::exchange(m_scroll, Vector2::Zero());
    out.touches = m_touches.Poll();
    // Asked at each poll, so a touch device that appears later is noticed.
    out.touchSupported = SDL_GetNumTouchDevices() > 0;
    out.typedText = std::exchange(m_typed, std::string());
}

}  // namespace engine
