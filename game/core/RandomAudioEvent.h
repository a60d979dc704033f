#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "game/core/AudioEvent.h"
#include "game/core/RangedFloat.h"

namespace game {

// Plays one of its clips at a random volume and pitch, avoiding the clip it played last. Events with the same
// Id share their last clip and their re-trigger delay for the whole run. Main thread only.
class RandomAudioEvent final : public AudioEvent {
public:
    static constexpr std::string_view kType = "RandomAudioEvent";

    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    RangedFloat volume;
    RangedFloat pitch;
    int Id = 0;         // identity in the shared maps, authored as the hash of a new GUID
    RangedFloat delay;  // seconds before the event may play again
    std::shared_ptr<const engine::AudioClip> clip;  // run-time: the clip chosen by the last choice

    static void Fields(engine::RecordFields<RandomAudioEvent>& f);
    static std::shared_ptr<RandomAudioEvent> FromJson(const engine::Json& json, engine::JsonReader& reader) {
        return FromJsonAs<RandomAudioEvent>(json, reader);
    }

    // With no clips nothing plays and the source is left as it was. Otherwise the source stops playing at
    // enable, rewinds, and takes the next clip's volume and pitch draws; Play also makes it the source's
    // clip.
    void Play(engine::AudioSource& source) override;
    void PlayOneShot(engine::AudioSource& source) override;
    void PlayAtTime(engine::AudioSource& source, double dspTime) override;

    // An index in [0, clip count): with two or more clips, one other than the last chosen when up to three
    // re-draws find it.
    int GetNextIndex();
    // The next clip (also kept in `clip`); nullptr with no clips.
    std::shared_ptr<const engine::AudioClip> NextClip();
    float GetVolume() const { return volume.Draw(); }
    // 0 when the event may play now (and the next delay starts); else the game time it may play again.
    float GetNextPlayTime();

private:
    // Prepares `source`; false with no clips.
    bool SetUp(engine::AudioSource& source);

    static std::unordered_map<int, int>& SequentialMap();
    static std::unordered_map<int, float>& DelayMap();
};

}  // namespace game
