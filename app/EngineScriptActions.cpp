/*
 * Turns script commands into input by writing to one scripted source, which the constructor hands
 * to engine::Input while keeping a plain pointer to it. Screenshots go to the window instead, and
 * quitting to the application. Commands that look something up report failure by returning false.
 */
#include "app/EngineScriptActions.h"

#include <memory>

#include "app/GameWindow.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/UiScript.h"
#include "engine/ui/UiTreeDump.h"

namespace app {

EngineScriptActions::EngineScriptActions()
    : EngineScriptActions(std::make_unique<engine::ScriptedInputSource>()) {}

// Both members take the source before the body moves it away; the move changes the owner, not the
// object's address.
EngineScriptActions::EngineScriptActions(std::unique_ptr<engine::ScriptedInputSource> source)
    : m_source(source.get()), m_aim(*source) {
    engine::Input::Install();
    engine::Input::SetSource(std::move(source));
}

bool EngineScriptActions::Click(const std::string& name) {
    return engine::UiScript::Click(*m_source, name);
}

bool EngineScriptActions::PressButton(const std::string& name) {
    // The name is looked up in the current map, so InstallEngine must have loaded it before a
    // script presses buttons.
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
    // Both axes are written on each call, so "stick left 0 0" puts the stick back to its centre.
    m_source->SetGamepadAxis(1, right ? GamepadAxis::RightX : GamepadAxis::LeftX, x);
    m_source->SetGamepadAxis(1, right ? GamepadAxis::RightY : GamepadAxis::LeftY, y);
}

bool EngineScriptActions::Tap(float x, float y) {
    m_source->Tap({x, y});
    return true;
}

bool EngineScriptActions::Screenshot(const std::string& path) {
    // Still null after SetWindow when the run has nothing to draw with.
    if (m_window == nullptr) {
        engine::Log::Error("screenshot: nothing is drawn (no window or offscreen context); {} not written",
                           path);
        return false;
    }
    return m_window->WriteScreenshot(path);
}

void EngineScriptActions::Quit() {
    engine::Application::Quit();
}

std::string EngineScriptActions::DumpUi() {
    return engine::UiTreeDump::Dump();
}

}  // namespace app
