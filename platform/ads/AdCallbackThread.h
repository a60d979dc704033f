#pragma once

#include <functional>

namespace platform {

// The advertising SDK's own thread: callbacks run there, in the order they were scheduled, each after its
// delay of real time. Started on first use; stopped (pending work dropped) at exit.
class AdCallbackThread {
public:
    static void Schedule(double delaySeconds, std::function<void()> work);
    // Blocks until everything scheduled so far has run (tests, quit).
    static void WaitIdle();
};

}  // namespace platform
