/*
 * Turns template JSON into an object of the class its tag names: FromJson finds the tag's entry in
 * TemplateClasses and delegates to that entry's reader, while FromJsonAs checks the result's type
 * and calls ReportWrongClass on a mismatch.
 */
#include "game/core/TemplateBase.h"

#include <fmt/format.h>

#include "engine/math/Hash.h"
#include "game/core/TemplateClasses.h"

namespace game {

void TemplateBase::Fields(engine::RecordFields<TemplateBase>& f) {
    f.Add("id", &TemplateBase::id);
    f.Add("DisplayName", &TemplateBase::DisplayName);
    f.Add("Description", &TemplateBase::Description);
}

int TemplateBase::Identity() const {
    // Depends on the id alone, so texts can be edited freely, but changing an id breaks what was
    // keyed by it.
    return engine::Hash::TemplateIdentity(id);
}

std::shared_ptr<TemplateBase> TemplateBase::FromJson(const engine::Json& json, engine::JsonReader& reader) {
    // JSON that is not an object takes the same path as a missing tag.
    const auto tag = json.is_object() ? json.find("class") : json.end();
    if (tag == json.end() || !tag->is_string()) {
        reader.Problem("a template file needs a \"class\" tag", "not loading it");
        return nullptr;
    }
    const std::string name = tag->get<std::string>();
    const TemplateClasses::Entry* entry = TemplateClasses::Find(name);
    if (entry == nullptr) {
        reader.Problem(fmt::format("unknown template class '{}'", name), "not loading it");
        return nullptr;
    }
    return entry->read(json, reader);
}

void TemplateBase::ReportWrongClass(const TemplateBase& read, std::type_index wanted,
                                    engine::JsonReader& reader) {
    // typeid on the reference gives the object's actual derived class, not TemplateBase.
    reader.Problem(fmt::format("template {} is a {}, not a {}", read.id, TemplateClasses::TagOf(typeid(read)),
                               TemplateClasses::TagOf(wanted)),
                   "not loading it");
}

}  // namespace game
