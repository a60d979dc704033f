#pragma once

namespace game {

// A cancel flag shared between a notice's action and its routine (held by std::shared_ptr by both).
struct CancellationToken {
    bool IsCancelled = false;
};

}  // namespace game
