/*
 * Reads a content folder into memory once, runs checks over it and returns the problems as lines
 * of text. ReadFiles sorts parsed files into tagged ones, which carry a "class" member, and the
 * others. CheckTagsAndIds then gathers the known ids, CheckReferences compares GUID texts and list
 * entries with what the first two passes gathered, and LoadEverything sends the files through the
 * engine's own loaders. The passes share the member collections, so their order matters. Findings
 * go through Report, and the loaders' log output becomes findings by way of LoaderReport.
 */
#include "tools/validate-content/ContentValidator.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/assets/BuildSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Hash.h"
#include "game/characters/LootTemplate.h"
#include "game/characters/UnitFaction.h"
#include "game/combat/FactionManagerConfig.h"
#include "game/core/CharacterControlBaseConfig.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/Guid.h"
#include "game/core/PlayerStartInventory.h"
#include "game/core/Quest.h"
#include "game/core/QuestItem.h"
#include "game/core/TemplateBase.h"
#include "game/core/TemplateClasses.h"
#include "game/core/TemplateDataBase.h"
#include "game/core/Tutorial.h"
#include "game/world/AreaTemplate.h"
#include "game/world/Encounter.h"
#include "game/world/NavLinkGeneratorSettings.h"
#include "game/world/UnitTemplate.h"
#include "game/world/ZoneTemplate.h"
#include "game/world/camera/CameraConfig.h"
#include "platform/dungeon/DungeonFlow.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Tagged classes that are not database templates, and the key of their own id ("" for none).
const std::map<std::string, std::string> kAssetClasses{
    {"Quest", "Id"},
    {"QuestItem", "Id"},
    {"Tutorial", "Id"},
    {"ZoneTemplate", "Id"},
    {"AreaTemplate", ""},
    {"GameDifficultySetting", ""},
    {"UnitFaction", ""},
    {"FactionManagerConfig", ""},
    {"Encounter", ""},
    {"UnitTemplate", ""},
    {"NavLinkGeneratorSettings", ""},
    {"CameraConfig", ""},
    {"LootTemplate", ""},
};

// Lists of content paths whose entries must be files of one class ("*": any database template).
const std::map<std::string, std::string> kListClasses{
    {"Templates", "*"},        {"Zones", "ZoneTemplate"},
    {"Areas", "AreaTemplate"}, {"GameDifficulties", "GameDifficultySetting"},
    {"Items", "QuestItem"},    {"CompleteItems", "QuestItem"},
};

// Keys whose GUID text is a file's own id (at its top level) or an inventory entry's own identity, rather
// than a reference.
const std::set<std::string> kOwnIdKeys{"id", "Id"};
// Exempt at every depth, whereas the keys in kOwnIdKeys are exempt only at the top level of a
// tagged file.
constexpr const char* kInstanceIdKey = "InstanceId";

// The lookup in TemplateClasses decides, so a new database template class needs no entry in the
// tables above.
bool IsTemplateTag(const std::string& tag) {
    return game::TemplateClasses::Find(tag) != nullptr;
}

// Turns a file name into the key used for m_tagOfPath and m_other: with root "/c",
// "/c/Quests/A.json" becomes "Quests/A". The file must end in ".json", since five characters are
// cut off unseen; ReadFiles picks only such files.
std::string ContentPath(const fs::path& root, const fs::path& file) {
    std::string path = fs::relative(file, root).generic_string();
    return path.substr(0, path.size() - 5);  // ".json"
}

std::string Quoted(const engine::Json& value) {
    return value.is_string() ? value.get<std::string>() : engine::DescribeJson(value);
}

// Lines the engine's loaders logged while `load` ran (errors and warnings).
template <class Load>
std::vector<std::string> LoaderReport(Load load) {
    // The capture has to exist before load() runs, or the lines logged by it would be missed.
    engine::ScopedLogCapture capture;
    load();
    // Errors come first and warnings after them, so the order in which the two kinds were logged
    // is not kept.
    std::vector<std::string> lines = capture.Errors();
    for (const std::string& warning : capture.Warnings())
        lines.push_back(warning);
    return lines;
}

}  // namespace

ContentValidator::ContentValidator(fs::path root) : m_root(std::move(root)) {}

std::vector<std::string> ContentValidator::Run() {
    m_problems.clear();
    // CheckReferences needs the ids of all files, not just of those before the one in hand, so the
    // ids are gathered in a full pass of their own. A file may thus refer to one that sorts after
    // it.
    ReadFiles();
    CheckTagsAndIds();
    CheckReferences();
    LoadEverything();
    return m_problems;
}

void ContentValidator::Report(const std::string& file, const std::string& id, const std::string& problem) {
    m_problems.push_back(id.empty() ? fmt::format("{}: {}", file, problem)
                                    : fmt::format("{}: id {}: {}", file, id, problem));
}

void ContentValidator::ReadFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no specified order. Sorting keeps the report the same from run to
    // run and settles which of two files with one id counts as the first.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string path = ContentPath(m_root, file);
        std::ifstream in(file);
        std::stringstream text;
        // An empty or unopenable file gives empty text here, which goes to the parser like any
        // other.
        text << in.rdbuf();
        std::optional<engine::Json> json;
        const std::vector<std::string> parse =
            LoaderReport([&] { json = engine::ParseJson(text.str(), path); });
        for (const std::string& line : parse)
            Report(path, "", line);
        // A file that did not parse joins neither collection. Its id stays unknown, so references
        // to that id are reported as well.
        if (!json) continue;
        // For arrays and plain values end() stands in for "no tag", which sends them to m_other
        // below.
        const auto tag = json->is_object() ? json->find("class") : json->end();
        if (tag == json->end()) {
            m_other.emplace(path, std::move(*json));
            continue;
        }
        // The braces evaluate left to right, so the tag is read out of the JSON before the last
        // member moves it away. Moving json further up in TaggedFile would break this.
        TaggedFile tagged{path, tag->is_string() ? tag->get<std::string>() : engine::DescribeJson(*tag), "",
                          std::move(*json)};
        const auto asset = kAssetClasses.find(tagged.tag);
        // An unknown class is named by whichever id key it has.
        for (const char* idKey : {"id", "Id"}) {
            // A template's id is under "id" and an asset's under the key in kAssetClasses; an
            // asset with "" there matches neither key. For an unknown class both keys count, and
            // "Id" wins if both hold text.
            const bool ownKey = IsTemplateTag(tagged.tag)      ? idKey == std::string("id")
                                : asset != kAssetClasses.end() ? asset->second == idKey
                                                               : true;
            const auto id = tagged.json.find(idKey);
            if (ownKey && id != tagged.json.end() && id->is_string()) tagged.id = id->get<std::string>();
        }
        // Unknown tags are recorded too, so CheckListClass can name them when a list points to
        // such a file.
        m_tagOfPath[path] = tagged.tag;
        m_tagged.push_back(std::move(tagged));
    }
}

void ContentValidator::CheckTagsAndIds() {
    std::unordered_map<std::string, std::string> fileOfId;
    // Points into m_tagged, which must not grow during this pass.
    std::unordered_map<int, const TaggedFile*> byIdentity;
    for (const TaggedFile& file : m_tagged) {
        const bool isTemplate = IsTemplateTag(file.tag);
        const auto asset = kAssetClasses.find(file.tag);
        if (!isTemplate && asset == kAssetClasses.end()) {
            Report(file.path, file.id, fmt::format("unknown class tag '{}'", file.tag));
            continue;
        }
        if (!isTemplate && asset->second.empty()) continue;
        const std::string name = fs::path(file.path).filename().string();
        if (file.id.empty()) {
            Report(file.path, "", fmt::format("{} has no id", name));
            continue;
        }
        // A malformed id is reported but still goes through the duplicate and identity checks
        // below.
        if (!game::Guid::IsValid(file.id))
            Report(file.path, file.id, fmt::format("Template id for {} contains errors", name));
        // The first file in path order keeps the id; each later one is reported with that file's
        // path and skips the identity check.
        if (const auto other = fileOfId.find(file.id); other != fileOfId.end()) {
            Report(file.path, file.id, fmt::format("{} already exists (also {})", name, other->second));
            continue;
        }
        fileOfId.emplace(file.id, file.path);
        // Recorded before the identity check, so an id whose identity clashes still counts as
        // known to CheckReferences.
        m_knownIds.insert(file.id);
        if (!isTemplate) continue;
        // Different ids can share one int identity. If two templates both came to 7, the second
        // would be reported with the id and path of the first.
        const int identity = engine::Hash::TemplateIdentity(file.id);
        if (const auto other = byIdentity.find(identity); other != byIdentity.end()) {
            Report(file.path, file.id,
                   fmt::format("has the run-time identity {} of id {} ({})", identity, other->second->id,
                               other->second->path));
            continue;
        }
        byIdentity.emplace(identity, &file);
    }
}

void ContentValidator::CheckReferences() {
    for (const TaggedFile& file : m_tagged)
        CheckReferences(file.path, "", file.json, true);
    for (const auto& [path, json] : m_other)
        CheckReferences(path, "", json, false);
}

void ContentValidator::CheckReferences(const std::string& file, const std::string& key,
                                       const engine::Json& value, bool taggedTop) {
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            // Only the top level of a tagged file is skipped. A nested "id", or one in an untagged
            // file, is checked as a reference.
            if (taggedTop && kOwnIdKeys.count(name)) continue;
            CheckReferences(file, name, member, false);
        }
    } else if (value.is_array()) {
        // Elements inherit the array's key, so a GUID inside "Items" is reported under 'Items',
        // and a list nested in it is checked as a list too.
        if (kListClasses.count(key)) CheckListClass(file, key, value);
        for (const engine::Json& element : value)
            CheckReferences(file, key, element, false);
    } else if (value.is_string() && key != kInstanceIdKey) {
        const std::string text = value.get<std::string>();
        // Text that is not a valid GUID is passed over here, since most strings are not
        // references.
        if (game::Guid::IsValid(text) && !m_knownIds.count(text))
            Report(file, text, fmt::format("'{}' names no template, quest, tutorial or zone", key));
    }
}

void ContentValidator::CheckListClass(const std::string& file, const std::string& key,
                                      const engine::Json& list) {
    // The caller has already found the key in the table, so at() cannot throw.
    const std::string& wanted = kListClasses.at(key);
    for (const engine::Json& entry : list) {
        if (!entry.is_string()) continue;
        // The lookup needs the form that ContentPath gives: relative to the root and without the
        // extension.
        const std::string path = engine::Resources::NormalisePath(entry.get<std::string>());
        const auto tag = m_tagOfPath.find(path);
        if (tag == m_tagOfPath.end()) {
            // Entries that are not content files (GUIDs, names) or are missing: the loaders report the
            // latter.
            continue;
        }
        // For example, a Quest file listed under "Items" is reported because QuestItem is wanted,
        // while "Templates" takes any tag that IsTemplateTag accepts.
        const bool fits = wanted == "*" ? IsTemplateTag(tag->second) : tag->second == wanted;
        if (!fits)
            Report(file, "",
                   fmt::format("'{}' lists {} of class {}, where {} is wanted", key, Quoted(entry),
                               tag->second, wanted == "*" ? "a database template" : wanted));
    }
}

void ContentValidator::LoadEverything() {
    // Clears out earlier loads, so that none of them stands in for a load whose log lines are
    // wanted here.
    engine::Resources::UnloadAll();
    for (const TaggedFile& file : m_tagged) {
        // The loaded objects are dropped; only the log lines count. The branches must keep step
        // with kAssetClasses: a class listed there without a branch here would pass the tag check
        // but never be loaded. Unknown tags match no branch and were reported earlier.
        const std::vector<std::string> lines = LoaderReport([&] {
            if (IsTemplateTag(file.tag)) {
                engine::Resources::Load<game::TemplateBase>(file.path);
            } else if (file.tag == "Quest") {
                engine::Resources::Load<game::Quest>(file.path);
            } else if (file.tag == "QuestItem") {
                engine::Resources::Load<game::QuestItem>(file.path);
            } else if (file.tag == "Tutorial") {
                engine::Resources::Load<game::Tutorial>(file.path);
            } else if (file.tag == "ZoneTemplate") {
                engine::Resources::Load<game::ZoneTemplate>(file.path);
            } else if (file.tag == "AreaTemplate") {
                engine::Resources::Load<game::AreaTemplate>(file.path);
            } else if (file.tag == "Encounter") {
                engine::Resources::Load<game::Encounter>(file.path);
            } else if (file.tag == "UnitTemplate") {
                engine::Resources::Load<game::UnitTemplate>(file.path);
            } else if (file.tag == "GameDifficultySetting") {
                engine::Resources::Load<game::GameDifficultySetting>(file.path);
            } else if (file.tag == "UnitFaction") {
                engine::Resources::Load<game::UnitFaction>(file.path);
            } else if (file.tag == "FactionManagerConfig") {
                engine::Resources::Load<game::FactionManagerConfig>(file.path);
            } else if (file.tag == "NavLinkGeneratorSettings") {
                engine::Resources::Load<game::NavLinkGeneratorSettings>(file.path);
            } else if (file.tag == "CameraConfig") {
                engine::Resources::Load<game::CameraConfig>(file.path);
            } else if (file.tag == "LootTemplate") {
                engine::Resources::Load<game::LootTemplate>(file.path);
            }
        });
        // Lines are put down to the file whose load was running, even if they concern something it
        // pulled in.
        for (const std::string& line : lines)
            Report(file.path, file.id, line);
    }
    for (const auto& [path, json] : m_other) {
        std::vector<std::string> lines;
        // Untagged files are told apart by content or path, and the first match wins. One that
        // fits no branch is not loaded and adds no lines.
        if (json.is_object() && json.contains("Templates")) {
            lines = LoaderReport([&] { engine::Resources::Load<game::TemplateDataBase>(path); });
        } else if (path == game::CharacterControlBaseConfig::ConfigPath) {
            lines = LoaderReport([&] { engine::Resources::Load<game::CharacterControlBaseConfig>(path); });
        } else if (path == game::PlayerStartInventory::ConfigPath) {
            lines = LoaderReport([&] { engine::Resources::Load<game::PlayerStartInventory>(path); });
        } else if (json.is_object() && json.contains("tiles")) {
            // A dungeon flow; loading it loads its tiles' blueprints too.
            lines = LoaderReport([&] { engine::Resources::Load<platform::DungeonFlow>(path); });
        }
        for (const std::string& line : lines)
            Report(path, "", line);
    }
    const int scenes = engine::SceneManager::sceneCountInBuildSettings();
    // With no scenes the loop below does nothing, so an empty build list would otherwise go
    // unnoticed.
    if (scenes == 0) Report(engine::BuildSettings::kPath, "", "the build list has no scene");
    for (int index = 0; index < scenes; ++index) {
        const std::vector<std::string> lines =
            LoaderReport([&] { engine::SceneManager::LoadSceneNow(index); });
        // Scenes are loaded by index, so the index stands in for a file name in the report.
        for (const std::string& line : lines)
            Report(fmt::format("{} scene {}", engine::BuildSettings::kPath, index), "", line);
    }
}

}  // namespace tools
