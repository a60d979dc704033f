#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Keys keep the order they were written in, so a record's JSON follows its field order.
using Json = nlohmann::ordered_json;

// Parses outside input. Malformed text logs one error naming `source`, the line, the column and what is
// wrong, and gives nothing.
std::optional<Json> ParseJson(std::string_view text, std::string_view source);

// Compact text, no indentation; text that is not valid UTF-8 is written with replacement characters.
std::string DumpJson(const Json& json);

// Short text naming a value's JSON type and its start, for messages: text "abc", a list, ...
std::string DescribeJson(const Json& json);

}  // namespace engine
