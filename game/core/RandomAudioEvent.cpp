/*
 * Picks a random clip, volume and pitch for an audio source and limits how soon an event may sound
 * again. The three play methods go through SetUp, which stores the choice in `clip`, and differ
 * only in how they hand it to the source. The last index and the next allowed time live in
 * function-local static maps keyed by Id, so they outlast a single event object.
 */
#include "game/core/RandomAudioEvent.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace game {

namespace {
constexpr std::size_t kMapCapacity = 20;
constexpr int kRedraws = 3;
}  // namespace

void RandomAudioEvent::Fields(engine::RecordFields<RandomAudioEvent>& f) {
    f.Add("clips", &RandomAudioEvent::clips);
    f.Add("volume", &RandomAudioEvent::volume);
    f.Add("pitch", &RandomAudioEvent::pitch);
    f.Add("Id", &RandomAudioEvent::Id);
    f.Add("delay", &RandomAudioEvent::delay);
}

std::unordered_map<int, int>& RandomAudioEvent::SequentialMap() {
    static std::unordered_map<int, int> map = [] {
        std::unordered_map<int, int> made;
        made.reserve(kMapCapacity);
        return made;
    }();
    return map;
}

std::unordered_map<int, float>& RandomAudioEvent::DelayMap() {
    static std::unordered_map<int, float> map = [] {
        std::unordered_map<int, float> made;
        made.reserve(kMapCapacity);
        return made;
    }();
    return map;
}

int RandomAudioEvent::GetNextIndex() {
    const int count = static_cast<int>(clips.size());
    int index = engine::Random::Range(0, count);
    if (count == 1) return index;
    auto& last = SequentialMap();
    const auto found = last.find(Id);
    if (found == last.end()) {
        last.emplace(Id, index);
        return index;
    }
    // The initial draw may be followed by three more: with last index 2, draws 2, 2, 0 give 0,
    // while 2, 2, 2, 2 repeats clip 2.
    for (int redraw = 0; redraw < kRedraws && index == found->second; ++redraw)
        index = engine::Random::Range(0, count);
    found->second = index;
    return index;
}

std::shared_ptr<const engine::AudioClip> RandomAudioEvent::NextClip() {
    if (clips.empty()) return nullptr;
    clip = clips[static_cast<std::size_t>(GetNextIndex())];
    return clip;
}

bool RandomAudioEvent::SetUp(engine::AudioSource& source) {
    if (clips.empty()) return false;
    source.playOnAwake = false;
    source.SetTime(0.0f);
    NextClip();
    source.volume = volume.Draw();
    source.pitch = pitch.Draw();
    return true;
}

void RandomAudioEvent::Play(engine::AudioSource& source) {
    if (!SetUp(source)) return;
    source.clip = clip;
    source.Play();
}

void RandomAudioEvent::PlayOneShot(engine::AudioSource& source) {
    // A null entry in `clips` passes SetUp, so the source is already rewound with new draws when
    // this returns.
    if (!SetUp(source) || clip == nullptr) return;
    source.PlayOneShot(clip);
}

void RandomAudioEvent::PlayAtTime(engine::AudioSource& source, double dspTime) {
    if (!SetUp(source)) return;
    source.clip = clip;
    source.PlayScheduled(dspTime);
}

float RandomAudioEvent::GetNextPlayTime() {
    const float now = engine::Time::time();
    auto& next = DelayMap();
    if (const auto found = next.find(Id); found != next.end() && now <= found->second) return found->second;
    // Asking starts the delay: at time 10 a draw of 2 stores 12 and returns 0; calls up to and
    // including 12 return 12.
    next[Id] = now + delay.Draw();
    return 0.0f;
}

}  // namespace game
