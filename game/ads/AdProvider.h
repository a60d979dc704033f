#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// The persistent advertising manager. So far only the flags that the store-review prompt reads.
class AdProvider : public engine::Behaviour {
public:
    // Set at creation when the system language is Chinese (Simplified or Traditional).
    static inline bool ThrustedAds = false;
    // True while an advertisement is open on screen.
    static inline bool ShowAd = false;

    static bool IsChinese(std::string_view language) {
        return language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
    }

    void Awake() override;
};

}  // namespace game
