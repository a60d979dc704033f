/*
 * Describes a hair style as a JSON record: Fields takes over the base template's fields and adds
 * Name, and FromJson passes the reading on to the shared FromJsonAs helper.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/JsonRecord.h"
#include "game/core/TemplateBase.h"

namespace game {

// An offered hair style (class tag "HairStyle").
class HairStyle final : public TemplateBase {
public:
    std::string Name;

    static void Fields(engine::RecordFields<HairStyle>& f) {
        f.Inherit<TemplateBase>();
        f.Add("Name", &HairStyle::Name);
    }
    static std::shared_ptr<HairStyle> FromJson(const engine::Json& json, engine::JsonReader& reader) {
        return FromJsonAs<HairStyle>(json, reader);
    }
};

}  // namespace game
