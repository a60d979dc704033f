#pragma once

#include <string>

#include "app/ScriptPlayer.h"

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
    void Quit() override;

    // The active interface tree as text (--dump-ui).
    static std::string DumpUi();

private:
    engine::ScriptedInputSource* m_source;  // owned by engine::Input for the whole run
};

}  // namespace app
