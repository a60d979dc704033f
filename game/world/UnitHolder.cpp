/*
 * Awake looks up the spawner, Start disables it and subscribes to the generator's status, and a
 * Complete report calls Create on it directly. Disabling or destroying the holder ends the
 * subscription, so no spawn follows from it afterwards.
 */
#include "game/world/UnitHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/world/ObjectCreate.h"

namespace game {

void UnitHolder::Awake() {
    m_spawner = GetComponent<ObjectCreate>();
}

void UnitHolder::Start() {
    ObjectCreate* spawner = m_spawner.Get();
    if (spawner == nullptr) {
        engine::Log::Error("UnitHolder '{}': no ObjectCreate on its object to hold", gameObject().name());
        return;
    }
    spawner->SetEnabled(false);
    // The callback captures a handle instead of a raw pointer, so a report that outlives the
    // holder finds null and does nothing.
    engine::Handle<UnitHolder> self(this);
    m_subscription.Subscribe(*this, "UnitHolder", [self](platform::GenerationStatus status) {
        if (UnitHolder* holder = self.Get()) holder->OnGenerationStatus(status);
    });
}

void UnitHolder::OnDisable() {
    m_subscription.Unsubscribe();
}

void UnitHolder::OnDestroy() {
    m_subscription.Unsubscribe();
}

void UnitHolder::OnGenerationStatus(platform::GenerationStatus status) {
    if (status != platform::GenerationStatus::Complete) return;
    ObjectCreate* spawner = m_spawner.Get();
    // Looked up again because the spawner may have gone since Start.
    if (spawner == nullptr) return;
    // The held spawner's first entry is replaced by a sure one that creates nothing.
    if (!spawner->ObjectCreationList.empty()) spawner->ObjectCreationList.front() = {1.0f, false, nullptr};
    spawner->Create();
}

}  // namespace game
