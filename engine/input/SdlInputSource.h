#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/input/InputSnapshot.h"
#include "engine/input/InputSource.h"
#include "engine/input/detail/LatchedButtons.h"
#include "engine/input/detail/LatchedTouches.h"

namespace engine {

// Keyboard, mouse, game controllers and touch from SDL2. The window's event loop hands every event to
// HandleEvent; Poll reports what they added up to. Needs SDL's video and game-controller subsystems
// initialised by the window. Positions are converted to screen pixels from the bottom left using the
// window's drawable size.
class SdlInputSource final : public InputSource {
public:
    SdlInputSource();
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // sdlEvent points at an SDL_Event; events this source has no use for are ignored.
    void HandleEvent(const void* sdlEvent);
    void Poll(InputSnapshot& out) override;

private:
    struct Pad {
        void* controller = nullptr;  // SDL_GameController*
        int32_t instanceId = -1;
        std::array<float, kGamepadAxisCount> axes{};
    };

    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    int PadSlot(int32_t instanceId) const;
    int FingerSlot(int64_t touchId, int64_t fingerId);
    void ApplyCursor();

    detail::LatchedButtons<kKeyCodeCount> m_buttons;  // keyboard keys, mouse buttons, gamepads' own buttons
    detail::LatchedTouches m_touches;
    std::array<Pad, kGamepadCount> m_pads;
    std::array<std::pair<int64_t, int64_t>, 16> m_fingerIds{};  // (touch device, finger) per finger slot
    std::array<bool, 16> m_fingerUsed{};
    bool m_mousePresent = false;
    Vector2 m_mousePosition, m_mouseDelta, m_scroll;
    std::string m_typed;
    int m_appliedLock = -1;
    int m_appliedVisible = -1;
};

}  // namespace engine
