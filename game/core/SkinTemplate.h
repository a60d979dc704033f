#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "game/core/TemplateBase.h"

namespace game {

// A skin choice referred to by id (class tag "SkinTemplate"); no fields of its own.
class SkinTemplate final : public TemplateBase {
public:
    static void Fields(engine::RecordFields<SkinTemplate>& f) { f.Inherit<TemplateBase>(); }
    static std::shared_ptr<SkinTemplate> FromJson(const engine::Json& json, engine::JsonReader& reader) {
        return FromJsonAs<SkinTemplate>(json, reader);
    }
};

}  // namespace game
