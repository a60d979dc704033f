#include "game/core/ProfileLoader.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/assets/Json.h"
#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonReader.h"
#include "game/core/ProfileChecks.h"

namespace game {
namespace {

struct TextShape {
    int depth = 0;           // deepest nesting of lists and objects
    std::size_t values = 1;  // an upper bound of the values the text holds
};

// Counted without parsing (strings skipped): every value but the first follows a '[', '{', ',' or ':'.
// Stops once a limit is passed.
TextShape ShapeOf(std::string_view text) {
    TextShape shape;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                shape.depth = std::max(shape.depth, ++depth);
                ++shape.values;
                break;
            case ']':
            case '}':
                --depth;
                break;
            case ',':
            case ':':
                ++shape.values;
                break;
            default:
                break;
        }
        if (shape.depth > ProfileLoader::kMaxDepth || shape.values > ProfileLoader::kMaxValues) break;
    }
    return shape;
}

ProfileLoadResult Failure(std::string error) {
    return ProfileLoadResult{nullptr, std::move(error)};
}

// Parses the text into a document and reads the profile from it; the reason when it cannot.
std::string ReadThroughDocument(std::string_view text, std::string_view source, LocalPlayerProfile& profile,
                                engine::JsonReader& reader) {
    engine::Json json;
    try {
        json = engine::Json::parse(text.begin(), text.end());
    } catch (const engine::Json::exception& error) {
        return fmt::format("{}: the file is not JSON: {}", source, error.what());
    }
    if (!json.is_object())
        return fmt::format("{}: the file holds {}, not a profile object", source, engine::DescribeJson(json));
    if (const auto characters = json.find("CharacterProfiles");
        characters != json.end() && characters->is_array() &&
        characters->size() > ProfileLoader::kMaxCharacters) {
        return fmt::format("{}: the file holds {} characters, more than a save can ({})", source,
                           characters->size(), ProfileLoader::kMaxCharacters);
    }
    engine::ReadJsonValue(json, profile, reader);
    return {};
}

}  // namespace

ProfileLoadResult ProfileLoader::FromText(std::string_view text, std::string_view source,
                                          int difficultyCount) {
    if (text.size() > kMaxBytes)
        return Failure(fmt::format("{}: the file holds {} bytes, more than a save can ({})", source,
                                   text.size(), kMaxBytes));
    const TextShape shape = ShapeOf(text);
    if (shape.depth > kMaxDepth)
        return Failure(fmt::format("{}: lists and objects are nested more than {} deep", source, kMaxDepth));
    if (shape.values > kMaxValues)
        return Failure(fmt::format("{}: the file holds more than {} values", source, kMaxValues));
    auto profile = std::make_shared<LocalPlayerProfile>();
    engine::JsonReader reader{std::string(source)};
    // The direct path reads an ordinary save; anything it does not take is read again through a document,
    // which reports it. A list over kMaxCharacters long is left to that path too, which refuses too many
    // characters before making any.
    if (!engine::ReadJsonTextDirect(text, *profile, reader, kMaxCharacters)) {
        profile = std::make_shared<LocalPlayerProfile>();
        if (std::string error = ReadThroughDocument(text, source, *profile, reader); !error.empty())
            return Failure(std::move(error));
    }
    try {
        if (!ProfileChecks::ValidateProfile(*profile))
            return Failure("Looks like the save data is corrupted!");
    } catch (const std::exception& error) {
        return Failure(error.what());
    }
    ProfileChecks::AfterLoad(*profile, difficultyCount, source);
    return ProfileLoadResult{std::move(profile), {}};
}

}  // namespace game
