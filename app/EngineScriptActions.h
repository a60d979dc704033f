#pragma once

#include <memory>
#include <string>

#include "app/OpponentAim.h"
#include "app/ScriptPlayer.h"

namespace app {
class GameWindow;
}

namespace engine {
class ScriptedInputSource;
}

namespace app {

// Carries out a script's actions through the engine's scripted input source, which it installs as the
// input source for the run.
class EngineScriptActions final : public ScriptActions {
public:
    EngineScriptActions();

    bool Click(const std::string& name) override;
    bool PressButton(const std::string& name) override;
    bool PressKey(const std::string& name) override;
    bool HoldKey(const std::string& name, bool down) override;
    void MoveStick(bool right, float x, float y) override;
    bool Tap(float x, float y) override;
    void Aim(int mode) override { m_aim.SetMode(static_cast<OpponentAim::Mode>(mode)); }
    void BeforeEachFrame() override { m_aim.BeforeFrame(); }
    bool Screenshot(const std::string& path) override;
    void Quit() override;

    // The active interface tree as text (--dump-ui).
    static std::string DumpUi();
    // The window (or offscreen context) that screenshots come from; none by default.
    void SetWindow(const GameWindow* window) { m_window = window; }

private:
    explicit EngineScriptActions(std::unique_ptr<engine::ScriptedInputSource> source);

    engine::ScriptedInputSource* m_source;  // owned by engine::Input for the whole run
    const GameWindow* m_window = nullptr;
    OpponentAim m_aim;
};

}  // namespace app
