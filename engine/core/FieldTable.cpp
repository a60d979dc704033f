/*
 * Does the type-independent half of reading a field: reporting refused values, clamping to a
 * range, checking GUID texts and reading named floats from a JSON object. MemberField::Read calls
 * the first three around its codec, while the codecs made of float components share ReadFloats.
 * Problems with a value are logged with the reader's location and never thrown from here.
 */
#include "engine/core/FieldTable.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
bool IsGuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Groups of 8-4-4-4-12 digits put the dashes at these indices.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because std::isdigit is undefined for negative char values.
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
}  // namespace

void LogFieldKind(FieldReader& reader, const std::string& typeName, const std::string& field,
                  const nlohmann::json& value) {
    Log::Error("{} {}.{}: the value {} has the wrong kind or is out of range; keeping the default",
               reader.Where(), typeName, field, value.dump());
}

bool ClampToRange(FieldReader& reader, const std::string& typeName, const FieldInfo& field, double& value) {
    // Bounds are inclusive: with a minimum of 0, a value of 0 passes untouched and -2 becomes 0.
    if (field.min && value < *field.min) {
        Log::Warning("{} {}.{} = {} is below {}; using {}", reader.Where(), typeName, field.name(), value,
                     *field.min, *field.min);
        value = *field.min;
        return true;
    }
    if (field.max && value > *field.max) {
        Log::Warning("{} {}.{} = {} is above {}; using {}", reader.Where(), typeName, field.name(), value,
                     *field.max, *field.max);
        value = *field.max;
        return true;
    }
    return false;
}

void CheckGuid(FieldReader& reader, const std::string& typeName, const FieldInfo& field, std::string& value) {
    // Empty is valid and means no GUID.
    if (value.empty() || IsGuid(value)) return;
    Log::Error("{} {}.{}: '{}' is not a lower-case 36-character GUID; using none", reader.Where(), typeName,
               field.name(), value);
    value.clear();
}

bool ReadFloats(const nlohmann::json& value, std::initializer_list<std::pair<const char*, float*>> parts) {
    if (!value.is_object()) return false;
    // Checks every part before the second loop writes one, so {"x": 1, "y": "a"} fails with x
    // unchanged.
    for (const auto& [key, target] : parts) {
        auto it = value.find(key);
        // The is_number test keeps out booleans, which HoldsNumber accepts.
        if (it != value.end() && (!it->is_number() || !HoldsNumber<float>(*it))) return false;
    }
    for (const auto& [key, target] : parts) {
        auto it = value.find(key);
        if (it != value.end()) *target = it->get<float>();
    }
    return true;
}

}  // namespace engine::detail
