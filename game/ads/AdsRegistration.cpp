/*
 * Ties the component class to the string name the registry knows it by.
 */
#include "game/ads/AdsRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ads/AdProvider.h"

namespace game {

void RegisterAdsTypes() {
    engine::ComponentRegistry::Get().Register<AdProvider>("AdProvider");
}

}  // namespace game
