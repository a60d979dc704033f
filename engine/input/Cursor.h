#pragma once

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

// The mouse cursor as the game wants it. The SDL input source applies it to the window at each poll
// (Locked: hidden and relative motion, Confined: kept inside the window); headless it is only a record.
class Cursor {
public:
    static CursorLockMode lockState() { return s_lockState; }
    static void SetLockState(CursorLockMode mode) { s_lockState = mode; }
    static bool visible() { return s_visible; }
    static void SetVisible(bool visible) { s_visible = visible; }

private:
    static inline CursorLockMode s_lockState = CursorLockMode::None;
    static inline bool s_visible = true;
};

}  // namespace engine
