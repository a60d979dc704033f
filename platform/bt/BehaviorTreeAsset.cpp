/*
 * Tree JSON is turned into an asset holding a list of variables and nested node entries. Text is
 * parsed first, then the outer object is checked, and two functions that call each other walk down
 * the nodes. Problems are reported through the reader, and a bad variable or child is left out
 * while the rest is kept. There is no asset only when the text does not parse, the outer value is
 * not an object, or the root is absent or unusable.
 */
#include "platform/bt/BehaviorTreeAsset.h"

#include <optional>

#include <fmt/format.h>

#include "engine/assets/JsonCodec.h"

namespace platform {

namespace {

// This and TakesChildren decide which key holds a node's children: "child" for one, "children" for
// a list. A type in neither group is treated as a task, so an unknown name raises no problem here.
bool TakesOneChild(std::string_view type) {
    return type == "Inverter" || type == "Repeater";
}

bool TakesChildren(std::string_view type) {
    return type == "Sequence" || type == "Selector" || type == "Parallel";
}

// Declared ahead because ReadChildren and ReadNode call each other.
std::optional<BtNodeEntry> ReadNode(const engine::Json& json, engine::JsonReader& reader, int depth);

void ReadChildren(const engine::Json& json, BtNodeEntry& node, engine::JsonReader& reader, int depth) {
    if (TakesOneChild(node.type)) {
        const auto child = json.find("child");
        auto scope = reader.Field("child");
        if (child == json.end()) return reader.Problem("the node needs a \"child\"", "it fails when run");
        // If the child is refused, the node itself stays, with no children.
        if (auto built = ReadNode(*child, reader, depth + 1)) node.children.push_back(std::move(*built));
        return;
    }
    const auto children = json.find("children");
    if (!TakesChildren(node.type)) {
        // Stray children of a task cost only a warning; the task is kept.
        if (children != json.end() || json.contains("child")) reader.Warn("a task has no children; ignored");
        return;
    }
    // A Sequence, Selector or Parallel without the key is accepted silently as an empty node.
    if (children == json.end()) return;
    auto scope = reader.Field("children");
    if (!children->is_array()) return reader.WrongType(*children, "a list of nodes");
    for (std::size_t i = 0; i < children->size(); ++i) {
        auto index = reader.Index(i);
        // Refused elements leave no gap: if the second of three is bad, the third becomes child 1.
        if (auto built = ReadNode((*children)[i], reader, depth + 1))
            node.children.push_back(std::move(*built));
    }
}

std::optional<BtNodeEntry> ReadNode(const engine::Json& json, engine::JsonReader& reader, int depth) {
    // The root has depth 0 and each child adds one, so a node at exactly kMaxDepth is still read.
    // The limit also bounds the recursion, which deeply nested input could otherwise drive until
    // the stack overflows.
    if (depth > BehaviorTreeAsset::kMaxDepth) {
        reader.Problem(fmt::format("nodes nest deeper than {}", BehaviorTreeAsset::kMaxDepth),
                       "leaving the node out");
        return std::nullopt;
    }
    if (!json.is_object()) {
        reader.Problem(fmt::format("expected a node object, found {}", engine::DescribeJson(json)),
                       "leaving the node out");
        return std::nullopt;
    }
    const auto type = json.find("type");
    // The order of the tests matters: the text may be read only once the key is known to exist and
    // to hold a string.
    if (type == json.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
        reader.Problem("the node has no \"type\" text", "leaving the node out");
        return std::nullopt;
    }
    BtNodeEntry node;
    node.type = type->get<std::string>();
    node.where = reader.Text();
    // The node's JSON is kept beside the parsed fields, so keys not read here remain available.
    node.json = json;
    if (const auto name = json.find("name"); name != json.end()) {
        auto scope = reader.Field("name");
        engine::ReadJsonValue(*name, node.name, reader);
    }
    // Comes after the type is set, since the type decides how children are read.
    ReadChildren(json, node, reader, depth);
    return node;
}

std::vector<BtVariableEntry> ReadVariables(const engine::Json& json, engine::JsonReader& reader) {
    std::vector<BtVariableEntry> variables;
    const auto list = json.find("variables");
    // A missing or null list means no variables and is not reported.
    if (list == json.end() || list->is_null()) return variables;
    auto scope = reader.Field("variables");
    if (!list->is_array()) {
        reader.WrongType(*list, "a list of variables");
        return variables;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto index = reader.Index(i);
        const engine::Json& entry = (*list)[i];
        // The object test comes first and each contains test precedes its lookup, because looking
        // up an absent key in constant JSON is not allowed.
        const bool named = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                           entry.contains("type") && entry["type"].is_string();
        if (!named) {
            reader.Problem("a variable needs a \"name\" and a \"type\" text", "leaving it out");
            continue;
        }
        // "value" is optional: without it the entry holds a null JSON value, and the variable is
        // still kept.
        variables.push_back(BtVariableEntry{entry["name"].get<std::string>(),
                                            entry["type"].get<std::string>(), reader.Text(),
                                            entry.value("value", engine::Json())});
    }
    return variables;
}

}  // namespace

std::shared_ptr<BehaviorTreeAsset> BehaviorTreeAsset::FromJson(const engine::Json& json,
                                                               engine::JsonReader& reader) {
    if (!json.is_object()) {
        reader.Problem(fmt::format("expected a tree object, found {}", engine::DescribeJson(json)),
                       "no tree");
        return nullptr;
    }
    auto asset = std::make_shared<BehaviorTreeAsset>();
    asset->m_source = reader.source();
    // Read before the root, so bad variables are reported even when the root then turns out to be
    // unusable.
    asset->m_variables = ReadVariables(json, reader);
    const auto root = json.find("root");
    if (root == json.end()) {
        reader.Problem("the tree has no \"root\"", "no tree");
        return nullptr;
    }
    auto scope = reader.Field("root");
    std::optional<BtNodeEntry> node = ReadNode(*root, reader, 0);
    // ReadNode has already reported the reason, so nothing is added here.
    if (!node) return nullptr;
    asset->m_root = std::move(*node);
    return asset;
}

std::shared_ptr<BehaviorTreeAsset> BehaviorTreeAsset::FromText(std::string_view text,
                                                               const std::string& source) {
    const std::optional<engine::Json> json = engine::ParseJson(text, source);
    if (!json) return nullptr;
    engine::JsonReader reader(source);
    return FromJson(*json, reader);
}

}  // namespace platform
