/*
 * Turns parsed JSON into a tree of authored objects by recursive descent: ParseObject reads one
 * object's own fields, then its components, then hands its children to ParseObjects, which calls
 * ParseObject for each. One TreeParser serves one file, because its set of ids has to span the
 * whole tree for duplicates to be found. Scopes held while a value is read keep the reader's path
 * at that field or index, so a problem is reported where it occurs. Entries of the wrong type are
 * dropped while their siblings are still read; only a root of the wrong type makes the two entry
 * points return nothing.
 */
#include "engine/assets/ObjectTree.h"

#include <set>

#include <fmt/format.h>

#include "engine/assets/JsonCodec.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr int kLayerCount = 32;

// An absent key leaves `value` as it was, so the defaults of the Authored structs stand. The scope
// lasts until the function returns, so it covers whatever ReadJsonValue reports.
template <class T>
void ReadKey(const Json& json, const char* key, T& value, JsonReader& reader) {
    const auto found = json.find(key);
    if (found == json.end()) return;
    auto scope = reader.Field(key);
    ReadJsonValue(*found, value, reader);
}

// Reads the objects of one file; ids are unique across the file.
class TreeParser {
public:
    explicit TreeParser(std::string file) : m_file(std::move(file)) {}

    // `reader` names the list's owner in messages about the list itself.
    std::vector<AuthoredObject> ParseObjects(const Json& list, const std::string& parentPath,
                                             JsonReader& reader) {
        std::vector<AuthoredObject> objects;
        if (!list.is_array()) {
            reader.WrongType(list, "a list of objects");
            return objects;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The index is the position in the file's list, not in `objects`, so messages stay
            // right after an entry has been dropped.
            auto scope = reader.Index(i);
            if (auto object = ParseObject(list[i], parentPath, reader)) objects.push_back(std::move(*object));
        }
        return objects;
    }

    // `outer` names the object by its place in the list and serves until the name is known; from
    // then on a reader of the object's own names it by its path in the tree.
    std::optional<AuthoredObject> ParseObject(const Json& json, const std::string& parentPath,
                                              JsonReader& outer) {
        if (!json.is_object()) {
            outer.WrongType(json, "an object");
            return std::nullopt;
        }
        AuthoredObject authored;
        ReadKey(json, "name", authored.name, outer);
        // "Door" under "House" gives "House/Door"; an object without a name takes part as
        // "GameObject", the default.
        const std::string path = parentPath.empty() ? authored.name : parentPath + "/" + authored.name;
        JsonReader reader(m_file, fmt::format("'{}'", path));

        ReadId(json, authored.id, reader);
        ReadKey(json, "tag", authored.tag, reader);
        ReadKey(json, "layer", authored.layer, reader);
        // Valid layers are 0 to 31, so 32 or -1 is reported and becomes 0.
        if (authored.layer < 0 || authored.layer >= kLayerCount) {
            auto scope = reader.Field("layer");
            reader.Problem(fmt::format("{} is not a layer (0..{})", authored.layer, kLayerCount - 1),
                           "using 0");
            authored.layer = 0;
        }
        ReadKey(json, "active", authored.active, reader);
        ReadKey(json, "position", authored.position, reader);
        ReadKey(json, "rotation", authored.rotation, reader);
        // Read after "rotation", so the angles win when an object has both.
        if (json.contains("euler")) {
            Vector3 euler;
            ReadKey(json, "euler", euler, reader);
            authored.rotation = Quaternion::Euler(euler);
        }
        ReadKey(json, "scale", authored.scale, reader);
        if (const auto components = json.find("components"); components != json.end()) {
            auto scope = reader.Field("components");
            ParseComponents(*components, authored.components, reader);
        }
        if (const auto children = json.find("children"); children != json.end()) {
            auto scope = reader.Field("children");
            // The list itself is reported under this object, while `path` becomes the prefix for
            // the children's own names.
            authored.children = ParseObjects(*children, path, reader);
        }
        return authored;
    }

private:
    // Objects and components draw on the same set of ids, and the first one read keeps a repeated
    // id. An object is read before its components and those before its children, so if an object
    // and its component both have id 3, the component ends up with 0. Zero means no id, so it may
    // repeat and is not recorded.
    void ReadId(const Json& json, int& id, JsonReader& reader) {
        ReadKey(json, "id", id, reader);
        if (id == 0) return;
        if (!m_ids.insert(id).second) {
            auto scope = reader.Field("id");
            reader.Problem(fmt::format("id {} is used twice", id), "references to it name the first");
            id = 0;
        }
    }

    void ParseComponents(const Json& list, std::vector<AuthoredComponent>& out, JsonReader& reader) {
        if (!list.is_array()) return reader.WrongType(list, "a list of components");
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto scope = reader.Index(i);
            if (auto component = ParseComponent(list[i], reader)) out.push_back(std::move(*component));
        }
    }

    std::optional<AuthoredComponent> ParseComponent(const Json& json, JsonReader& reader) {
        if (!json.is_object()) {
            reader.WrongType(json, "a component");
            return std::nullopt;
        }
        AuthoredComponent authored;
        std::string typeName;
        ReadKey(json, "type", typeName, reader);
        authored.type = ComponentRegistry::Get().Find(typeName);
        // The null test has to come first, since the second test reads through the pointer. A
        // Transform is refused even though it is a component type, because the object's own pose
        // fields take its place.
        if (authored.type == nullptr || authored.type->typeIndex() == typeid(Transform)) {
            auto scope = reader.Field("type");
            const std::string what = typeName.empty() ? "a component needs a type"
                                     : authored.type == nullptr
                                         ? fmt::format("no component type '{}'", typeName)
                                         : "the Transform is the object's position and rotation";
            reader.Problem(what, "leaving the component out");
            return std::nullopt;
        }
        // Read only once the type is accepted, so a component that is left out does not use up its
        // id.
        ReadId(json, authored.id, reader);
        ReadKey(json, "enabled", authored.enabled, reader);
        if (const auto fields = json.find("fields"); fields != json.end()) {
            auto scope = reader.Field("fields");
            // With fields of the wrong type the component is still kept, with an empty set of
            // fields.
            if (!fields->is_object()) {
                reader.WrongType(*fields, "an object of field values");
            } else {
                // A copy, so the tree does not depend on the parsed document staying alive.
                authored.fields = nlohmann::json(*fields);
                WarnUnknownFields(authored, reader);
            }
        }
        return authored;
    }

    // Only warns: an unknown entry stays in `fields`. Needs a non-null type, which ParseComponent
    // has checked by then.
    static void WarnUnknownFields(const AuthoredComponent& authored, JsonReader& reader) {
        for (const auto& [name, value] : authored.fields.items()) {
            if (authored.type->FindField(name) != nullptr) continue;
            auto scope = reader.Field(name);
            reader.Warn(fmt::format("{} has no such field; ignoring it", authored.type->name()));
        }
    }

    std::string m_file;
    std::set<int> m_ids;
};

}  // namespace

// A scene without "objects" is accepted and gives an empty tree, and so does one whose "objects"
// is not a list, after a message.
std::optional<ObjectTree> ObjectTree::ParseScene(const Json& json, std::string file) {
    JsonReader reader(file);
    if (!json.is_object()) {
        reader.WrongType(json, "a scene {\"objects\": [...]}");
        return std::nullopt;
    }
    TreeParser parser(file);
    // The parser has its own copy of the file name by now, so the string can be moved; moving it
    // earlier would leave the parser's messages without it.
    ObjectTree tree{std::move(file), {}};
    if (const auto objects = json.find("objects"); objects != json.end()) {
        auto scope = reader.Field("objects");
        tree.roots = parser.ParseObjects(*objects, "", reader);
    }
    return tree;
}

std::optional<ObjectTree> ObjectTree::ParseBlueprint(const Json& json, std::string file) {
    JsonReader reader(file);
    TreeParser parser(file);
    // The empty parent path makes the root's own name the start of every path below it.
    std::optional<AuthoredObject> root = parser.ParseObject(json, "", reader);
    if (!root) return std::nullopt;
    ObjectTree tree{std::move(file), {}};
    tree.roots.push_back(std::move(*root));
    return tree;
}

}  // namespace engine
