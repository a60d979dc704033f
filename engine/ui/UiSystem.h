#pragma once

namespace engine {

// Joins the UI to the frame (idempotent): registers the UI components for scenes and blueprints, runs the
// event system at the UIEvents phase and the layout pass again just before rendering, and drops the event
// system's state when the world is reset. The app and the test world call it at start.
class UiSystem {
public:
    static void Install();
};

}  // namespace engine
