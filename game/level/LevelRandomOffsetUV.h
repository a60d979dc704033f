#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

namespace game {

// Gives a ground material a per-scene texture offset from the level's session seed.
class LevelRandomOffsetUV final : public engine::Behaviour {
public:
    float Seed = 0.0f;  // the session seed last applied
    engine::Handle<engine::Renderer> selfRenderer;

    void Start() override;
    // When the session seed differs from Seed: the seed (taken as radians) gives s = sin, c = cos; the own
    // material's "_MainTex" offset becomes (-s, -c) and its "_DetailAlbedoMap" offset (s, c).
    void Update() override;
};

}  // namespace game
