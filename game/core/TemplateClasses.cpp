/*
 * Keeps one process-wide list that pairs a template file's class tag with a C++ type and a reader
 * function. Registration goes through Add, and the lookups scan the list in registration order.
 */
#include "game/core/TemplateClasses.h"

#include "engine/core/Log.h"

namespace game {
namespace {

std::vector<TemplateClasses::Entry>& Entries() {
    static std::vector<TemplateClasses::Entry> entries;
    return entries;
}

}  // namespace

void TemplateClasses::Add(Entry entry) {
    for (const Entry& existing : Entries()) {
        // The type is compared before the tag, so registering a class again under a second tag
        // silently keeps its first tag.
        if (existing.type == entry.type) return;
        if (existing.tag == entry.tag) {
            engine::Log::Error("template class tag '{}' is already taken by another class", entry.tag);
            return;
        }
    }
    Entries().push_back(std::move(entry));
}

const TemplateClasses::Entry* TemplateClasses::Find(std::string_view tag) {
    for (const Entry& entry : Entries()) {
        // The pointer refers into the vector, so a later Add that grows the list can leave it
        // dangling.
        if (entry.tag == tag) return &entry;
    }
    return nullptr;
}

std::string TemplateClasses::TagOf(std::type_index type) {
    for (const Entry& entry : Entries()) {
        if (entry.type == type) return entry.tag;
    }
    return {};
}

std::vector<std::string> TemplateClasses::Tags() {
    std::vector<std::string> tags;
    for (const Entry& entry : Entries())
        tags.push_back(entry.tag);
    return tags;
}

}  // namespace game
