#include "app/EngineScriptActions.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/UiScript.h"
#include "engine/ui/UiTreeDump.h"

namespace app {

EngineScriptActions::EngineScriptActions() {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    m_source = source.get();
    engine::Input::Install();
    engine::Input::SetSource(std::move(source));
}

bool EngineScriptActions::Click(const std::string& name) {
    return engine::UiScript::Click(*m_source, name);
}

bool EngineScriptActions::PressButton(const std::string& name) {
    return m_source->TapButton(name, engine::Input::map());
}

bool EngineScriptActions::PressKey(const std::string& name) {
    const std::optional<engine::KeyCode> key = engine::KeyCodeFromName(name);
    if (!key) return false;
    m_source->TapKey(*key);
    return true;
}

bool EngineScriptActions::HoldKey(const std::string& name, bool down) {
    const std::optional<engine::KeyCode> key = engine::KeyCodeFromName(name);
    if (!key) return false;
    if (down)
        m_source->PressKey(*key);
    else
        m_source->ReleaseKey(*key);
    return true;
}

void EngineScriptActions::MoveStick(bool right, float x, float y) {
    using engine::GamepadAxis;
    m_source->SetGamepadAxis(1, right ? GamepadAxis::RightX : GamepadAxis::LeftX, x);
    m_source->SetGamepadAxis(1, right ? GamepadAxis::RightY : GamepadAxis::LeftY, y);
}

bool EngineScriptActions::Tap(float x, float y) {
    m_source->Tap({x, y});
    return true;
}

void EngineScriptActions::Quit() {
    engine::Application::Quit();
}

std::string EngineScriptActions::DumpUi() {
    return engine::UiTreeDump::Dump();
}

}  // namespace app
