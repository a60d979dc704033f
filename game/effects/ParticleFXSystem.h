#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/AudioEvent.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/ParticleFXType.h"
#include "game/core/UISoundsPackConfig.h"
#include "game/effects/CollisionQueue.h"
#include "game/effects/FadeAudio.h"
#include "game/effects/ParticlePreloadMultiplier.h"
#include "game/effects/PooledParticle.h"

namespace game {

// The scene's effects system: places pooled copies of the effect resources (one per ParticleFXType, loaded
// by the kind's name), returns those created with a lifetime to their pool once it has passed, plays the
// interface sounds on its own source and moves the game's mixer between its snapshots.
class ParticleFXSystem final : public ComponentSingleton<ParticleFXSystem> {
public:
    static constexpr int kPoolCapacity = 50;
    static constexpr int kCollisionQueueCapacity = 50;

    engine::Handle<engine::AudioSource> UISource;  // authored, else the object's own source
    std::shared_ptr<engine::AudioMixer> mixer;     // authored: the game's mixer
    std::shared_ptr<UISoundsPackConfig> Sounds;    // authored: the interface clips
    int DefaultPreloadCount = 10;                  // copies preloaded per kind
    std::vector<ParticlePreloadMultiplier> ParticlePreloadMultipliers;  // each kind at most once

    // Run-time: found in `mixer` at creation.
    engine::AudioMixerSnapshot* AudioMenuSnapshot = nullptr;
    engine::AudioMixerSnapshot* AudioDefaultSnapshot = nullptr;
    engine::AudioMixerSnapshot* AudioInitSnapshot = nullptr;
    engine::AudioMixerSnapshot* AudioActiveSnapshot = nullptr;  // the last one ChangeSnapShot moved to
    engine::Handle<FadeAudio> fadeAudio;                        // the object's own fader
    // The impact requests of the hits, oldest first; at most kCollisionQueueCapacity wait at a time.
    std::vector<CollisionQueue> CollisionQueues;

    static void Fields(engine::FieldTable<ParticleFXSystem>& t);

    // Loads every kind's resource (a missing one is noted in the log and stays empty), makes the pools and
    // preloads DefaultPreloadCount copies of each kind, times its multiplier.
    void Awake() override;
    // Returns expired effects to their pools; nothing while the level is paused.
    void Update() override;

    // An effect of `type` at a world pose under `parent` (or none), popped from its pool or made from its
    // resource, active, with its sound started. A non-zero `scale` becomes its local scale. With `lifetime`
    // > 0 it goes back to its pool that many seconds of game time later; else it stays the caller's.
    // nullptr, logged, for None or a kind without a resource.
    engine::GameObject* Create(ParticleFXType type, engine::Transform* parent,
                               const engine::Vector3& position, const engine::Quaternion& rotation,
                               const engine::Vector3& scale, float lifetime);
    engine::GameObject* Create(ParticleFXType type, const engine::Vector3& position,
                               const engine::Quaternion& rotation, engine::Transform* parent, float lifetime);
    // Create of an entry drawn at random; nullptr, logged, for an empty list.
    engine::GameObject* CreateRandom(std::span<const ParticleFXType> types, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent,
                                     float lifetime);
    // Appends a copy of the impact request; a request beyond the queue's capacity is dropped, and the first
    // one dropped is logged.
    void QueueCollisionFX(const CollisionQueue& request);
    // Deactivates the object and puts it on the pool of `type`; its parent stays.
    void Return(ParticleFXType type, engine::GameObject* object);
    // One more inactive copy of the kind on its pool; nothing for None or a kind without a resource.
    void PreloadFX(ParticleFXType type);

    // Inactive copies waiting on the kind's pool.
    int PooledCount(ParticleFXType type) const;
    // Effects created with a lifetime and not yet returned.
    int LiveCount() const { return static_cast<int>(m_pooledParticles.size()); }
    // The kind's loaded resource; nullptr when it has none.
    const std::shared_ptr<engine::Blueprint>& Resource(ParticleFXType type) const;

    // One interface sound on UISource; nothing for an empty clip (logged when there is no source).
    void PlayUI(const std::shared_ptr<const engine::AudioClip>& clip);
    // An interface sound event on UISource (logged when there is no source).
    void PlayUI(AudioEvent& event);
    // A one-shot of `clip` at `volume` on UISource, then, `wait` seconds of real time later, onFinish.
    // Without a clip or a source nothing plays and onFinish is not called. Doppler has no effect.
    void PlayAudioSound(std::shared_ptr<const engine::AudioClip> clip, std::function<void()> onFinish,
                        float wait, float volume, float doppler = 0.0f);

    // The mixer moves to `snapshot` over `time` seconds of real time; logged when there is none.
    void ChangeSnapShot(engine::AudioMixerSnapshot* snapshot, float time);
    // The own fader's fade in or out of the interface source.
    void FadeInUIAudio(float time);
    void FadeOutUIAudio(float time);
    // The mixer's "FX" group, into which weapon sources are routed; nullptr without a mixer or that group.
    engine::AudioMixerGroup* FXMixerGroup() const;

private:
    engine::Routine PlayAudioSoundRoutine(std::shared_ptr<const engine::AudioClip> clip,
                                          std::function<void()> onFinish, float wait, float volume);
    void LoadResources();
    void Preload();
    // The popped copy, or nullptr when the pool is empty (copies destroyed meanwhile are passed over).
    engine::GameObject* Pop(ParticleFXType type);
    // Starts the effect's sound: its AudioEffect's event, or its source's own clip from the start. An
    // AudioEffect that plays at activation has already played.
    static void StartSound(engine::GameObject& object);
    void ExpirePooled();
    bool IsSlowMotion() const;

    std::array<std::shared_ptr<engine::Blueprint>, kParticleFXTypeCount> m_resources;
    std::array<std::vector<engine::Handle<engine::GameObject>>, kParticleFXTypeCount> m_pools;
    // An inactive child under which preloaded copies are made, so none is enabled (and none sounds) before
    // it is created.
    engine::Handle<engine::GameObject> m_preloadHolder;
    std::unordered_map<ParticleFXType, int> m_preloadMultipliers;
    std::unordered_set<PooledParticle, PooledParticleHash> m_pooledParticles;
    std::vector<PooledParticle> m_pooledParticlesRemoveList;
    bool m_collisionQueueFullLogged = false;
};

}  // namespace game
