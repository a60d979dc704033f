#pragma once

#include <memory>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "game/core/AudioEvent.h"

namespace game {

// Plays one of its events, chosen by weight.
class CompositeAudioEvent final : public AudioEvent {
public:
    static constexpr std::string_view kType = "CompositeAudioEvent";

    struct CompositeEntry {
        std::shared_ptr<AudioEvent> Event;  // none plays nothing
        float Weight = 0.0f;

        static void Fields(engine::RecordFields<CompositeEntry>& f) {
            f.Add("Event", &CompositeEntry::Event);
            f.Add("Weight", &CompositeEntry::Weight);
        }
    };

    std::vector<CompositeEntry> Entries;

    static void Fields(engine::RecordFields<CompositeAudioEvent>& f) {
        f.Add("Entries", &CompositeAudioEvent::Entries);
    }
    static std::shared_ptr<CompositeAudioEvent> FromJson(const engine::Json& json,
                                                         engine::JsonReader& reader) {
        return FromJsonAs<CompositeAudioEvent>(json, reader);
    }

    // Each form plays the picked entry's event the same way; nothing when no entry is picked.
    void Play(engine::AudioSource& source) override;
    void PlayOneShot(engine::AudioSource& source) override;
    void PlayAtTime(engine::AudioSource& source, double dspTime) override;

    // r is drawn in [0, total weight]; the first entry whose weight is at least the r left is picked, r
    // falling by each weight passed. nullptr when none is.
    AudioEvent* Pick() const;
};

}  // namespace game
