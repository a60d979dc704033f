/*
 * Holds the one shared character configuration, loading it on the first call and handing out the
 * same object afterwards.
 */
#include "game/core/CharacterControlBaseConfig.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace game {

const CharacterControlBaseConfig& CharacterControlBaseConfig::Shared() {
    static std::shared_ptr<const CharacterControlBaseConfig> config;
    if (config == nullptr) {
        config = engine::Resources::Load<CharacterControlBaseConfig>(ConfigPath);
        if (config == nullptr) {
            engine::Log::Error("using the default character configuration in place of '{}'", ConfigPath);
            // The default is stored in the same static pointer, so a failed load is logged once
            // and not tried again.
            config = std::make_shared<CharacterControlBaseConfig>();
        }
    }
    return *config;
}

}  // namespace game
