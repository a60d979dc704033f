#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// Extra data on an interface control: the index of a button, the difficulty of a choice, a window to open.
class UIExtraData final : public engine::Behaviour {
public:
    int IntData = 0;
    engine::Handle<engine::GameObject> Object;

    static void Fields(engine::FieldTable<UIExtraData>& t) {
        t.Add("IntData", &UIExtraData::IntData);
        t.Add("Object", &UIExtraData::Object);
    }
};

}  // namespace game
