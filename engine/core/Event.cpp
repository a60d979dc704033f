#include "engine/core/Event.h"

#include "engine/core/Log.h"

namespace engine::detail {

void LogListenerException(const char* what) {
    Log::Error("An event listener threw: {}", what);
}

}  // namespace engine::detail
