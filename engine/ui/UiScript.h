#pragma once

#include <string_view>

namespace engine {

class ScriptedInputSource;

// What a --script run or a test does to the UI through a scripted input source.
class UiScript {
public:
    // Taps the centre of the first active, interactable clickable control (button, toggle, input field), in
    // creation order, whose object name or label text is `name` and which the UI ray cast reaches there: a
    // finger goes down at the next frame and up at the one after, and the click lands as a touch's would.
    // False, with a logged error naming what stood in the way, when there is none.
    static bool Click(ScriptedInputSource& source, std::string_view name);
};

}  // namespace engine
