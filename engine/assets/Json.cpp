/*
 * Wraps the JSON library's parsing and printing so that malformed text becomes a logged error and
 * an empty optional instead of an exception. DescribeJson builds on DumpJson to show values in
 * messages.
 */
#include "engine/assets/Json.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

// nlohmann's message starts "[json.exception.parse_error.N] parse error at line L, column C: "; the rest says
// what is wrong.
std::string_view WhatIsWrong(std::string_view message) {
    // Searching from "column" skips any earlier ": " in the prefix. Without a column the first ":
    // " counts, and without that the whole message is kept.
    const std::size_t column = message.find("column");
    const std::size_t colon = message.find(": ", column == std::string_view::npos ? 0 : column);
    return colon == std::string_view::npos ? message : message.substr(colon + 2);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view source) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // error.byte counts from 1 and points at the last character read.
        const std::size_t end = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, text.size());
        const std::string_view before = text.substr(0, end);
        const std::size_t line = 1 + std::count(before.begin(), before.end(), '\n');
        const std::size_t lineStart = before.rfind('\n');
        // With text "{\n x" and error.byte 4, end is 3, the line is 2 and lineStart is 1, so the
        // column is 3 - 2 + 1 = 2.
        const std::size_t column = end - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        Log::Error("{}: malformed JSON at line {}, column {}: {}", source, line, column,
                   WhatIsWrong(error.what()));
    } catch (const Json::exception& error) {
        Log::Error("{}: malformed JSON: {}", source, error.what());
    }
    return std::nullopt;
}

std::string DumpJson(const Json& json) {
    // The library's default handler throws on invalid UTF-8, which would break the very messages
    // that report bad input.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DescribeJson(const Json& json) {
    constexpr std::size_t kMaxShown = 40;
    std::string shown = DumpJson(json);
    // The limit counts the quotes and escapes of the dumped text, so a long string loses its
    // closing quote.
    if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
    switch (json.type()) {
        case Json::value_t::string:
            return "text " + shown;
        case Json::value_t::boolean:
            return shown;
        case Json::value_t::array:
            return "a list " + shown;
        case Json::value_t::object:
            return "an object " + shown;
        case Json::value_t::null:
            return "null";
        default:
            // Signed, unsigned and floating numbers all come here.
            return "the number " + shown;
    }
}

}  // namespace engine
