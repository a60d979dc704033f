#pragma once

namespace game {

// A character as other subsystems see it.
class ICharacterSceneObject {
public:
    virtual ~ICharacterSceneObject() = default;
    virtual bool IsInCombat() const = 0;
    virtual bool IsDead() const = 0;
};

}  // namespace game
