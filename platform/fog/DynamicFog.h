#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Color.h"

namespace platform {

// A scene-wide fog of one colour that the game moves between its authored colours. Late in every frame
// while enabled it writes its colour into the scene's fog (RenderSettings) and switches that fog on; when
// disabled it switches it off.
class DynamicFog final : public engine::Behaviour {
public:
    // Authored: the colour drawn, and the colours the game blends between (three by default; the day-night
    // cycle keeps the day colour in the third and its night target in the second).
    engine::Color color{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<engine::Color> colors{3, engine::Color{0.5f, 0.5f, 0.5f, 1.0f}};

    static void Fields(engine::FieldTable<DynamicFog>& table);

    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace platform
