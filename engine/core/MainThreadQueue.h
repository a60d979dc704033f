#pragma once

#include <functional>

namespace engine {

// Work handed to the main thread from any thread. The queue runs at the start of the next frame, in
// posting order; posts made while it runs wait for the frame after.
class MainThreadQueue {
public:
    // Safe from any thread.
    static void Post(std::function<void()> action);
    // Runs what was posted before this call (called by the Runtime). Exceptions are logged.
    static void RunPending();
    // Drops everything pending (Runtime::Reset).
    static void Clear();
    static int PendingCount();
};

}  // namespace engine
