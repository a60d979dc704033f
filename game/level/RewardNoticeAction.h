#pragma once

#include <memory>
#include <utility>

#include "engine/core/Handle.h"
#include "game/core/RewardItem.h"
#include "platform/widgets/Notification.h"

namespace game {

// What a victory notice carries: this notice's own copy of an authored reward handler, so that one notice
// can change its reward (the money amount) without touching the authored asset or another notice.
class RewardNoticeAction final : public platform::NotificationAction {
public:
    explicit RewardNoticeAction(std::shared_ptr<NotficationRewardActionHandler> handler)
        : m_handler(std::move(handler)) {}

    const NotficationRewardActionHandler& handler() const { return *m_handler; }
    // The notice showing the offer (its token dismisses it once the reward is claimed); none before Apply
    // and once the notice is gone.
    platform::Notification* notice() const { return m_notice.Get(); }

    void Apply(platform::Notification& notice, platform::CancellationToken*) override { m_notice = &notice; }

private:
    std::shared_ptr<NotficationRewardActionHandler> m_handler;
    engine::Handle<platform::Notification> m_notice;
};

}  // namespace game
