/*
 * Steps through a parsed script in time with a frame loop. BeforeFrame passes commands to
 * ScriptActions until one sets a wait, and AfterFrame counts that wait down, so the loop must call
 * both once around each frame. A command that fails ends BeforeFrame with an error and skips
 * BeforeEachFrame.
 */
#include "app/ScriptPlayer.h"

namespace app {

ScriptPlayer::ScriptPlayer(GameScript script, ScriptActions& actions)
    : m_script(std::move(script)), m_actions(actions) {}

std::string ScriptPlayer::BeforeFrame() {
    // A wait of zero frames or seconds does not end this loop. m_next moves on before the command
    // runs, so a failed one is not tried again.
    while (m_framesLeft == 0 && m_secondsLeft <= 0 && m_next < m_script.commands.size()) {
        const ScriptCommand& cmd = m_script.commands[m_next++];
        if (std::string error = Carry(cmd); !error.empty())
            return "line " + std::to_string(cmd.line) + ": " + error;
    }
    m_actions.BeforeEachFrame();
    return {};
}

// A wait in seconds ends with the frame that uses it up: 0.05 s at 0.02 s a frame takes three
// frames. The 0.01 s overshoot is dropped, since the next wait overwrites the counter.
void ScriptPlayer::AfterFrame(double dt) {
    if (m_framesLeft > 0) {
        --m_framesLeft;
    } else if (m_secondsLeft > 0) {
        m_secondsLeft -= dt;
    }
}

std::string ScriptPlayer::Carry(const ScriptCommand& cmd) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
        case Kind::Frames:
            m_framesLeft = cmd.frames;
            return {};
        case Kind::Seconds:
            m_secondsLeft = cmd.seconds;
            return {};
        case Kind::Click:
            return m_actions.Click(cmd.name) ? "" : "no active, interactable button named '" + cmd.name + "'";
        case Kind::Button:
            return m_actions.PressButton(cmd.name) ? "" : "no virtual button named '" + cmd.name + "'";
        case Kind::Key:
            return m_actions.PressKey(cmd.name) ? "" : "no key named '" + cmd.name + "'";
        case Kind::Hold:
        case Kind::Release:
            return m_actions.HoldKey(cmd.name, cmd.kind == Kind::Hold) ? ""
                                                                       : "no key named '" + cmd.name + "'";
        case Kind::Stick:
            // Any name but "right" moves the left stick.
            m_actions.MoveStick(cmd.name == "right", cmd.x, cmd.y);
            return {};
        case Kind::Tap:
            return m_actions.Tap(cmd.x, cmd.y) ? "" : "the tap lies outside the screen";
        case Kind::Aim:
            m_actions.Aim(cmd.aim);
            return {};
        case Kind::Screenshot:
            return m_actions.Screenshot(cmd.name) ? "" : "no screenshot written to '" + cmd.name + "'";
        case Kind::Quit:
            m_actions.Quit();
            return {};
    }
    return {};
}

}  // namespace app
