#pragma once

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/core/TemplateBase.h"

namespace game {

// A template held by a scene object (a weapon component's weapon template, a hair style's template).
class TemplateBehavior : public engine::Behaviour {
public:
    std::shared_ptr<TemplateBase> Template;  // authored as the template file's content path

    static void Fields(engine::FieldTable<TemplateBehavior>& t) {
        t.Add("Template", &TemplateBehavior::Template);
    }

    // The held template as a T; nullptr when there is none or it is of another class.
    template <class T>
    std::shared_ptr<T> Cast() const {
        return std::dynamic_pointer_cast<T>(Template);
    }
};

}  // namespace game
