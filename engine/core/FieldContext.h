#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Asset;
class Object;

// What reading a field needs from the file it comes from. engine/assets implements it for scenes and
// blueprints (references to objects and components by file-local id; to assets by path); engine/core knows
// no file format beyond the JSON value of one field.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // The object or component a reference names; nullptr when it names none (the reader logs that, naming
    // file and id). A JSON null is never passed here.
    virtual Object* ResolveObject(const nlohmann::json& reference) = 0;
    // The asset a reference names, of the given class (or derived); nullptr when missing (logged by the
    // reader). A JSON null is never passed here.
    virtual std::shared_ptr<Asset> ResolveAsset(const nlohmann::json& reference,
                                                const std::type_info& type) = 0;
    // Where the value comes from, for messages: "<file>: '<object path>'".
    virtual std::string Where() const = 0;
};

// The inverse, for writing a component's fields to a file.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    // Never called for nullptr (written as JSON null).
    virtual nlohmann::json WriteObject(const Object& object) = 0;
    virtual nlohmann::json WriteAsset(const Asset& asset) = 0;
};

// Originals to copies, for live copies: a reference to an original inside the copied tree becomes a
// reference to its copy; references outside the tree stay as they are.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

}  // namespace engine
