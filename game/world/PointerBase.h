#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ComponentSingleton.h"

namespace game {

// A single-instance level marker for the player's placement, found by type: where the player stands and
// what it faces.
template <class T>
class PointerBase : public ComponentSingleton<T> {
public:
    engine::Handle<engine::GameObject> LookTarget;  // what the placed player faces; none keeps its rotation

    template <class D>
    static void BaseFields(engine::FieldTable<D>& t) {
        t.Add("LookTarget", &PointerBase<T>::LookTarget);
    }
};

}  // namespace game
