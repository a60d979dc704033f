#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "game/world/GeneratorSubscription.h"

namespace game {

class ObjectCreate;

// Holds back the spawner on its object until the level's generator reports the level complete, then runs
// it, whatever the saved place allows. A spawner that also spawns at start would create twice: author one
// or the other.
class UnitHolder final : public engine::Behaviour {
public:
    static void Fields(engine::FieldTable<UnitHolder>&) {}

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGenerationStatus(platform::GenerationStatus status);

    engine::Handle<ObjectCreate> m_spawner;
    GeneratorSubscription m_subscription;
};

}  // namespace game
