#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"

namespace engine {

class Component;

// One authored field of a component class: name, member, range; read from and written to the JSON value of
// the field, copied for live copies. Made by FieldTable<T>::Add.
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : m_name(std::move(name)) {}
    virtual ~FieldInfo() = default;

    const std::string& name() const { return m_name; }

    // Reads `value` into the member. A JSON null keeps the member as it is. A value of the wrong kind, or one
    // the member's type cannot hold (an integer beyond its limits, an overflowing float, a number naming no
    // enumerator), is logged (file, object, type, field) and keeps the member; a number the type holds but
    // outside the field's range is logged and clamped. `typeName` is the component's registered name.
    virtual void Read(Component& component, const nlohmann::json& value, FieldReader& reader,
                      const std::string& typeName) const = 0;
    virtual nlohmann::json Write(const Component& component, FieldWriter& writer) const = 0;
    // to.member = from.member, with references to originals in `remap` turned to their copies.
    virtual void Copy(const Component& from, Component& to, const ObjectRemap& remap) const = 0;

    // Numeric range (inclusive); empty = none.
    std::optional<double> min;
    std::optional<double> max;
    // A text that must be empty or a 36-character lower-case GUID.
    bool guid = false;

    FieldInfo& Min(double value) {
        min = value;
        return *this;
    }
    FieldInfo& Max(double value) {
        max = value;
        return *this;
    }
    FieldInfo& Range(double lo, double hi) {
        min = lo;
        max = hi;
        return *this;
    }
    FieldInfo& Guid() {
        guid = true;
        return *this;
    }

private:
    std::string m_name;
};

}  // namespace engine
