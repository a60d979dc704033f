#pragma once

#include <memory>
#include <utility>

#include "game/core/RewardItem.h"

namespace game {

// The state shared by the reward offers, the advertising manager and the level: whether a rewarded
// advertisement can be shown now, and the reward of the offer that asked for one. Main thread only.
struct RewardedAdInfo {
    struct Request {
        std::shared_ptr<game::RewardItem> RewardItem;
    };

    // Set by the advertisement's loaded callback; cleared on a request or a failure.
    static inline bool isRewardedAdLoaded = false;
    // The pending request; kept until the next offer replaces it.
    static inline Request Current;

    static void Set(std::shared_ptr<game::RewardItem> reward) { Current.RewardItem = std::move(reward); }
};

}  // namespace game
