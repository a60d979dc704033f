#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Asset.h"
#include "game/core/TemplateBase.h"

namespace game {

// The one table of every database template of the game, held by the GameManager as ItemData. Authored as
// {"Templates": ["Templates/Items/Money", ...]} (content paths of template files); the id table is built
// when it loads. Read only at run time.
class TemplateDataBase final : public engine::Asset {
public:
    using DatabaseHashTable = std::unordered_map<std::string, std::shared_ptr<TemplateBase>>;

    std::vector<std::shared_ptr<TemplateBase>> Templates;

    // Reads the list (a path that names no template is logged and left out), then Build.
    static std::shared_ptr<TemplateDataBase> FromJson(const engine::Json& json, engine::JsonReader& reader);

    // Refills the id table from Templates in list order and gives each template its run-time identity.
    // A template whose id is already present ("<name> already exists") or whose identity repeats another's
    // is logged as an error and left out; the others are still added. False when anything was left out.
    bool Build();

    const DatabaseHashTable& DataBase() const { return m_dataBase; }

    // The template with this id; nullptr when there is none.
    std::shared_ptr<TemplateBase> Find(std::string_view id) const;
    // The same, treated as absent when it is not a T.
    template <class T>
    std::shared_ptr<T> Find(std::string_view id) const {
        return std::dynamic_pointer_cast<T>(Find(id));
    }

private:
    DatabaseHashTable m_dataBase;
};

}  // namespace game
