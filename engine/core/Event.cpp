/*
 * Holds the parts of Event that need no template: the token counter and the error log.
 */
#include "engine/core/Event.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine::detail {

std::uint64_t NextEventTokenId() {
    static std::atomic<std::uint64_t> last{0};
    // Incremented before use, so the first id is 1; 0 names no subscription.
    return ++last;
}

void LogListenerException(const char* what) {
    Log::Error("An event listener threw: {}", what);
}

}  // namespace engine::detail
