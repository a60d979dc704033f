#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Json.h"

namespace tools {

// Checks a content folder the way the game reads it, without writing anything: every tagged file's class
// tag and id (GUID form, unique, run-time identity unique among database templates), every GUID text that
// names a template, quest, tutorial or zone, the class of files that reference lists name, and then loads
// the database, every tagged file and every scene of the build list, collecting what the loaders report.
// Each problem is one line naming the file and, where there is one, the id.
class ContentValidator {
public:
    explicit ContentValidator(std::filesystem::path root);

    // Runs every check; the problems found, in file order.
    std::vector<std::string> Run();

private:
    struct TaggedFile {
        std::string path;  // content path, without ".json"
        std::string tag;
        std::string id;  // "" for classes without an id
        engine::Json json;
    };

    void ReadFiles();
    void CheckTagsAndIds();
    void CheckReferences();
    // `taggedTop`: `value` is a tagged file's top level, whose own id key is skipped.
    void CheckReferences(const std::string& file, const std::string& key, const engine::Json& value,
                         bool taggedTop);
    void CheckListClass(const std::string& file, const std::string& key, const engine::Json& list);
    void LoadEverything();
    void Report(const std::string& file, const std::string& id, const std::string& problem);

    std::filesystem::path m_root;
    std::vector<std::string> m_problems;
    std::vector<TaggedFile> m_tagged;
    std::map<std::string, engine::Json> m_other;  // untagged files by content path
    std::map<std::string, std::string> m_tagOfPath;
    std::set<std::string> m_knownIds;
};

}  // namespace tools
