#include "game/ads/AdsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdProvider.h"

namespace game {

void RegisterAdsTypes() {
    static const bool registered = [] {
        engine::ComponentRegistry::Get().Register<AdProvider>("AdProvider");
        return true;
    }();
    (void)registered;
}

}  // namespace game
