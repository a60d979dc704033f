#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "game/characters/IUsable.h"
#include "game/characters/PlayerTriggerBehavior.h"

namespace game {

// A player trigger that the player uses by a timed use (containers and pickups): it offers itself while
// the player stands inside and starts the use when the player presses loot.
class UsableTrigger : public PlayerTriggerBehavior, public IUsable {
public:
    engine::SphereCollider* Collider() const override { return PlayerTriggerBehavior::Collider(); }
    engine::GameObject* sceneObject() const override { return PlayerTriggerBehavior::sceneObject(); }
    TransformSnapshot transformSnapshot() const override {
        return PlayerTriggerBehavior::transformSnapshot();
    }
    CharacterControl* CurrentUser() const override { return m_currentUser.Get(); }
    void SetCurrentUser(CharacterControl* user) override { m_currentUser = user; }
    void Use(CharacterControl& /*user*/) override {}
    bool RequiresFacing() const override { return m_requiresFacing; }
    void SetRequiresFacing(bool required) override { m_requiresFacing = required; }
    game::UsableUserState UsableUserState() const override { return m_userState; }
    void SetUsableUserState(const game::UsableUserState& state) override { m_userState = state; }

protected:
    // Keeps the loot button up a moment longer and offers this object; when the offer wins and loot was
    // pressed, consumes the press, runs `beforeUse` and starts the use with the character as the user.
    // true when the use started.
    bool OfferAndBeginUse(CharacterControl& character, const std::function<void()>& beforeUse = {});

private:
    engine::Handle<CharacterControl> m_currentUser;
    bool m_requiresFacing = false;
    game::UsableUserState m_userState;
};

}  // namespace game
