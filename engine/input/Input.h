#pragma once

#include <memory>
#include <string_view>

#include "engine/input/InputMap.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"

namespace engine {

// The game's view of input for the current frame. Once a frame, at the Input phase, the source is polled and
// every query below answers for that frame: Down and Up hold for exactly one frame.
class Input {
public:
    // Joins the Runtime's Input phase (idempotent); the app and the test world call it at start.
    static void Install();
    // nullptr: nothing is held from the next frame on.
    static void SetSource(std::unique_ptr<InputSource> source);
    static InputSource* source();
    // The virtual buttons and axes; starts as InputMap::Default().
    static void SetMap(InputMap map);
    static const InputMap& map() { return state().map(); }
    // Polls the source into a new frame; unscaledDt in seconds moves the smoothed axes.
    static void Update(float unscaledDt);
    // Back to no source, the default map and nothing held (for tests).
    static void Reset();

    static const InputState& state();

    static bool GetButton(std::string_view name) { return state().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return state().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return state().GetButtonUp(name); }
    static float GetAxis(std::string_view name) { return state().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return state().GetAxisRaw(name); }
    static bool GetKey(KeyCode key) { return state().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return state().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return state().GetKeyUp(key); }
    static bool GetKey(std::string_view name) { return state().GetKey(name); }
    static bool GetKeyDown(std::string_view name) { return state().GetKeyDown(name); }
    static bool GetKeyUp(std::string_view name) { return state().GetKeyUp(name); }
    static bool anyKey() { return state().anyKey(); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
    static bool GetMouseButton(int button) { return state().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }
    static bool mousePresent() { return state().mousePresent(); }
    static Vector2 mousePosition() { return state().mousePosition(); }
    static Vector2 mouseScrollDelta() { return state().mouseScrollDelta(); }
    static int touchCount() { return state().touchCount(); }
    static const Touch& GetTouch(int index) { return state().GetTouch(index); }
    static const std::vector<Touch>& touches() { return state().touches(); }
    static bool touchSupported() { return state().touchSupported(); }
    static const std::string& inputString() { return state().inputString(); }
};

}  // namespace engine
