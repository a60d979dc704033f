#pragma once

namespace engine {

struct InputSnapshot;

// Where input comes from: the SDL devices in a window, or a script in tests and --script runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Called once a frame at the Input phase. Writes the whole state seen now into out; deltas and typed
    // text count since the previous poll.
    virtual void Poll(InputSnapshot& out) = 0;
};

}  // namespace engine
