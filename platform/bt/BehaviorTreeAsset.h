#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Asset.h"

namespace platform {

// One node of a tree file, its shape checked.
struct BtNodeEntry {
    std::string type;   // a built-in node or a registered task type
    std::string name;   // empty: the type's name
    std::string where;  // its place in the file, for messages: "root.children[1].child"
    engine::Json json;  // the node's object: parameters of built-ins, "fields" of tasks
    std::vector<BtNodeEntry> children;
};

struct BtVariableEntry {
    std::string name;
    std::string type;  // a registered shared-variable type
    std::string where;
    engine::Json value;  // null: the type's default
};

// A behaviour tree authored in content/, loaded with Resources::Load<BehaviorTreeAsset>(path). Each
// BehaviorTree builds its own nodes from it. The format:
//
//   {
//     "variables": [ {"name": "Level", "type": "SharedLevel"}, {"name": "Speed", "type": "SharedFloat",
//     "value": 2} ], "root": {
//       "type": "Selector", "name": "Flow", "reactive": false,
//       "children": [
//         { "type": "Sequence", "children": [
//             { "type": "GameStatusTask", "fields": { "Level": {"shared": "Level"}, "GameStatuses": [1] } },
//             { "type": "OnMenu", "fields": { "Level": {"shared": "Level"}, "MenuState": {"shared":
//             "MenuState"} } } ] },
//         { "type": "Inverter", "child": { "type": "IsDone" } },
//         { "type": "Repeater", "count": 3, "endOnFailure": true, "child": { "type": "Wander" } },
//         { "type": "Parallel", "children": [ ... ] }
//       ]
//     }
//   }
//
// "type" names a built-in node (Sequence, Selector and Parallel take "children"; Inverter and Repeater take
// one "child"; Sequence and Selector take "reactive", Repeater "count" (0: for ever) and "endOnFailure") or a
// registered task type, whose "fields" are read by its field table. A node's "name" is optional. Variables
// named by task fields but not declared are added with the field's type.
class BehaviorTreeAsset final : public engine::Asset {
public:
    static constexpr int kMaxDepth = 64;

    // Problems are logged through `reader` and leave the node out; nullptr when there is no usable root.
    static std::shared_ptr<BehaviorTreeAsset> FromJson(const engine::Json& json, engine::JsonReader& reader);
    // From text (tests and tools); `source` names it in messages.
    static std::shared_ptr<BehaviorTreeAsset> FromText(std::string_view text, const std::string& source);

    const BtNodeEntry& root() const { return m_root; }
    const std::vector<BtVariableEntry>& variables() const { return m_variables; }
    // The file, for messages: the content path, or the source given to FromText.
    const std::string& source() const { return m_source; }

private:
    BtNodeEntry m_root;
    std::vector<BtVariableEntry> m_variables;
    std::string m_source;
};

}  // namespace platform
