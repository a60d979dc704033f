/*
 * Runs effects through a cycle of pool, scene and pool again. Awake loads the resources and fills
 * the pools; Create takes a copy or instantiates one, places it and, given a lifetime, records it
 * in m_pooledParticles; Update looks through those records and hands expired copies to Return.
 * Impact requests are only collected here, in a bounded queue. The interface sounds, fades and
 * mixer snapshots share no state with the pools.
 */
#include "game/effects/ParticleFXSystem.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/core/Extensions.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"
#include "game/effects/AudioEffect.h"

namespace game {

namespace {

constexpr float kSlowMotionSoundPitch = 0.5f;

int IndexOf(ParticleFXType type) {
    return static_cast<int>(type);
}

// Guards the arrays indexed by kind, since an enum value cast from an integer can lie outside
// them. None is not singled out here; code that needs a real effect tests for it separately.
bool IsKind(ParticleFXType type) {
    return IndexOf(type) >= 0 && IndexOf(type) < kParticleFXTypeCount;
}

ParticleFXType KindAt(int index) {
    return static_cast<ParticleFXType>(index);
}

// Falls back to the number for a value outside the table, so that bad data can still be named in
// the log.
std::string KindText(ParticleFXType type) {
    return IsKind(type) ? std::string(ParticleFXTypeName(type)) : std::to_string(IndexOf(type));
}

}  // namespace

void ParticleFXSystem::Fields(engine::FieldTable<ParticleFXSystem>& t) {
    t.Add("UISource", &ParticleFXSystem::UISource);
    t.Add("mixer", &ParticleFXSystem::mixer);
    t.Add("Sounds", &ParticleFXSystem::Sounds);
    t.Add("DefaultPreloadCount", &ParticleFXSystem::DefaultPreloadCount).Min(0.0);
    t.Add("ParticlePreloadMultipliers", &ParticleFXSystem::ParticlePreloadMultipliers);
}

void ParticleFXSystem::Awake() {
    if (!fadeAudio) fadeAudio = GetComponent<FadeAudio>();
    if (!UISource) UISource = GetComponent<engine::AudioSource>();
    // Without a mixer the snapshot pointers stay null, which ChangeSnapShot answers with a
    // warning.
    if (mixer != nullptr) {
        AudioMenuSnapshot = mixer->FindSnapshot("MenuSnapshot");
        AudioDefaultSnapshot = mixer->FindSnapshot("DefaultSnapshot");
        AudioInitSnapshot = mixer->FindSnapshot("Init");
    }
    CollisionQueues.reserve(kCollisionQueueCapacity);
    LoadResources();
    // This is room reserved in advance, not a limit: 10 copies times a multiplier of 6 puts 60 on
    // a pool.
    for (auto& pool : m_pools)
        pool.reserve(kPoolCapacity);
    engine::GameObject* holder = engine::GameObject::Create("Preloaded effects");
    holder->SetActive(false);
    holder->transform().SetParent(&transform(), false);
    m_preloadHolder = engine::Handle<engine::GameObject>(holder);
    m_preloadMultipliers.clear();
    for (const ParticlePreloadMultiplier& entry : ParticlePreloadMultipliers) {
        // emplace leaves an existing key alone and reports false, so the first multiplier of a
        // kind wins.
        if (!m_preloadMultipliers.emplace(entry.FxType, entry.Multiplier).second)
            engine::Log::Error(
                "ParticleFXSystem: {} is listed twice in ParticlePreloadMultipliers; keeping the "
                "first multiplier",
                KindText(entry.FxType));
    }
    // Comes last because it needs the loaded resources, the holder and the multiplier table.
    Preload();
}

void ParticleFXSystem::QueueCollisionFX(const CollisionQueue& request) {
    if (CollisionQueues.size() < static_cast<std::size_t>(kCollisionQueueCapacity)) {
        CollisionQueues.push_back(request);
        // An accepted request arms the warning again, so each unbroken run of drops is logged
        // once: with 50 waiting, the 51st is logged and the 52nd is dropped silently.
        m_collisionQueueFullLogged = false;
        return;
    }
    if (!m_collisionQueueFullLogged)
        engine::Log::Warning("ParticleFXSystem: {} impact requests are waiting; dropping the newer ones",
                             kCollisionQueueCapacity);
    m_collisionQueueFullLogged = true;
}

void ParticleFXSystem::LoadResources() {
    std::string missing;
    for (int index = 0; index < kParticleFXTypeCount; ++index) {
        const ParticleFXType type = KindAt(index);
        m_resources[index] = type == ParticleFXType::None
                                 ? nullptr
                                 : engine::Resources::TryLoad<engine::Blueprint>(ParticleFXTypeName(type));
        if (type != ParticleFXType::None && m_resources[index] == nullptr)
            missing += (missing.empty() ? "" : ", ") + std::string(ParticleFXTypeName(type));
    }
    if (!missing.empty()) engine::Log::Info("ParticleFXSystem: no effect resource for {}", missing);
}

void ParticleFXSystem::Preload() {
    for (int index = 0; index < kParticleFXTypeCount; ++index) {
        const ParticleFXType type = KindAt(index);
        const auto multiplier = m_preloadMultipliers.find(type);
        // A kind with multiplier 3 gets 10 * 3 = 30 copies by default, an unlisted one 10. A
        // product of 0 or less makes none.
        const int count =
            DefaultPreloadCount * (multiplier != m_preloadMultipliers.end() ? multiplier->second : 1);
        for (int copy = 0; copy < count; ++copy)
            PreloadFX(type);
    }
}

void ParticleFXSystem::PreloadFX(ParticleFXType type) {
    if (type == ParticleFXType::None || !IsKind(type)) return;
    const std::shared_ptr<engine::Blueprint>& resource = m_resources[IndexOf(type)];
    if (resource == nullptr) return;
    engine::GameObject* holder = m_preloadHolder.Get();
    if (engine::GameObject* copy =
            resource->Instantiate(holder != nullptr ? &holder->transform() : nullptr)) {
        // The copy's own flag is cleared as well as the holder's, so that Create can move it out
        // of the holder and pose it before activating it.
        copy->SetActive(false);
        m_pools[IndexOf(type)].emplace_back(copy);
    }
}

const std::shared_ptr<engine::Blueprint>& ParticleFXSystem::Resource(ParticleFXType type) const {
    // The function returns a reference, so the empty result must outlive the call.
    static const std::shared_ptr<engine::Blueprint> none;
    return IsKind(type) ? m_resources[IndexOf(type)] : none;
}

int ParticleFXSystem::PooledCount(ParticleFXType type) const {
    return IsKind(type) ? static_cast<int>(m_pools[IndexOf(type)].size()) : 0;
}

// Takes the copy returned last. The index is not checked here, so the caller must pass a kind
// within the table.
engine::GameObject* ParticleFXSystem::Pop(ParticleFXType type) {
    auto& pool = m_pools[IndexOf(type)];
    while (!pool.empty()) {
        engine::GameObject* object = pool.back().Get();
        pool.pop_back();
        if (object != nullptr) return object;
    }
    return nullptr;
}

engine::GameObject* ParticleFXSystem::Create(ParticleFXType type, engine::Transform* parent,
                                             const engine::Vector3& position,
                                             const engine::Quaternion& rotation, const engine::Vector3& scale,
                                             float lifetime) {
    // This test also protects Pop's index, because Resource gives null for a value outside the
    // table.
    if (type == ParticleFXType::None || Resource(type) == nullptr) {
        engine::Log::Error("ParticleFXSystem: no effect resource for {}; nothing created", KindText(type));
        return nullptr;
    }
    engine::GameObject* object = Pop(type);
    if (object == nullptr) object = Resource(type)->Instantiate(position, rotation, parent);
    if (object == nullptr) return nullptr;

    engine::Transform& placed = object->transform();
    // A reused copy still has the parent, pose and scale of its last use. The parent is set first,
    // so that the world pose and local scale written afterwards are the ones that hold.
    placed.SetParent(parent, true);
    placed.SetPositionAndRotation(position, rotation);
    placed.SetLocalScale(engine::Vector3::One());
    // Activation follows placement, so that anything started by it sees the final pose, and
    // precedes StartSound, which counts on a PlayAtAwake effect having played by then.
    object->SetActive(true);
    StartSound(*object);
    if (!Extensions::IsEmpty(scale)) placed.SetLocalScale(scale);
    if (lifetime > 0.0f) {
        // The kind is kept with the handle so that expiry can find the right pool. Without a
        // lifetime no record is made, and Update leaves the object alone.
        m_pooledParticles.insert(PooledParticle{object->GetInstanceID(),
                                                engine::Handle<engine::GameObject>(object),
                                                engine::Time::time(), lifetime, type});
    }
    return object;
}

engine::GameObject* ParticleFXSystem::Create(ParticleFXType type, const engine::Vector3& position,
                                             const engine::Quaternion& rotation, engine::Transform* parent,
                                             float lifetime) {
    // A zero scale stands for none given, which leaves the local scale at 1.
    return Create(type, parent, position, rotation, engine::Vector3::Zero(), lifetime);
}

engine::GameObject* ParticleFXSystem::CreateRandom(std::span<const ParticleFXType> types,
                                                   const engine::Vector3& position,
                                                   const engine::Quaternion& rotation,
                                                   engine::Transform* parent, float lifetime) {
    if (types.empty()) {
        engine::Log::Error("ParticleFXSystem: CreateRandom has no kinds to choose from; nothing created");
        return nullptr;
    }
    // The pick indexes the list directly, so this relies on Range leaving out its upper bound:
    // three kinds give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(types.size()));
    return Create(types[static_cast<std::size_t>(pick)], position, rotation, parent, lifetime);
}

void ParticleFXSystem::Return(ParticleFXType type, engine::GameObject* object) {
    if (object == nullptr || !IsKind(type)) return;
    // From here on the object belongs to the pool, and a later Create of this kind may hand it out
    // again, so the caller must drop its pointer.
    m_pools[IndexOf(type)].emplace_back(object);
    object->SetActive(false);
}

void ParticleFXSystem::StartSound(engine::GameObject& object) {
    engine::AudioSource* source = object.GetComponent<engine::AudioSource>();
    if (source == nullptr) return;
    if (const AudioEffect* effect = object.GetComponent<AudioEffect>()) {
        if (!effect->PlayAtAwake) effect->PlayOn(*source);
        return;
    }
    // A pooled source may have stopped partway through its clip, hence the rewind.
    source->SetTime(0.0f);
    source->Play();
}

void ParticleFXSystem::Update() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    // With no level status registered, the game counts as not paused and expiry goes on.
    if (level != nullptr && level->IsPaused()) return;
    ExpirePooled();
}

bool ParticleFXSystem::IsSlowMotion() const {
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    // SlowMotionTime is compared as an end moment on the unscaled clock, not as a duration.
    return level != nullptr && engine::Time::UnscaledTime() < level->State().SlowMotionTime;
}

// Works in two passes, because erasing from the set while the loop walks it would invalidate the
// loop's iterator. The remove list is a member, so its storage is reused from frame to frame.
void ParticleFXSystem::ExpirePooled() {
    const float now = engine::Time::time();
    m_pooledParticlesRemoveList.clear();
    for (const PooledParticle& particle : m_pooledParticles) {
        // The comparison is strict: an effect started at 10 with lifetime 3 is still kept at 13
        // and expires on the first update after that.
        if (!(particle.lifeTime < now - particle.startTime)) continue;
        engine::GameObject* object = particle.obj.Get();
        if (object == nullptr) {
            // Destroyed with its parent: nothing to return.
            m_pooledParticlesRemoveList.push_back(particle);
            continue;
        }
        // A sound still playing keeps its effect out of the pool beyond its lifetime, so it is not
        // cut off; the record is looked at again next update.
        if (engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
            source != nullptr && source->isPlaying()) {
            source->pitch = IsSlowMotion() ? kSlowMotionSoundPitch : 1.0f;
            continue;
        }
        Return(particle.type, object);
        m_pooledParticlesRemoveList.push_back(particle);
    }
    for (const PooledParticle& particle : m_pooledParticlesRemoveList)
        m_pooledParticles.erase(particle);
}

void ParticleFXSystem::PlayUI(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (clip == nullptr) return;
    if (engine::AudioSource* source = UISource.Get()) {
        source->PlayOneShot(clip);
    } else {
        engine::Log::Warning("ParticleFXSystem: no UISource to play '{}'", clip->name());
    }
}

void ParticleFXSystem::PlayUI(AudioEvent& event) {
    if (engine::AudioSource* source = UISource.Get()) {
        event.Play(*source);
    } else {
        engine::Log::Warning("ParticleFXSystem: no UISource to play the sound event '{}'", event.name());
    }
}

void ParticleFXSystem::PlayAudioSound(std::shared_ptr<const engine::AudioClip> clip,
                                      std::function<void()> onFinish, float wait, float volume,
                                      float /*doppler*/) {
    StartRoutine(PlayAudioSoundRoutine(std::move(clip), std::move(onFinish), wait, volume));
}

// The clip and callback are taken by value so that they live in the routine's frame during the
// wait, after the caller's own copies may be gone.
engine::Routine ParticleFXSystem::PlayAudioSoundRoutine(std::shared_ptr<const engine::AudioClip> clip,
                                                        std::function<void()> onFinish, float wait,
                                                        float volume) {
    engine::AudioSource* source = UISource.Get();
    if (clip == nullptr || source == nullptr) co_return;
    source->PlayOneShot(clip, volume);
    // With a wait of 0 or less the callback follows the start of the sound directly. The wait is
    // not derived from the clip's length.
    if (wait > 0.0f) co_await engine::WaitForSecondsRealtime{wait};
    if (onFinish) onFinish();
}

void ParticleFXSystem::ChangeSnapShot(engine::AudioMixerSnapshot* snapshot, float time) {
    if (snapshot == nullptr) {
        engine::Log::Warning("ParticleFXSystem: no mixer snapshot to change to");
        return;
    }
    snapshot->TransitionTo(time);
    // Records the target when the transition is started, not when it is complete.
    AudioActiveSnapshot = snapshot;
}

void ParticleFXSystem::FadeInUIAudio(float time) {
    // The fader works on its own audioSource field; UISource is not handed to it. A time of 0
    // takes the fader's FadeInTime.
    if (FadeAudio* fader = fadeAudio.Get()) {
        fader->FadeIn(time);
    } else {
        engine::Log::Warning("ParticleFXSystem: no FadeAudio to fade the interface sound in");
    }
}

void ParticleFXSystem::FadeOutUIAudio(float time) {
    if (FadeAudio* fader = fadeAudio.Get()) {
        fader->FadeOut(time);
    } else {
        engine::Log::Warning("ParticleFXSystem: no FadeAudio to fade the interface sound out");
    }
}

engine::AudioMixerGroup* ParticleFXSystem::FXMixerGroup() const {
    // Looked up anew at each call, so callers must be ready for null each time.
    return mixer != nullptr ? mixer->FindGroup("FX") : nullptr;
}

}  // namespace game
