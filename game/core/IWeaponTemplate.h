#pragma once

#include <memory>
#include <vector>

namespace game {

class Item;

// What the inventory and the character templates need of a weapon item template: its ammunition and its
// clip. The weapon template class implements it; an item that does not is no weapon to these rules.
class IWeaponTemplate {
public:
    virtual ~IWeaponTemplate() = default;

    virtual bool RequiresAmmo() const = 0;
    // Capacity of a loaded entry's Charges; 0 = no clip.
    virtual int ClipSize() const = 0;
    // Accepted ammunition templates, in order of preference (an entry may be empty).
    virtual const std::vector<std::shared_ptr<Item>>& AmmoItems() const = 0;

    // nullptr when `item` is no weapon template (or is null).
    static const IWeaponTemplate* Of(const Item* item);
};

}  // namespace game
