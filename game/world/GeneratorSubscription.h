#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "platform/dungeon/GenerationStatus.h"

namespace engine {
class Object;
}  // namespace engine

namespace platform {
class DungeonGenerator;
}  // namespace platform

namespace game {

// A spawner's subscription to the level generator's status changes, dropped with its holder.
class GeneratorSubscription {
public:
    using Listener = std::function<void(platform::GenerationStatus)>;

    // To the generator the level offers (ISpawnLevel). False, with an error naming `who`, when there is no
    // level or no generator.
    bool Subscribe(const engine::Object& holder, const char* who, Listener listener);
    // Nothing when not subscribed.
    void Unsubscribe();

private:
    engine::Handle<platform::DungeonGenerator> m_generator;
    engine::EventToken m_token{};
};

}  // namespace game
