#pragma once

namespace game {

// What a weapon's sound asks of the character holding it: whether its fire animation event is on. The
// character implements it; the sound finds it among the weapon's parents.
class IFireEventSource {
public:
    virtual ~IFireEventSource() = default;

    virtual bool IsFireEvent() const = 0;
};

}  // namespace game
