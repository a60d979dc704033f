#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace test {

// Records "<object name>.<Callback>" for every callback into one shared list, for order tests. Hooks and
// routines may add their own entries with Record.
class CallRecorder : public engine::Behaviour {
public:
    static std::vector<std::string>& Calls();
    static void Record(std::string entry);

    // Runs after each recorded callback, with the callback's name ("Update", ...).
    std::function<void(CallRecorder&, std::string_view)> onCall;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(std::string_view callback);
};

}  // namespace test
