#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"

namespace game {

// A sound event: an authored asset that knows how to play itself on a given audio source. Its file names
// its kind: {"type": "RandomAudioEvent", ...} or {"type": "CompositeAudioEvent", ...}; fields that hold
// events name them by content path.
class AudioEvent : public engine::Asset {
public:
    ~AudioEvent() override = default;

    virtual void Play(engine::AudioSource& source) = 0;
    virtual void PlayOneShot(engine::AudioSource& source) = 0;
    // Scheduled to start when the audio clock reaches `dspTime`.
    virtual void PlayAtTime(engine::AudioSource& source, double dspTime) = 0;

    // The event of the kind the file's "type" names; nullptr, reported through `reader`, for a missing or
    // unknown kind.
    static std::shared_ptr<AudioEvent> FromJson(const engine::Json& json, engine::JsonReader& reader);

protected:
    // The event the file describes when it is a T; nullptr, reported, when it is another kind.
    template <class T>
    static std::shared_ptr<T> FromJsonAs(const engine::Json& json, engine::JsonReader& reader) {
        std::shared_ptr<AudioEvent> read = FromJson(json, reader);
        std::shared_ptr<T> cast = std::dynamic_pointer_cast<T>(read);
        if (read != nullptr && cast == nullptr) ReportWrongKind(T::kType, reader);
        return cast;
    }

private:
    static void ReportWrongKind(std::string_view wanted, engine::JsonReader& reader);
};

}  // namespace game
