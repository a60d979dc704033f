#pragma once

#include <string>

#include "app/GameScript.h"

namespace app {

// What a script can do to the game besides letting frames pass. Each returns false when it cannot (no such
// button, key or virtual button); the player then stops the run with the line number.
class ScriptActions {
public:
    virtual ~ScriptActions() = default;
    virtual bool Click(const std::string& name) = 0;
    virtual bool PressButton(const std::string& name) = 0;
    virtual bool PressKey(const std::string& name) = 0;
    // A key (keyboard, mouse or gamepad button, by its key name) held down until released.
    virtual bool HoldKey(const std::string& name, bool down) = 0;
    // Gamepad 1's left or right stick, each axis -1..1 with y up; it stays until moved again.
    virtual void MoveStick(bool right, float x, float y) = 0;
    virtual bool Tap(float x, float y) = 0;
    // 1: from now on the right stick turns the view toward the nearest opponent in sight, frame by frame; 2:
    // and the fire key is held while it is near and in front; 0: neither.
    virtual void Aim(int mode) = 0;
    // Called before every frame, after the actions due then.
    virtual void BeforeEachFrame() = 0;
    // The last frame drawn, as a PNG file; false when nothing was drawn or the file cannot be written.
    virtual bool Screenshot(const std::string& path) = 0;
    virtual void Quit() = 0;
};

// Plays a script against the frame loop: before each frame it carries out the actions that are due, and
// after each frame it counts the frames and simulated seconds of a `frames` or `seconds` line.
class ScriptPlayer {
public:
    ScriptPlayer(GameScript script, ScriptActions& actions);

    // Carries out every action up to the next frames/seconds line (or the end). Returns an error
    // ("line N: ...") when one fails; the run must then stop.
    std::string BeforeFrame();
    // One frame of dt seconds has run.
    void AfterFrame(double dt);
    // Every line has been carried out.
    bool Finished() const {
        return m_next >= m_script.commands.size() && m_framesLeft == 0 && m_secondsLeft <= 0;
    }

private:
    std::string Carry(const ScriptCommand& cmd);

    GameScript m_script;
    ScriptActions& m_actions;
    size_t m_next = 0;
    long long m_framesLeft = 0;
    double m_secondsLeft = 0;
};

}  // namespace app
