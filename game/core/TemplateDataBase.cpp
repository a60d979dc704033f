/*
 * Turns an authored list of template paths into a table searched by text id. FromJson resolves
 * each path to a template, keeps those that were found and calls Build, which checks ids and
 * run-time identities before filling the table that Find reads. After Templates is changed by
 * hand, Find sees the old table until Build runs again.
 */
#include "game/core/TemplateDataBase.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace game {

std::shared_ptr<TemplateDataBase> TemplateDataBase::FromJson(const engine::Json& json,
                                                             engine::JsonReader& reader) {
    auto dataBase = std::make_shared<TemplateDataBase>();
    // A document that is not an object takes the same route as a missing key: both yield end().
    const auto templates = json.is_object() ? json.find("Templates") : json.end();
    if (templates == json.end() || !templates->is_array()) {
        reader.Problem("\"Templates\" must be a list of template paths", "the database is empty");
        return dataBase;
    }
    auto scope = reader.Field("Templates");
    for (std::size_t i = 0; i < templates->size(); ++i) {
        auto index = reader.Index(i);
        std::shared_ptr<TemplateBase> found;
        engine::ReadJsonValue((*templates)[i], found, reader);
        if (found != nullptr) dataBase->Templates.push_back(std::move(found));
    }
    dataBase->Build();
    return dataBase;
}

bool TemplateDataBase::Build() {
    // Clearing first lets Build run repeatedly without reporting its own earlier entries as
    // duplicates.
    m_dataBase.clear();
    std::unordered_map<int, const TemplateBase*> byIdentity;
    bool complete = true;
    for (const std::shared_ptr<TemplateBase>& entry : Templates) {
        if (entry == nullptr) continue;
        // The first template in list order wins; a later one with the same id is reported with
        // both paths and skipped.
        if (m_dataBase.count(entry->id)) {
            engine::Log::Error("TemplateDataBase: {} already exists (id {}; {} and {})", entry->name(),
                               entry->id, m_dataBase.at(entry->id)->path(), entry->path());
            complete = false;
            continue;
        }
        const int identity = entry->Identity();
        if (const auto other = byIdentity.find(identity); other != byIdentity.end()) {
            engine::Log::Error("TemplateDataBase: ids {} ({}) and {} ({}) have the same run-time identity {}",
                               other->second->id, other->second->path(), entry->id, entry->path(), identity);
            complete = false;
            continue;
        }
        // The identity is stored only after both checks pass, so a rejected template is not
        // modified here.
        entry->SetIdentity(entry->path(), identity);
        byIdentity.emplace(identity, entry.get());
        m_dataBase.emplace(entry->id, entry);
    }
    return complete;
}

std::shared_ptr<TemplateBase> TemplateDataBase::Find(std::string_view id) const {
    // The table is keyed by std::string, so the view is copied into a temporary key for the
    // lookup.
    const auto found = m_dataBase.find(std::string(id));
    return found == m_dataBase.end() ? nullptr : found->second;
}

}  // namespace game
