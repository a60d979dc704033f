/*
 * Creates the sound event a JSON file describes, using its "type" text to choose the concrete
 * class. Failures are reported through the reader and give a null event.
 */
#include "game/core/AudioEvent.h"

#include <fmt/format.h>

#include "game/core/CompositeAudioEvent.h"
#include "game/core/RandomAudioEvent.h"

namespace game {

namespace {

// Creates a T, fills it from the JSON and returns it as the base type, so each kind needs just one
// line in FromJson.
template <class T>
std::shared_ptr<AudioEvent> Read(const engine::Json& json, engine::JsonReader& reader) {
    auto made = std::make_shared<T>();
    engine::ReadJsonValue(json, *made, reader);
    return made;
}

}  // namespace

std::shared_ptr<AudioEvent> AudioEvent::FromJson(const engine::Json& json, engine::JsonReader& reader) {
    // JSON that is not an object takes the same path as a missing "type".
    const auto type = json.is_object() ? json.find("type") : json.end();
    if (type == json.end() || !type->is_string()) {
        reader.Problem("a sound event needs a \"type\" (RandomAudioEvent or CompositeAudioEvent)",
                       "no event");
        return nullptr;
    }
    const std::string kind = type->get<std::string>();
    if (kind == RandomAudioEvent::kType) return Read<RandomAudioEvent>(json, reader);
    if (kind == CompositeAudioEvent::kType) return Read<CompositeAudioEvent>(json, reader);
    reader.Problem(fmt::format("unknown sound event type '{}'", kind), "no event");
    return nullptr;
}

// FromJsonAs calls this only when an event was read but has another kind, so a failed read is not
// reported twice.
void AudioEvent::ReportWrongKind(std::string_view wanted, engine::JsonReader& reader) {
    reader.Problem(fmt::format("the sound event is not a {}", wanted), "no event");
}

}  // namespace game
