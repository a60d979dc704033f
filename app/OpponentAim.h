#pragma once

#include <string>

namespace engine {
class ScriptedInputSource;
}

namespace app {

// A script's hands on the right stick and the fire key: while on, before every frame it pushes the stick
// sideways toward the nearest living opponent that the player can see (no wall between their heads within
// kSightRange), as a player turning the view would, and lets go once the view points at it. In Fire mode it
// also holds the fire button's key while that opponent stands within kFireRange in front of the view. The
// game sees only the stick and the key.
class OpponentAim {
public:
    enum class Mode { Off, Turn, Fire };

    static constexpr float kSightRange = 60.0f;     // m
    static constexpr float kFireRange = 15.0f;      // m
    static constexpr float kAlignedDegrees = 3.0f;  // the stick lets go within this angle
    static constexpr float kFireDegrees = 20.0f;
    static constexpr float kFullTurnDegrees = 45.0f;
    static constexpr float kMinDeflection = 0.3f;  // beyond the look axes' dead zone

    explicit OpponentAim(engine::ScriptedInputSource& source) : m_source(source) {}

    void SetMode(Mode mode);
    // Sets the stick and the fire key for the coming frame.
    void BeforeFrame();

    // The stick's sideways deflection that turns the view by `degrees` (positive: to the right).
    static float Deflection(float degrees);
    // Fire mode holds the key for an opponent this far and this many degrees off the view.
    static bool InFireReach(float distance, float degrees);

private:
    void HoldFire(bool down);

    engine::ScriptedInputSource& m_source;
    Mode m_mode = Mode::Off;
    bool m_firing = false;
    std::string m_aimedAt;  // the opponent last turned to, for the log
};

}  // namespace app
