/*
 * Subscribe finds the level's generator through the provider and keeps it together with the token,
 * the pair Unsubscribe needs to end the subscription.
 */
#include "game/world/GeneratorSubscription.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/Provider.h"
#include "game/world/ISpawnLevel.h"
#include "platform/dungeon/DungeonGenerator.h"

namespace game {

bool GeneratorSubscription::Subscribe(const engine::Object& holder, const char* who, Listener listener) {
    // Keeps one object to one subscription at most. The old one is dropped even when the new
    // attempt then fails.
    Unsubscribe();
    ISpawnLevel* level = Provider<ISpawnLevel>::Get();
    platform::DungeonGenerator* generator = level ? level->SpawnGenerator() : nullptr;
    if (generator == nullptr) {
        engine::Log::Error("{} '{}': no level generator to wait for; nothing will be created", who,
                           holder.name());
        return false;
    }
    m_generator = generator;
    m_token = generator->SubscribeStatus(
        holder, [listener = std::move(listener)](platform::DungeonGenerator&,
                                                 platform::GenerationStatus status) { listener(status); });
    return true;
}

void GeneratorSubscription::Unsubscribe() {
    // A generator that is already gone needs no call; clearing both fields afterwards makes a
    // repeated Unsubscribe do nothing.
    if (platform::DungeonGenerator* generator = m_generator.Get(); generator != nullptr && m_token)
        generator->UnsubscribeStatus(m_token);
    m_generator = nullptr;
    m_token = {};
}

}  // namespace game
