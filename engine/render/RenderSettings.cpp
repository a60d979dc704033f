/*
 * Hands out one shared settings object, whose address stays the same when a world reset assigns
 * defaults over it.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    static const EventToken reset =
        Runtime::Get().WorldReset().Subscribe([] { settings = RenderSettings{}; });
    (void)reset;
    return settings;
}

}  // namespace engine
