#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class ComponentType;

// One component of an object in a scene or blueprint file.
struct AuthoredComponent {
    int id = 0;  // file-local, for references; 0 = none
    const ComponentType* type = nullptr;
    bool enabled = true;                               // for behaviours
    nlohmann::json fields = nlohmann::json::object();  // field name -> value, as the registry reads them
};

// One object of a scene or blueprint file and its children. The pose is local to the parent.
struct AuthoredObject {
    int id = 0;  // file-local, for references; 0 = none
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
    std::vector<AuthoredComponent> components;
    std::vector<AuthoredObject> children;
};

// The objects of a scene or blueprint file, checked when the file is read: every problem is logged once,
// naming the file, the object and the field, and what is wrong is left out or left at its default.
//
//   object:     {"id": 1, "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//                "position": {"x":0,"y":0,"z":0}, "rotation": {"x":0,"y":0,"z":0,"w":1} or "euler": {..} (°),
//                "scale": {"x":1,"y":1,"z":1}, "components": [component...], "children": [object...]}
//   component:  {"id": 2, "type": "Hinge", "enabled": true, "fields": {"angle": 90, ...}}
//   references in fields: {"ref": id} (an object or component of the same file),
//                {"ref": objectId, "component": "Type"} (that object's first component of the type),
//                "Path/To/Asset" (an asset), template GUIDs as text.
struct ObjectTree {
    std::string file;
    std::vector<AuthoredObject> roots;

    // A scene: {"objects": [object...]}.
    static std::optional<ObjectTree> ParseScene(const Json& json, std::string file);
    // A blueprint: one object, the file's root value.
    static std::optional<ObjectTree> ParseBlueprint(const Json& json, std::string file);
};

}  // namespace engine
