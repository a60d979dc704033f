/*
 * Stores the result of a system-language test in a static flag when the component wakes.
 */
#include "game/ads/AdProvider.h"

#include "engine/core/Application.h"

namespace game {

void AdProvider::Awake() {
    ThrustedAds = IsChinese(engine::Application::SystemLanguage());
}

}  // namespace game
