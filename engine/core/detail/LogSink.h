#pragma once

namespace engine {
class ScopedLogCapture;
}

namespace engine::detail {
// The innermost capture; changed under the log's lock.
ScopedLogCapture* SwapLogCapture(ScopedLogCapture* capture);
}  // namespace engine::detail
