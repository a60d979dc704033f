#pragma once

#include "engine/core/Handle.h"
#include "game/core/ComponentSingleton.h"
#include "platform/fog/HeightFog.h"

namespace game {

// Lets the day-night cycle drive the level's height fog: the height-fog component on the same object.
class LevelFog final : public ComponentSingleton<LevelFog> {
public:
    engine::Handle<platform::HeightFog> HeightFogGlobal;

    void Start() override { HeightFogGlobal = GetComponent<platform::HeightFog>(); }
};

}  // namespace game
