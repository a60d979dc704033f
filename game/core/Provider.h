#pragma once

#include "engine/core/Handle.h"

namespace game {

// The one live implementation of the interface I. A component of a higher folder offers I to the folders
// below it by calling Set when it is created; the offer ends when that component is destroyed. Lower
// folders call Get and skip their step (logging when it matters) while nothing offers I. Main thread only.
template <class I>
class Provider {
public:
    // nullptr while nothing offers I, and once the component that offered it is destroyed.
    static I* Get() { return s_current.Get(); }
    // `impl` must be an engine object (a component); a later Set replaces the earlier offer.
    static void Set(I& impl) { s_current = &impl; }

private:
    static inline engine::Handle<I> s_current;
};

}  // namespace game
