#pragma once

namespace platform {

// The result of one run of a task or node. Inactive: not run since the tree started or since it was aborted.
enum class TaskStatus { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

}  // namespace platform
